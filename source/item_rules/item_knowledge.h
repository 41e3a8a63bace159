// What the player knows of items beyond the identification table: setting a
// kind's identification state with the note a notable item earns, the kinds
// the known-items screen (menus/invent.h) lists, and the colouring of item
// names in prompts and on the cell listing.
#pragma once

#include <string>
#include <vector>

#include "foundation/string_utils.h" // name_detail_level
#include "items/identify.h"          // item_type_id_state

struct item_record;

// Sets the state of the item's kind (not for artefacts, nor in the arena)
// and takes the identification note when the kind becomes known.
void set_item_id_state(item_record& item, item_type_id_state state, bool force = false);

// One item of every identified kind of the wands, scrolls, jewellery,
// potions and staves, sorted by plain name: what the known-items screen
// lists.
std::vector<item_record> known_item_kinds();

// The item's name wrapped in the colour that the message colour rules give
// it on the channel. Both results are colour mark-up: a '<' of the name (an
// inscription's, say) is written "<<", with or without a colour.
std::string item_name_in_message_colour(const item_record& item, name_detail_level descrip,
                                        int channel);
// The same with the colour of the menu colour rules for the tag "pickup".
std::string item_name_in_pickup_colour(const item_record& item, name_detail_level descrip);
// How the cell listing colours the item: 0 ordinary, 1 special-looking,
// 2 artefact.
int item_specialness(const item_record& item);
