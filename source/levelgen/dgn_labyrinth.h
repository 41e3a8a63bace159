// The Labyrinth: a maze carved out of rock with a minotaur's lair, walls
// that harden toward the lair, a blood trail from a dead end, a few
// translucent walls and the marker where the player arrives. The special
// level types build it; the maze and wall tools below are its own.
#pragma once

#include <initializer_list>

#include "foundation/coord.h"

struct grid_region;

// The region the maze is carved in.
grid_region labyrinth_region();

// Builds the whole Labyrinth level on a level of solid rock.
void labyrinth_level(int level_number);

// A randomised depth-first maze from the cell: corridors two cells apart,
// walls one cell thick, inside the region.
void carve_labyrinth_maze(const coord_def& cell, const grid_region& region);

// One band of replace_by_distance_bands: cells no farther than the
// threshold take the feature. A threshold of 0 ends the list.
struct distance_band
{
    int threshold;
    int feature;
};

// Every cell of the region holding old_feature outside placed maps takes
// the feature of the first band whose threshold its distance to the centre
// does not exceed; square_distance measures the larger coordinate
// difference, otherwise the squared straight-line distance.
void replace_by_distance_bands(const grid_region& region, const coord_def& centre,
                               bool square_distance, int old_feature,
                               std::initializer_list<distance_band> bands);

// A few patches of rock and stone walls away from placed maps turn
// translucent.
void scatter_clear_walls(const grid_region& region);
// Spreads a translucent patch outward from the cell.
void spread_clear_walls(int x, int y);

// The cell lies next to the map edge, or next to a cell with no floor
// around it.
bool is_thick_wall(const coord_def& cell);

// Joins every open part of the level to the part of the exit hatch (else of
// the lair cell given),
// digging the way through the fewest cells of unmasked rock; placed maps are
// never dug.
void join_labyrinth_zones(const coord_def& lair);
