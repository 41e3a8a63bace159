// The level map screen: the whole remembered level, a cursor, and travel to
// a chosen cell.
#pragma once

struct coord_def;

// Shows the level map; on leaving, `travel_cell` holds the chosen cell (x
// above 0) when the player asked to travel there and `allow_travel` is set.
// Interim: the screen is still to come; the call is only noted in the
// interim call log and no cell is chosen.
void show_level_map(coord_def& travel_cell, bool allow_travel);
