/*
 * Checks the target cell and then tries the step; leaving the bounds, or meeting a solid cell or a
 * monster, returns before the turn is spent.
 */
#include "game/movement.h"

#include <string>

#include "foundation/coord.h"
#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "items/autopickup.h"
#include "player/player.h"
#include "player/player_move.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10523 $");

void move_player(int dx, int dy)
{
    note_interim_call("move_player(" + std::to_string(dx) + "," + std::to_string(dy) + ")");
    const coord_def target = you.pos() + coord_def(dx, dy);
    if (!in_bounds(target) || grid_is_solid_at(target) || mgrd(target) != NON_MONSTER)
        return;
    // A refused step clears the flag again.
    you.turn_is_over = true;
    // Pickup is only marked as pending here, and only after a completed step.
    if (move_player_to_square(target, true, false, false, false))
        set_autopickup_pending(true);
}
