// Slider menus (one highlighted entry in a band of rows, with a type-ahead
// search; the new-game choice screens) and toggle menus (lines with two
// texts that a key swaps at once; the spell list).
// Used by its tests besides its own .cc.
#pragma once

#include <ctime>

// The type-ahead clock of slider menus, in whole seconds. Tests set it and
// put back time_now_seconds.
extern time_t (*slider_search_clock)();
time_t time_now_seconds();
