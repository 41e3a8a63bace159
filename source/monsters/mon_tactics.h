// Whether a monster leaves the player alone. The player's stab chances
// against a monster are asked of combat/melee.h, and whether a monster fires
// the bolt it has just traced of combat/beam.h: both are rules of combat.
#pragma once

struct monsters;

// It will not attack the player: friendly (never in the arena) or good
// neutral.
bool monster_is_peaceful(const monsters& mon);
