// How a cell of the remembered map becomes known, seen or mapped by magic,
// and magic mapping itself: rules over the remembered map of
// world/map_knowledge.h.
#pragma once

#include "foundation/coord.h"

// First knowledge of a cell: seen by the player (the redraw calls it for
// every cell in view) or mapped by magic. Both note a labyrinth entrance in
// the journal the first time it becomes known; seeing also notes a portal
// vault entrance outside portal vaults.
void set_cell_seen(const coord_def& pos);
void set_cell_mapped(const coord_def& pos);

// Maps the surroundings of the player within the radius (clamped to 5..50,
// 1000 the whole level); percent below 100 leaves cells out at random.
// Unless forced, a level or branch that forbids magic mapping is refused.
// True when anything was mapped.
bool magic_mapping(int radius, int percent, bool quiet, bool forced);
