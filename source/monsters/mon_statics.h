// The shared state of the monsters' turns: which slots already moved this
// pass, the move the acting monster chose, the monsters' compass, the
// "just seen" context text, and the level exits that pacified monsters head
// for. The turn loop, the behaviour state machine and the move, door and
// spell code all use these one copies.
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "foundation/defines.h"

namespace monstuff
{
// One slot per monster of menv: set when the monster ended its turn on
// another cell (or was swapped into one); the pass then skips it.
extern bool moved_this_turn[MAX_MONSTERS];
// The offset from the acting monster to the cell it wants to enter.
extern coord_def chosen_move;
// Eight offsets, clockwise from north-west (y grows downwards).
extern coord_def compass_directions[8];
// "just seen": compared with a monster's seen_context by the move code.
extern std::string just_seen_context;

// A level exit that pacified monsters head for.
struct level_exit
{
    coord_def cell;
    bool unreachable = false;
};
// The exits as last built, shared by every monster for the whole run (not
// saved), and the index of the one last chosen (-1: none).
extern std::vector<level_exit> exit_cells;
extern int exit_index;
} // namespace monstuff

// Registers the module's revision and sets the statics up; safe to call
// again (the later calls do nothing). Called at start-up and before every
// pass of the monsters' turns.
void init_monstuff_statics();
// Releases the context text (the exit routine of the game).
void release_monstuff_statics();
