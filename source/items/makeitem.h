// Item creation: making new items of a class and kind in the level item
// array, with their enchantments, egos, artefacts and places; and the free
// slots of that array that every new item takes.
#pragma once

// A free slot of `mitm`, reset to the empty record, or NON_ITEM. Only the
// slots below 500 - reserve are searched, so that callers of lesser need
// leave room for more important items. With nothing free and a reserve of
// 10 or less, about one in seven of the old items lying more than 9 cells
// from the player (never food, the Orb or runes) are removed to make room,
// and the first one removed is handed out. In the arena the reserve is
// ignored and the arena frees items of its own.
int get_item_slot(int reserve = 10);
// Empties a slot that is no longer linked anywhere; NON_ITEM is ignored.
void reset_item_slot(int index);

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
