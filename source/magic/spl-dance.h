// Tukima's Dance: the wielded weapon leaves the player's hand and fights as
// a dancing weapon that holds the very item. The spell case, the Blade card
// and the chaos god's hostile dance call it.
#pragma once

// The wielded weapon rises and dances for the player, or against him when
// `force_hostile` is set or the weapon is cursed; the creature belongs to
// the god when one is given. False, with "Your hands twitch." or "... vibrates
// crazily for a second." and the pack untouched, when nothing wielded can
// dance (no weapon, a launcher, a fixed artefact) or there is no room for it.
bool cast_weapon_dance(int power, bool force_hostile, int god);
