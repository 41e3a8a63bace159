#include "travel/running.h"

#include "actions/delay.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/coord.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "player/player.h"
#include "player/run_state.h"

REVISION("$Rev: 10470 $");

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

bool confirm_stop_explore(int stop_bits)
{
    if (!(stop_bits & options.explore_stop_prompt))
        return true;
    return yesno("Stop exploring?", true, 'y', true, false, false, nullptr);
}
