// Switching back to the main weapon after something (a form, an activity)
// took it out of the hand.
#pragma once

// The swap-back of handle_interrupted_swap (actions/delay_completion.h) for
// callers that name the question: the question follows from `transform`.
// True when the weapon slot changed.
bool handle_interrupted_swap(bool swap_if_safe, bool force_unsafe, bool transform,
                             const char* question);
