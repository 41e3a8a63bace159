// The summoning spells of the player: temporary creatures called to his
// side through monster placement.
#pragma once

// Summons a flutter of friendly butterflies around the player: at least 15
// are asked for. "Nothing appears to happen." and false when none came.
bool cast_summon_butterflies(int power, int god = 0);
