// Item selectors: which pack items fit a command and the sentence for an
// empty choice.
// Used by menus/invent and menus/invent_prompt.
#pragma once

#include <string>

struct item_record;

// Whether the item fits the selector. For SELECT_WIELD the user-script hook
// "ch_item_wieldable" decides last for an item the rules refuse.
bool item_matches_selector(const item_record& item, int selector);
// Some valid pack item fits the selector.
bool any_item_matches_selector(int selector);
// The sentence for a pack in which nothing fits the selector.
std::string no_selectable_items_message(int selector);
