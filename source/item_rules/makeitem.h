// Item creation: making new items of a class and kind in the level item
// array, with their enchantments, egos, artefacts and places. The free
// slots of that array that every new item takes are items/item_slots.h.
#pragma once

#include "items/item_record.h"

// The item level that asks for a good item; it is never capped.
constexpr int ITEM_LEVEL_GOOD = 351;
// The item level of the Abyss, its absolute depth. It lies above the cap of
// 50, so a weapon learns that it is made for the Abyss from the level asked
// for, not from the capped one.
constexpr int ITEM_LEVEL_ABYSS = 51;
// The racial makes create_item may be asked for.
enum item_make_race_type
{
    ITEM_RACE_ELVEN = 1,
    ITEM_RACE_DWARVEN = 2,
    ITEM_RACE_ORCISH = 3,
    ITEM_RACE_NONE = 100, // 0 acts the same
    ITEM_RACE_RANDOM = 250
};

// Makes one item in `mitm` and returns its index, or NON_ITEM when no slot
// was free or no floor cell took it. The class and type may be OBJ_RANDOM;
// `item_level` is the quality (ITEM_LEVEL_GOOD for a good item, negative for
// a bad one, -5 also curses); `force_ego` above 0 is the ego to give (181..194
// a fixed artefact), -1 forbids one; `gift_god` -1 for no gift. Unless
// `leave_unplaced`, the item goes to a random floor cell whose map-mask bits
// share none with `map_mask`, merging into a stack lying there, whose index
// is then returned. A rune takes `item_race` as its kind.
int create_item(int allow_artefacts, int force_class, int force_type, bool leave_unplaced,
                int item_level, int item_race, unsigned map_mask = 0, int force_ego = 0,
                int gift_god = -1);

// Gives a new weapon or armour one of the glowing, runed or (armour only)
// shiny appearance bits, by its brand or ego, pluses and make.
void set_random_appearance_flags(item_record& item);

// The weapon and missile generators, run by create_item for those classes;
// `special` already holds the forced ego. `for_abyss` tells that the item
// was asked for at ITEM_LEVEL_ABYSS: a random fixed artefact made then is
// one that was lost, never one not yet made.
void generate_weapon_item(item_record& item, bool allow_artefacts, int force_type, int item_level,
                          int item_race, bool for_abyss);
void generate_missile_item(item_record& item, int force_type, int item_level, int item_race);

// Gives the new monster of `menv` slot `monster_index` the starting items of
// its kind, made at `level` (its armour at level / 2 + 1). A summoned
// monster is never given throwing nets. The hand-overs are in
// item_rules/makeitem_monster.h.
void give_monster_equipment(int monster_index, int level, bool summoned);
