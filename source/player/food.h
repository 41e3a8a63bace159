// Hunger, nutrition and eating.
#pragma once

// The hunger states, from empty to overfull. A vampire names them by its
// blood instead, with the same numbers.
// Interim: only the states; their nutrition bounds and the eating code are
// still to come.
enum hunger_state_type
{
    HUNGER_STARVING = 0,
    HUNGER_NEAR_STARVING = 1,
    HUNGER_VERY_HUNGRY = 2,
    HUNGER_HUNGRY = 3,
    HUNGER_NOT_HUNGRY = 4,
    HUNGER_FULL = 5,
    HUNGER_VERY_FULL = 6,
    HUNGER_ENGORGED = 7
};
