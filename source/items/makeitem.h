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
