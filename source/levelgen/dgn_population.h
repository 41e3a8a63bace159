// The population steps of a new level: its sleeping random monsters, the
// uniques of its depth, the creatures of its lava and water and the Crypt's
// curse skulls; the Labyrinth's loot pile; items from map specifications;
// traps on given cells; and the items sprinkled over a small box.
// Used by 8 files of item_rules, levelgen and wizard.
#pragma once

#include "foundation/coord.h"
#include "levelgen/item_spec.h"

// The level's sleeping random monsters (count of them), its uniques, the
// creatures of its lava and water and the Crypt's curse skulls; nothing on
// Pandemonium or Temple levels.
void place_builder_monsters(int level_number, int level_type, int count);
// Places count monsters of types drawn from the list, each with its band;
// the number placed.
int place_list_monsters(const std::vector<int>& types, int level_number, int count);

// Makes the item a map's spec names (its negative levels: -1 the level's,
// -2 better, -3 good, -4 and -5 damaged and cursed for item creation) and
// puts it on the cell, whose terrain then takes an item even when the spec
// made none.
void place_spec_item(const item_spec& spec, const coord_def& where, int level);
// Hides a trap of the kind (0..11; 254 any but teleport and shaft; 255 any)
// on the cell, in the first free trap slot; a shaft where none may open
// becomes another kind. False when every trap slot is taken.
bool place_trap_at(const coord_def& where, int trap);

// Items sprinkled over a small box (coordinates taken as unsigned bytes);
// false when the box is empty or too big and nothing was made.
bool scatter_box_items(int level_number, int x1, int x2, int y1, int y2);
// The Labyrinth's loot pile on one cell.
void place_labyrinth_treasure(const coord_def& where);
