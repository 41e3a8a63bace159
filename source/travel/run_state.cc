#include "player/run_state.h"

#include "actions/delay.h"
#include "config/command.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/coord.h"
#include "foundation/debug.h"
#include "foundation/display_refresh.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "travel/travel.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

void runrest::initialise()
{
    mode = 0;
    start_mp = 0;
    start_hp = 0;
    target.reset();
    forget_recent_moves();
}

int run_feature_class(int feat)
{
    if (feat == DNGN_FLOOR || feat == DNGN_FLOOR_SPECIAL || feat == DNGN_FLOOR_RESERVED
        || feat == DNGN_UNDISCOVERED_TRAP)
    {
        return DNGN_FLOOR;
    }
    if (feat == DNGN_SECRET_DOOR || is_wall_feature(feat))
        return DNGN_ROCK_WALL;
    return feat;
}

const char* run_mode_name(int mode)
{
    switch (mode)
    {
    case RMODE_TRAVEL:
        return "travel";
    case RMODE_EXPLORE:
        return "explore";
    case RMODE_EXPLORE_GREEDY:
        return "explore_greedy";
    case RMODE_INTERLEVEL:
        return "intertravel";
    default:
        return mode > 0 ? "run" : "";
    }
}

// The feature class of a square, walls beyond the map's edge.
static int run_class_at(const coord_def& cell)
{
    return in_bounds(cell) ? run_feature_class(grd(cell)) : DNGN_ROCK_WALL;
}

void runrest::set_check(int index, int direction)
{
    ASSERT(index >= 0 && index < 3);
    ASSERT(direction >= 0 && direction <= 7);
    const coord_def step = compass_directions[direction];
    checks[index].grid = run_class_at(you.pos() + step);
    checks[index].dx = step.x;
    checks[index].dy = step.y;
}

bool runrest::surroundings_changed() const
{
    const coord_def ahead = you.pos() + target;
    if (in_bounds(ahead) && (cgrid(ahead) != NO_CLOUD || monster_at(ahead)))
        return true;
    for (const run_check& check : checks)
        if (run_class_at(you.pos() + coord_def(check.dx, check.dy)) != check.grid)
            return true;
    return false;
}

void runrest::stop()
{
    // Travel that did not redraw the view at each step owes it one now.
    const bool need_redraw = mode > 0 || (mode < 0 && options.travel_delay == -1);
    // A hook the user script does not define is skipped; without an
    // interpreter none is defined.
    if (mode != 0 && ylua.has_state())
        ylua.lua_call_signature("ch_stop_running", "s", run_mode_name(mode));
    mode = 0;
    // The mode is 0 first, so the action's own stop does not halt again.
    // Running never stacks on top of another action: when the current one
    // is something else, a run queued behind it is being dropped by that
    // action's own stop, which goes on without a second one.
    if (delay_queue_nonempty() && is_running_delay(current_delay_type()))
        abort_current_delay();
    if (need_redraw)
        redraw_dungeon_view(true, false);
    forget_recent_moves();
}

int running_mode() { return you.run_info.mode; }

void set_run_mode(int mode) { you.run_info.mode = mode; }

bool is_any_travel()
{
    return you.run_info.mode >= RMODE_INTERLEVEL && you.run_info.mode <= RMODE_TRAVEL;
}

bool is_exploring()
{
    return you.run_info.mode == RMODE_EXPLORE || you.run_info.mode == RMODE_EXPLORE_GREEDY;
}

bool is_resting() { return you.run_info.mode > 0 && you.run_info.target.origin(); }

void decrement_run_count()
{
    if (you.run_info.mode > 0)
        --you.run_info.mode;
}

void set_run_target(const coord_def& target) { you.run_info.target = target; }

void start_running(int dir, int mode)
{
    ASSERT(dir >= 0 && dir <= 8);
    runrest& run = you.run_info;
    run.start_hp = you.hp;
    run.start_mp = you.mp;
    if (dir == 8)
    {
        run.target.reset();
        run.mode = mode;
    }
    else
    {
        ASSERT(dir >= 0 && dir <= 7);
        run.mode = mode;
        run.target = compass_directions[dir];
        run.set_check(0, (dir + 7) % 8);
        run.set_check(1, dir);
        run.set_check(2, (dir + 1) % 8);
    }
    queue_delay(mode == RMODE_REST ? DELAY_REST : DELAY_RUN, 1, 0, 0);
}

bool check_stop_running()
{
    runrest& run = you.run_info;
    // The first step of a run is never refused.
    if (run.mode > 0 && run.mode != RMODE_START_RUN && run.surroundings_changed())
    {
        run.stop();
        return true;
    }
    return false;
}

void halt_running() { you.run_info.stop(); }

void start_travel_action()
{
    const int mode = you.run_info.mode;
    if (mode != 0 && ylua.has_state())
        ylua.lua_call_signature("ch_start_running", "s", run_mode_name(mode));
    if (mode < 0)
        queue_delay(DELAY_TRAVEL, 1, 0, 0);
}

int direction_to_command(int dx, int dy)
{
    static const command_type by_step[3][3] = {
        // dy -1, 0, 1 for each dx -1, 0, 1
        {CMD_MOVE_UP_LEFT, CMD_MOVE_LEFT, CMD_MOVE_DOWN_LEFT},
        {CMD_MOVE_UP, CMD_NO_CMD, CMD_MOVE_DOWN},
        {CMD_MOVE_UP_RIGHT, CMD_MOVE_RIGHT, CMD_MOVE_DOWN_RIGHT},
    };
    ASSERT(dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1);
    if (dx == 0 && dy == 0)
        return you.run_info.mode == RMODE_EXPLORE_GREEDY ? CMD_INSPECT_FLOOR : CMD_NO_CMD;
    return by_step[dx + 1][dy + 1];
}

bool confirm_stop_explore(int stop_bits)
{
    if (!(stop_bits & options.explore_stop_prompt))
        return true;
    return yesno("Stop exploring?", true, 'y', true, false, false, nullptr);
}
