// Switching back to the main weapon after something (a form, an activity)
// took it out of the hand.
#pragma once

// Offers to wield again the weapon whose pack index + 1 is kept in
// ATTR_WEAPON_SWAP_INTERRUPTED, with the question; true when it was wielded.
// Interim: the question and the wielding are still to come; the call is
// noted in the interim call log and nothing is wielded.
bool handle_interrupted_swap(bool swap_if_safe, bool force_unsafe, bool transform,
                             const char* question);
