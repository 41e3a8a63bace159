// What a trap does when it goes off under the player or a monster, the
// missiles that missile traps fire, and the player's disarm command.
// Used by actions/doors.
#pragma once

#include "foundation/coord.h"

// The player tries to disarm the trap on the cell; a trap is there.
void disarm_trap(const coord_def& where);
