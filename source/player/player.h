// The player record and its one instance, `you`.
#pragma once

#include "foundation/coord.h"

enum duration_type
{
    DUR_SILENCE = 38,
    // Interim: the other durations come with the full player record.
    NUM_DURATIONS = 60
};

// Interim: only the position and the durations that the geometry routines
// read; every other field of the player record is still to come.
struct player
{
    coord_def pos;
    int duration[NUM_DURATIONS] = {};
};

extern player you;
