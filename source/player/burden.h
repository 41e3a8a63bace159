// The burden the pack puts on the player: the burden states, the weight the
// player carries before passing each, and the update after the pack or the
// strength changed.
#pragma once

// The burden states; their numbers divide stealth and add to hunger.
enum burden_state_type
{
    BURDEN_UNENCUMBERED = 0,
    BURDEN_BURDENED = 2,
    BURDEN_OVERLOADED = 5
};

// The weight the player carries before passing the state (in tenths of a
// unit): 3500 + 100 per point of strength, 1000 more while airborne; five
// sixths of it unencumbered, eleven twelfths burdened.
int carrying_capacity(int burden_state);
// Sums the pack (and stonemail) into `you.burden`, sets the burden state
// with its message once per change, and returns the new burden.
int update_burden_state();
