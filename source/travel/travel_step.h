// The per-turn travel step: while travel, auto-explore or interlevel
// travel runs, the queue of multi-turn actions asks it once per turn for
// the command the player performs, as if typed. It also keeps the memory
// that links one travel turn to the next.
#pragma once

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "world/map_knowledge.h"

// The remembered map as it stood at the end of the last explore turn (or
// when exploring started): a cell seen now but not in this copy is new.
extern FixedArray<remembered_cell, GXM, GYM> explore_shadow_map;
// The square where greedy explore last stopped for items; (0, 0) none.
extern coord_def last_greedy_stop;

// The command of this turn of travel or explore: a one-square move, a
// stair command (the up-stairs command also enters a shop), a floor
// inspection in greedy explore, or CMD_NO_CMD. Stops travel when a key
// waits, the player is confused, the target is reached or no step is left.
int travel_step();
