// The four item property tables and their index. The rows stand by family
// (kinds of one group together), so every lookup goes through the index.
// Used by 9 files of bench, fuzz, item_rules, items, main.cc and monster_rules.
#pragma once

#include "items/itemprop.h"

extern const weapon_def weapon_prop_table[NUM_WEAPONS];
extern const armour_def armour_prop_table[NUM_ARMOURS];
extern const missile_def missile_prop_table[NUM_MISSILES];
extern const food_def food_prop_table[NUM_FOODS];

extern item_prop_index prop_index_table;

// Fills the index from the rows, once at start-up (before the init file is
// read). The rows are constant, so a second build would write the same
// index.
void build_item_prop_index();

// The rows of a sub type. The sub type must lie in the class's range.
const weapon_def& weapon_row(int sub_type);
const armour_def& armour_row(int sub_type);
const missile_def& missile_row(int sub_type);
const food_def& food_row(int sub_type);
