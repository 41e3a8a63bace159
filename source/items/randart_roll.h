// Random artefact generation: the seeded roll of a new random artefact's
// properties, the tests that reject a roll or a god's gift, the maker that
// turns weapons, armour, jewellery and random books into random artefacts,
// and the god-given Blessed Blade. Item creation, acquirement, the gods,
// monsters and wizard commands make artefacts through these.
#pragma once

#include "items/randart.h"

struct item_record;

// The random books that can become artefacts.
constexpr int BOOK_RANDART_LEVEL = 45;
constexpr int BOOK_RANDART_THEME = 46;

// How many seeds make_item_artefact tries before it gives up.
constexpr int MAX_ARTEFACT_SEEDS = 1000;

// The 31 properties that the item's class, kind, pluses, make and seed give.
// The roll runs on the shared generator between a save and a restore of its
// state, so it is the same every time and the game's sequence goes on as if
// nothing had been drawn.
void generate_artefact_properties(const item_record& item, artefact_properties_t& values);

// How a roll of a curse is laid on an item being made an artefact:
// set_item_cursed (items/itemprop.h) for an item that is never in the
// player's pack, or the rule that also lets the gods see a curse there.
typedef void (*artefact_curse)(item_record& item);
// Creates the item's value vector where it has none and clears it.
void clear_artefact_properties(item_record& item);

// Creates and fills the item's value vector: its unrandart row or its
// seeded roll (a roll of a lasting curse strength of -1 is laid by `curse`
// instead of being kept). A random book's spells are the book makers'
// (make_item_artefact, item_rules/artefact_making.h); a random book here is
// an internal error. True.
bool init_artefact_properties(item_record& item, artefact_curse curse);

// How the value vector of an item being made an artefact is filled; false
// when it cannot be.
typedef bool (*artefact_fill)(item_record& item);

// The item makers' fill: init_artefact_properties with a rolled curse set
// as the flag alone (set_item_cursed), for an item that is never in the
// player's pack and is no random book.
bool fill_artefact_properties(item_record& item);

// The set duplicates or contradicts the item's own kind, or is empty.
bool artefact_properties_unsuitable(const item_record& item, const artefact_properties_t& values);
bool item_artefact_properties_unsuitable(const item_record& item);

// The artefact suits the god as a gift. An item kind the god never gives is
// refused when quiet, else it is an internal error.
bool artefact_gift_acceptable(int god, const item_record& item, bool quiet);

// Makes a weapon, armour, jewellery or random book a random artefact with
// its properties, name and appearance, its value vector filled by `fill`. True
// for an item that already is one; false for an unrandart, a fixed
// artefact, any other item, and when no seed of MAX_ARTEFACT_SEEDS gives a
// suitable set (the item stays as it was). Play makes artefacts through
// make_item_artefact (item_rules/artefact_making.h).
bool make_item_artefact_with(item_record& item, artefact_fill fill);

// Makes a weapon that is no artefact the "Blessed Blade" of holy wrath.
bool make_blessed_blade(item_record& item);
