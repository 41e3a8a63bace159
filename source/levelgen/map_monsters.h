// Monsters and items that level maps describe: one monster specification
// made into a monster on the level with the items it lists, a placed map's
// monster with the map's awake and patrolling tags, and an item list laid on
// a cell.
#pragma once

#include "foundation/coord.h"
#include "levelgen/item_spec.h"
#include "levelgen/mons_spec.h"

struct vault_placement;

// The new monster's index, or -1 (no type, a unique that exists already
// outside the arena, or no room for it).
int create_monster_from_spec(const mons_spec& spec, int power, const coord_def& where,
                             bool exact_cell_only, bool awake, bool patrolling);
bool place_map_monster(const vault_placement& place, const mons_spec& spec, int power,
                       const coord_def& where);
// One item per slot, in order.
void place_items_from_list(item_list& items, const coord_def& where, int level);
