#include "game/executor.h"

#include "config/macro_editor.h"
#include "config/options.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/main_loop.h"
#include "items/autopickup.h"
#include "items/drop.h"
#include "items/pickup.h"
#include "player/eating.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10492 $");

// Interim: a step onto an open cell without a monster, with the prompts and
// effects of the square; no doors or attacks.
static void interim_step(const coord_def& delta)
{
    const coord_def target = you.pos() + delta;
    if (!in_bounds(target) || grid_is_solid_at(target) || mgrd(target) != NON_MONSTER)
        return;
    // A refused step clears the flag again.
    you.turn_is_over = true;
    if (move_player_to_square(target, true, false, false, false))
        set_autopickup_pending(true);
}

void execute_command(command_type cmd)
{
    // Interim: see the header.
    berserk_penalty_due = true;
    switch (cmd)
    {
    case CMD_REPEAT_KEYS_END:
        return;
    case CMD_MORE_PROMPTS_OFF:
        options.show_more_prompt = false;
        break;
    case CMD_MORE_PROMPTS_ON:
        options.show_more_prompt = true;
        break;
    case CMD_MACRO_ADD:
        macro_dialog();
        break;
    case CMD_MOVE_NOWHERE:
    case CMD_SEARCH:
        you.turn_is_over = true;
        break;
    case CMD_PICKUP:
        pickup_command();
        break;
    case CMD_INSPECT_FLOOR:
        set_autopickup_pending(true);
        break;
    case CMD_DROP:
        drop();
        break;
    case CMD_EAT:
        eat_food(-1);
        break;
    case CMD_MOVE_LEFT:
        interim_step(coord_def(-1, 0));
        break;
    case CMD_MOVE_DOWN:
        interim_step(coord_def(0, 1));
        break;
    case CMD_MOVE_UP:
        interim_step(coord_def(0, -1));
        break;
    case CMD_MOVE_RIGHT:
        interim_step(coord_def(1, 0));
        break;
    case CMD_MOVE_UP_LEFT:
        interim_step(coord_def(-1, -1));
        break;
    case CMD_MOVE_DOWN_LEFT:
        interim_step(coord_def(-1, 1));
        break;
    case CMD_MOVE_UP_RIGHT:
        interim_step(coord_def(1, -1));
        break;
    case CMD_MOVE_DOWN_RIGHT:
        interim_step(coord_def(1, 1));
        break;
    default:
        mpr("Unknown command.");
        break;
    }
    flush_pending_message();
}
