// Picking items up: moving a floor item (or part of it) into the pack or the
// purse, the pick-up command with its item-by-item question and its menu,
// the automatic pick-up after a move, and the listing of what lies on the
// player's cell. Item use, butchering and the user scripts pick up through
// pickup_single_item.
#pragma once

#include <vector>

struct item_record;

// Why move_item_to_player took nothing; a positive result is the number of
// items taken.
enum move_to_player_result
{
    // A net holding the player stays where it is; its message has been
    // given, and nothing else is to be said.
    MOVE_TO_PLAYER_REFUSED = -2,
    MOVE_TO_PLAYER_NO_ROOM = -1, // the pack has no room
    MOVE_TO_PLAYER_TOO_HEAVY = 0 // not even one more would be carried
};

// Moves `quantity` of the floor item (below 1 or above the stack's quantity:
// all of it) into the pack or, for gold, the purse; as many as can be
// carried unless `ignore_burden`. The player's turn is over when anything
// was taken. Messages unless `quiet`.
int move_item_to_player(int obj, int quantity, bool quiet = false, bool ignore_burden = false);

// Picks up `quantity` of one floor item (0 or less, or above the stack's
// quantity: all of it), saying why not; true when something was taken.
bool pickup_single_item(int obj, int quantity);

// The pick-up command at the player's cell.
void pickup_command();
// The menu of the items of the cell's stack from `first`, and picking up
// what is chosen.
void pickup_menu(int first);
// The automatic pick-up after the player arrives on a cell (and on the
// inspect-floor command); it clears the pending request first and ends
// with the listing.
void pickup();
// Says what lies on the player's cell, leaving out items inscribed "=k".
void list_items_here();

// The items of the stack from `first` in stack order; those inscribed "=k"
// are left out when `hide_inscribed`, or when any other item is there.
void collect_listed_items(std::vector<const item_record*>& items, int first, bool hide_inscribed);
