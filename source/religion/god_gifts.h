// What a god gives: the gift that may follow a piety gain (books, weapons,
// armour, missiles, decks, undead servants) or, for Zin, a prayer (food for
// the starving); Rovirav Ezidi's deck chosen by the sacrifices; Deroverided's
// undead servants, friendly as a gift or hostile in wrath; and the one-time
// blessings, a blessed weapon and the cure of every mutation. Piety gains,
// prayer, the wrath of the gods and Zin's ability call them.
#pragma once

#include "religion/religion.h"

// The gift the player's god may give now: after a piety gain (prayer false)
// any god but Zin; at prayer only Zin, who feeds a starving worshipper.
void consider_god_gift(bool prayer);
// Rovirav Ezidi's deck, of the kind the sacrifices favoured.
void rovirav_deck_gift();
// Deroverided's undead servants by power. Hostile ones come at once and are
// counted; friendly ones are queued for the end of the turn (0 returned).
int deroverided_undead_servants(int power, bool hostile);

// The Shining One's or Lugonu's blessing of the wielded weapon (the caller
// makes sure there is one) with the brand and colour; the player is asked
// first. False for an artefact or a launcher, and when declined.
bool bless_weapon(god_type god, int brand, int colour);
// Zin takes every mutation away; false, with a message, when there is none.
bool cure_all_mutations();
