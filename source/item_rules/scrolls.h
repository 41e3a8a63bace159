// The read command and the effects of the 25 scrolls: what each does, what
// it leaves known of its kind, and whether it is used up.
// Time is reported through `you.turn_is_over`: refusals and cancels cost
// nothing.
// Used by game/executor and item_rules/tile_item_use.
#pragma once

struct item_record;

// The read command: a scroll is used up (blank paper excepted) for its
// effect, a book goes to read_book_item.
void read_scroll(int slot);
// The item prompt of an unknown identify, enchant armour or recharging
// scroll; true when the scroll did something.
bool apply_unidentified_scroll(const item_record& scroll);
