// The tutorial: its hints, its per-event flags and its counters.
#pragma once

#include "foundation/coord.h"

// The tutorial's state, kept at the end of the options record; the tutorial
// saves and loads it.
// Interim: the type and the number of events left only; the per-event flags
// and counters are still to come.
struct tutorial_state
{
    int tutorial_type = 0;
    int tutorial_left = 0; // the tutorial is active while above 0
};

// Shows the one-time hint of a tutorial event.
// Interim: the hints are not written yet; nothing is shown.
void tutorial_hint(int event, const coord_def& cell = coord_def());
