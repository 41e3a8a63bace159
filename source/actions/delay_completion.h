// What each multi-turn action does when its turns are used up, and the
// weapon swap-back after an action that needed another tool.
#pragma once

struct delay_queue_entry;

// Applies the action's effect; false when the effect itself removed the
// entry from the queue and ran the queue on (the caller then skips its own
// drop and chaining).
bool apply_delay_completion(const delay_queue_entry& entry);

// The armour in the pack slot is on: identified, in its slot (already there
// when a form had melded it), with its ego's and curse's messages.
void finish_wearing_armour(int slot);

// Offers or performs the pending swap-back to the main weapon
// (ATTR_WEAPON_SWAP_INTERRUPTED): at once, queued behind a corpse action, or
// after asking when the player is not safe.
void handle_interrupted_swap(bool swap_if_safe, bool force_unsafe, bool from_transformation);

// Forgets a pending swap-back when the player's form keeps its hands
// (untransformed, a statue or a lich); interlevel travel starts with it.
void forget_interrupted_swap();
