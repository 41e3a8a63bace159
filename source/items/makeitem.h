// Item creation: making new items of a class and kind in the level item
// array, with their enchantments, egos, artefacts and places.
#pragma once

// A free slot of `mitm`, or NON_ITEM when none is free.
// Interim: the first empty slot; freeing old items on a crowded level is
// still to come.
int get_item_slot(int reserve = 10);

// Makes one item in `mitm` and returns its index, or NON_ITEM when no slot or
// kind could be made.
// Interim: only the exact class and sub type asked for, quantity 1, nowhere
// (pos (0, 0), link NON_ITEM); random classes and kinds, enchantments, egos,
// artefacts, racial makes and placing on the map are still to come; random
// numbers are drawn only for a deck, which gets its card count, rarity and
// cards.
int create_item(int allow_uniques, int force_class, int force_type, bool dont_place, int item_level,
                int force_ego_or_race, unsigned map_mask = 0, int force_ego = 0, int agent = -1);

// Gives a new monster its starting weapon, ammunition and armour by type; a
// summoned monster's items are marked as summoned.
// Interim: monster equipment by type is still to come; nothing is given.
void give_monster_equipment(int monster_index, int level, bool summoned);
