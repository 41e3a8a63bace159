// What a god gives: the gift that may follow a piety gain (books, weapons,
// armour, missiles, decks, undead servants) or, for Zin, a prayer (food for
// the starving); Rovirav Ezidi's deck chosen by the sacrifices; Deroverided's
// undead servants, friendly as a gift or hostile in wrath; and the one-time
// blessings, a blessed weapon and the cure of every mutation. Piety gains,
// prayer, the wrath of the gods and Zin's ability call them.
#pragma once

#include <array>

#include "player/gods.h"

struct item_record;

// The gift the player's god may give now: after a piety gain (prayer false)
// any god but Zin; at prayer only Zin, who feeds a starving worshipper.
void consider_god_gift(bool prayer);
// Rovirav Ezidi's deck, of the kind the sacrifices favoured.
void rovirav_deck_gift();
// The weights of Rovirav Ezidi's five decks (escape, destruction, dungeons,
// summonings, wonders) by the value sacrificed of their item classes; the
// favoured deck is the heaviest, the first of equal ones.
constexpr int NUM_ROVIRAV_DECKS = 5;
std::array<int, NUM_ROVIRAV_DECKS> rovirav_deck_weights();
int favoured_rovirav_deck();
// Deroverided's undead servants by power. Hostile ones come at once and are
// counted; friendly ones are queued for the end of the turn (0 returned).
int deroverided_undead_servants(int power, bool hostile);

// The Shining One's or Lugonu's blessing of the wielded weapon (the caller
// makes sure there is one) with the brand and colour; the player is asked
// first. False for an artefact or a launcher, and when declined.
bool bless_weapon(god_type god, int brand, int colour);
// The blessing turns the weapon into an artefact: a long blade, or a weapon
// that is still demonic once blessed.
bool blessing_makes_artefact(const item_record& weapon);
// Zin takes every mutation away; false, with a message, when there is none.
bool cure_all_mutations();
