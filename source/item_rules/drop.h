// Dropping items: one pack stack or part of it onto the player's cell
// (taking worn items off first where the options allow; lost in lava and
// deep water; offered on the altar of the player's god while praying), and
// the drop command with its menu and the list that the multiple-drop action
// works through.
#pragma once

#include <vector>

#include "items/item_choice.h"

// The items the drop command chose and the multiple-drop action drops one a
// turn: pack slot, quantity and item. Also the menu's preselection.
extern std::vector<item_selection> items_for_multidrop;

// Drops `quantity` of the pack slot (negative or above the stack's
// quantity: all of it); true when the item was dropped now. A worn item is
// taken off first and its drop queued as an action (false).
bool drop_item(int slot, int quantity, bool try_offer = false);
// The drop command.
void drop();

// The drop menu: the order in which the chosen items (each carrying its
// pack slot) are dropped: items not worn or wielded first, in slot order,
// then equipped ones by equipment slot.
bool compare_drop_order(const item_selection& a, const item_selection& b);
