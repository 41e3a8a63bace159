// What each multi-turn action does when its turns are used up, and the
// weapon swap-back after a corpse action.
#pragma once

struct delay_queue_entry;

// Applies the action's effect; false when the effect itself removed the
// entry from the queue and ran the queue on (the caller then skips its own
// drop and chaining).
// Interim: the meal's closing messages, a vampire's last drink, putting
// armour on and taking it off, the weapon swap-back of a corpse action, a
// single drop and the ways up and down the stairs reach their real
// functions; the other actions end without an effect yet.
bool apply_delay_completion(const delay_queue_entry& entry);

// The armour in the pack slot is on: it takes its equipment slot.
// Interim: the armour's own effects on finishing (egos, artefact
// properties and their messages) are those of armour_wear_effects, which
// is itself still to come.
void finish_wearing_armour(int slot);

// Switches back to the weapon held before a corpse action when the pending
// swap-back is set.
// Interim: the swap-back is still to come; nothing is wielded.
void handle_interrupted_swap(bool swap_if_safe, bool force_unsafe, bool transform);
