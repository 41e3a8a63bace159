// Acquirement: a good item of a class the player chooses, made to suit the
// character and the giver, put at the player's feet. The scroll of
// acquirement, the Genie card, the gods' gifts and wizard commands call
// acquirement_menu; acquire_book decides what a book from it becomes.
#pragma once

#include "items/item_record.h"

// The sub type of an acquired item of the class (never OBJ_RANDOM), or
// OBJ_RANDOM (255) to let the item generator choose; only food changes the
// quantity (in and out, the caller passes 1).
int acquirement_item_choice(item_class_type class_wanted, int& quantity);
// The food branch of the above: the sub type (a potion type for a Vampire)
// and the quantity; already_has counts the carried items by sub type.
void acquirement_food_choice(int& type, int& quantity, const int* already_has);
// One of the pack's slots holds an item of the class and sub type.
bool player_has_item_kind(item_class_type base_type, int sub_type);

// Asks for the class when it is OBJ_RANDOM, makes the item and puts it at
// the player's feet; `item_index` (may be null) receives its index, or
// NON_ITEM. True when the acquirement took place (also when the item was
// lost to deep water or lava); false when cancelled or nothing could be made.
// `agent` is a god, AQ_SCROLL, AQ_CARD_GENIE or AQ_WIZMODE.
bool acquirement_menu(item_class_type class_wanted, int agent, bool quiet,
                      int* item_index = nullptr);

// Makes a freshly created plain book into a fixed book, a random level or
// theme book, or a manual; false when the random book could not be made
// (the caller discards the book).
bool acquire_book(item_record& book, int agent);
