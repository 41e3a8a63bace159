/*
 * Turns direction commands and mouse clicks into a single map step, and judges a finished choice
 * before it is accepted. Commands become a compass index and the index becomes a step, so the
 * switch and the step table must keep the same order. The prompt loop fills a target_choice, and
 * the confirmation reads such a record together with the player's position and options. A false
 * confirmation means the choice was refused or declined.
 */
#include "view/targeting.h"

#include "config/macro.h"
#include "config/options.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "player/player.h"
#include "world/los.h"

REVISION("$Rev: 10484 $");

int compass_index_of_command(command_type cmd)
{
    switch (cmd)
    {
    case CMD_TARGET_UP:
    case CMD_TARGET_DIR_UP:
        return 0;
    case CMD_TARGET_UP_RIGHT:
    case CMD_TARGET_DIR_UP_RIGHT:
        return 1;
    case CMD_TARGET_RIGHT:
    case CMD_TARGET_DIR_RIGHT:
        return 2;
    case CMD_TARGET_DOWN_RIGHT:
    case CMD_TARGET_DIR_DOWN_RIGHT:
        return 3;
    case CMD_TARGET_DOWN:
    case CMD_TARGET_DIR_DOWN:
        return 4;
    case CMD_TARGET_DOWN_LEFT:
    case CMD_TARGET_DIR_DOWN_LEFT:
        return 5;
    case CMD_TARGET_LEFT:
    case CMD_TARGET_DIR_LEFT:
        return 6;
    case CMD_TARGET_UP_LEFT:
    case CMD_TARGET_DIR_UP_LEFT:
        return 7;
    default:
        return -1;
    }
}

coord_def compass_step(int index)
{
    // Clockwise from up, with y growing downwards: CMD_TARGET_DOWN_LEFT gives index 5, which is
    // (-1, 1), one column left and one row down.
    static const coord_def steps[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                       {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    // The -1 that compass_index_of_command returns for other commands must be filtered out before
    // this call.
    ASSERT(index >= 0 && index < 8);
    return steps[index];
}

void choose_direction(target_choice& out, targeting_behaviour& behaviour)
{
    mouse_mode_guard guard(MOUSE_DIRECTION);

    out.valid = true;
    out.is_target = false;
    out.is_self = false;
    out.cancelled = false;
    out.delta = coord_def(0, 0);

    // A zero delta means no answer yet, so commands that match no branch simply ask again.
    // Choosing oneself also leaves the delta at zero and therefore has to leave by break.
    while (!out.cancelled && out.delta == coord_def(0, 0))
    {
        const command_type cmd = behaviour.next_command(-1);
        if (cmd == CMD_TARGET_MOUSE_SELECT)
        {
            coord_def cell = vezaz_framework.mouse_cursor_cell();
            if (cell == NO_CURSOR || !map_bounds(cell))
                continue;
            coord_def d = cell - you.pos();
            // With the player at (10, 10), a click on (11, 9) gives (1, -1) and is used directly,
            // while (14, 7) gives (4, -3) and has to be reduced to a neighbour first.
            if (d.x < -1 || d.x > 1 || d.y < -1 || d.y > 1)
            {
                // In the direction prompt the front end snaps the mouse
                // cursor to the player's neighbour towards the cell.
                vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, cell);
                d = vezaz_framework.mouse_cursor_cell() - you.pos();
            }
            ASSERT(d.x >= -1 && d.x <= 1);
            ASSERT(d.y >= -1 && d.y <= 1);
            out.delta = d;
            out.is_self = d == coord_def(0, 0);
            break;
        }
        if (cmd == CMD_TARGET_SELECT)
        {
            out.delta = coord_def(0, 0);
            out.is_self = true;
            break;
        }
        if (cmd == CMD_TARGET_CANCEL)
        {
            out.cancelled = true;
            out.valid = false;
            // Ends the loop through its condition, as cancelled is now set.
            continue;
        }
        const int index = compass_index_of_command(cmd);
        if (index >= 0)
            out.delta = compass_step(index);
    }

    // Every way out of the loop arrives here, so the mouse cursor is cleared after a cancel too.
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, NO_CURSOR);
}

std::string targeting_hint(int restriction)
{
    switch (restriction)
    {
    case RESTRICT_CELL:
        return "? - help, Dir - move target cursor";
    case RESTRICT_DIRECTION:
        return "? - help";
    default:
        return options.target_unshifted_dirs ? "? - help"
                                             : "? - help, Shift-Dir - shoot in a straight line";
    }
}

bool in_target_range(const coord_def& cell, int range)
{
    // Only -1 lifts the limit here, whereas confirm_target skips its range test for any negative
    // range.
    return range == -1 || grid_distance(you.pos(), cell) <= range;
}

// "allow_self_target" values.
static constexpr int SELF_TARGET_NO = 0;
static constexpr int SELF_TARGET_PROMPT = 1;

bool confirm_target(const target_choice& choice, int range, int mode, bool may_target_self,
                    bool cancel_at_self)
{
    // A cancelled choice or a plain direction has no target cell to test and goes straight to the
    // last check.
    if (!choice.cancelled && choice.is_target)
    {
        if (!player_sees_cell(choice.target))
        {
            mpr("Sorry, you can't target what you can't see.", MSGCH_EXAMINE_FILTER);
            return false;
        }
        if (choice.target == you.pos())
        {
            if (cancel_at_self)
            {
                mpr("Sorry, you can't target yourself.", MSGCH_EXAMINE_FILTER);
                return false;
            }
            if (!may_target_self && mode == TARG_ENEMY)
            {
                if (options.allow_self_target == SELF_TARGET_NO)
                {
                    mpr("That would be overly suicidal.", MSGCH_EXAMINE_FILTER);
                    return false;
                }
                // The answer is final and skips the checks below. Any other option value falls
                // through to them, where the distance of 0 passes every range.
                if (options.allow_self_target == SELF_TARGET_PROMPT)
                    return yesno("Really target yourself?", false, 'n');
            }
        }
        if (range >= 0 && grid_distance(choice.target, you.pos()) > range)
        {
            mpr("That is beyond the maximum range.", MSGCH_EXAMINE_FILTER);
            return false;
        }
    }
    // Cancelling clears valid in choose_direction, so cancelled is tested as well to let the
    // player leave without the fizzle question.
    if (choice.valid || choice.cancelled)
        return true;
    return yesno("Are you sure you want to fizzle?", false, 'n');
}
