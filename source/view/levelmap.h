// The level map screen: the whole remembered level around a cursor that the
// player moves, with jumps to remembered places, waypoints and exclusions,
// and the choice of a cell (a travel destination, or a place for a command
// that needs one).
#pragma once

#include <vector>

struct coord_def;

// Shows the level map until the player picks a cell (then `chosen` holds it)
// or leaves. In travel mode the find keys step through the places travel
// knows and the exit key leaves without a choice; otherwise they search in
// rings around the cursor and only a pick ends the screen.
void show_level_map(coord_def& chosen, bool travel_mode);

// Appends the places that answer the find key to out; the size of out.
int filter_places_by_key(const std::vector<coord_def>& places, int key,
                         std::vector<coord_def>& out);
