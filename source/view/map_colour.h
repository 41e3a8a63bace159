// The map outside line of sight: the colour of a remembered cell, with the
// travel colours, and the level-map search keys.
// Used by fuzz/remembered_map_fuzz, help/tutorial_triggers, view/levelmap, view/target_search and
// view/view.
#pragma once

#include "foundation/coord.h"

// The colour byte of a cell drawn out of line of sight.
int map_cell_colour(const coord_def& cell, bool item_colour, bool travel_colour);
// Whether a remembered cell answers a level-map search key.
bool cell_matches_map_key(int key, const coord_def& cell);
bool cell_matches_travel_key(int key, const coord_def& cell);
