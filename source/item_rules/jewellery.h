// Rings and amulets: the put-on and remove commands, the choice of ring
// hand and the two-ring swap prompt, what wearing teaches and does, and the
// effects that end when a piece comes off. The command executor, the action
// queue (a queued DELAY_JEWELLERY_ON runs the put-on command again), the
// tiles inventory, dropping, transformations and the user scripts use it.
#pragma once

struct item_record;

// The put-on command; slot -1 asks. True when a piece went on or a swap was
// queued. Putting on takes half an action.
bool puton_jewellery(int slot);
// Puts the jewellery in the pack slot on, making room when needed: a worn
// amulet comes off, and with two rings worn one comes off (asking which
// unless they are alike) while the new piece is queued as a one-turn
// DELAY_JEWELLERY_ON.
bool puton_jewellery_item(int slot);
// What the piece does and teaches as it comes into use; it is already in
// its equipment slot.
void jewellery_wear_effects(item_record& item);

// The remove command; slot -1 asks, unless only one piece is worn, which is
// then taken whatever the slot. `named`: a cursed piece is named in the
// refusal. Removing takes half an action.
bool remove_jewellery(int slot, bool named = false);
// What ends as the piece leaves its slot (already emptied); `announce`
// prints "You remove ...".
void remove_ring_effects(const item_record& item, bool announce);
