// Building rooms around a placed map: a chain of small rooms carved out of
// the rock, corridors from the map's exits to them, and a best-first path
// between each room and the one before it.
#pragma once

#include <vector>

#include "foundation/coord.h"
#include "levelgen/dgn_grid.h"

constexpr int MAX_CONNECTING_ROOMS = 30;

// Up to room_count attempts at a room, none overlapping the regions.
void connect_placed_map(const std::vector<grid_region>& avoid, const std::vector<coord_def>& starts,
                        int room_count);
// Digs floor along a four-way path from start to target that keeps off
// placed maps; false, digging nothing, when the search finds none.
bool find_room_path(const coord_def& start, const coord_def& target);
