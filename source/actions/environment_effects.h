// The level's own per-turn effects: lava gives off black smoke and, in the
// Swamp, shallow water gives off thin mist, from a list of seed cells made
// when the level is entered; the same turn fires the level's "turn" event
// and runs the corruption of a corrupted level.
#pragma once

#include <vector>

#include "foundation/coord.h"

// The seed cells of the current level, rebuilt on every level entry or
// creation and never saved.
extern std::vector<coord_def> environment_seeds;

// Collects the level's lava cells, and its shallow water in the Swamp.
void rebuild_environment_seeds();

// Once per world turn that took time.
void environment_turn_effects();

// The smoke of lava or the mist of shallow water at the cell.
void environment_effect_at(const coord_def& cell);
