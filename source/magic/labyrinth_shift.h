// The shifting walls of a labyrinth: the three wall tests on the feature
// grid and the shift itself, which opens walls in an unexplored region and
// closes a cell of each opened wall's detour, so the maze stays connected.
// The periodic player effects shift now and then; the wizard command 'k'
// shifts with diagnostics.
#pragma once

struct coord_def;

// Neither solid nor lava nor deep water.
bool labyrinth_passable(int feature);
// A wall cell between two straight passages: walls west and east with
// passages north and south, or the other way round. Every orthogonal
// neighbour must lie in the playable area.
bool wall_between_passages(const coord_def& cell);
// Turning the cell into a wall keeps the corridors around it one cell wide.
bool wall_closes_cleanly(const coord_def& cell);

// Moves some walls of an unexplored region and makes a sound (unless no
// wall could move); with verbose every step is reported on the diagnostic
// channel.
void shift_labyrinth(bool verbose);
