// The starting equipment of a newly placed monster: extra items for
// uniques, its weapon or launcher, ammunition, throwing weapons, armour and
// shield, each made unplaced and handed straight to the monster. Monster
// placement calls give_monster_equipment.
#pragma once

struct item_record;
struct monsters;

// A pickup operation of the monster record used for a hand-over instead of
// the default forced one; true when the monster took the item.
typedef bool (*monster_pickup_fn)(monsters& mon, item_record& item, int near);

// Hands item `item_index` of `mitm` (lying nowhere) to the monster at no
// cost of time. An item the monster refuses is destroyed as never having
// existed. The item's colour is recomputed unless `keep_colour` and it has
// one.
void give_starting_item_to_monster(monsters& mon, int item_index, bool keep_colour,
                                   monster_pickup_fn pickup = nullptr);
// Makes an item of that class and kind and hands it over; false when none
// could be made.
bool make_monster_item(monsters& mon, int base_type, int sub_type, int level, int item_race,
                       bool allow_artefacts);
void give_monster_armour(monsters& mon, int level);
void give_monster_shield(monsters& mon, int level);
