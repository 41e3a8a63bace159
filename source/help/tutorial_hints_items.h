// The tutorial hints on items picked up or seen, dungeon features coming
// into view and monsters (events 0 to 28).
// Used by help/tutorial.
#pragma once

#include "help/tutorial_hints.h"

// The hints on items, places and monsters (events 0 to 28), and those on the
// character, gods and advice (29 to 79). Each appends its text to `text`.
hint_outcome compose_place_hint(tutorial_event event, const coord_def& cell, std::string& text);
