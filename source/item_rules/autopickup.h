// Automatic pick-up and automatic inscriptions: whether automatic pick-up
// may run now and which items it takes (the "=g" inscription, the thrown
// and dropped marks, the exceptions, the "ch_force_autopickup" hook and the
// class set), the "autoinscribe" rules, the two requests that the main loop
// serves, and the "=k" filter of the manual pick-up.
#pragma once

#include <string>

#include "foundation/coord.h"

struct item_record;

// Raised when the player arrives on another cell, takes stairs or inspects
// the floor; the main loop runs the automatic pick-up when it is set.
bool autopickup_pending();
void set_autopickup_pending(bool pending);
// The request raised whenever identification changes, on which the main
// loop runs autoinscribe_all_items, is the item record's (items/identify.h).

// The switch is on, the player does not levitate and nothing threatens.
bool can_autopickup();
// Automatic pick-up takes the item.
bool item_needs_autopickup(const item_record& item);
// The text that exceptions and autoinscribe rules match: the stash hook's
// annotation, the menu prefix words, a blank and the plain name.
std::string item_match_text(const item_record& item);

// Adds the texts of every matching "autoinscribe" rule to an item without an
// inscription of the player's own.
void autoinscribe_item(item_record& item);
void autoinscribe_floor_items();
// The floor under the player, then the pack; clears the request.
void autoinscribe_all_items();

bool has_k_inscription(const item_record& item);
// The items of the floor stack that lack "=k".
int count_stack_without_k(int obj);
// Marks every item of the cell's stack as dropped (and no longer thrown).
void mark_items_dropped_at(const coord_def& where);

