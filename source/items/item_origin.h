// Where an item came from: the place where the player first met it and its
// source (the monster it was taken from, the god who gave it, the shop that
// sold it, ...), kept in `orig_place` and `orig_monnum`; the sentence the
// dump and the notes print for it; and the notes and rune counts of a
// pick-up. Item creation, drops, shops and pick-up set the origins.
#pragma once

#include <string>

#include "foundation/coord.h"

struct item_record;
struct monsters;

// The values of `orig_monnum` that are not a monster type + 1.
enum item_origin_source
{
    ORIGIN_SUBDUED = 145,      // a dancing weapon
    ORIGIN_PLAYER_GHOST = 401, // monster type 400
    ORIGIN_PAN_LORD = 402,     // monster type 401
    ORIGIN_ACQUIREMENT = -100,
    ORIGIN_GENIE_CARD = -101,
    ORIGIN_START_EQUIPMENT = -102,
    ORIGIN_PURCHASED = -103,
    ORIGIN_WIZARD = -200
};

// The makers that origin_set_gift takes besides a god's number.
constexpr int AQ_SCROLL = 100;
constexpr int AQ_CARD_GENIE = 101;
constexpr int AQ_WIZMODE = 200;

bool origin_known(const item_record& item);
// Whether origin_desc has something to say: a single, non-stackable item (a
// rune counts) with a recorded origin other than the unknown marker, and no
// corpse or chunk.
bool origin_describable(const item_record& item);
// A god's gift, with the god; the god is 0 otherwise.
bool origin_is_god_gift(const item_record& item, int* god = nullptr);
// Made by acquirement, the Genie card or a wizard command, with that maker's
// number; 0 otherwise.
bool origin_is_acquirement(const item_record& item, int* kind = nullptr);
// "You took it off an orc on level 5 of the Dungeon"; empty when not
// describable.
std::string origin_desc(const item_record& item);
std::string origin_monster_name(const item_record& item);

// The setters; those that say "when no origin is recorded" leave an item
// with a known origin alone.
void origin_reset(item_record& item);
void origin_set_start_equipment(item_record& item);
void origin_set_monster(item_record& item, const monsters* mon);
void origin_set_gift(item_record& item, int source);
void origin_set_purchased(item_record& item);
void origin_set_floor_stack(const coord_def& where);
// The source that can be told from a cell; always 0 (none).
int origin_monster_at(const coord_def& where);
void origin_set_monster_at(item_record& item, const coord_def& where);
void origin_set_portal_vault(item_record& item);

// A pick-up of a rune, orb or artefact takes one journal note.
void note_item_pickup(item_record& item);
// A rune first entering the pack adds `quantity` to the rune counts.
void count_rune_pickup(item_record& item, int quantity);
