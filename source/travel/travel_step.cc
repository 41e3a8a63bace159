// The per-turn travel step.
#include "travel/travel_step.h"

#include <utility>

#include "config/options.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/coord.h"
#include "world/display_refresh.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/run_state.h"
#include "travel/explore.h"
#include "travel/explore_finds.h"
#include "travel/interlevel.h"
#include "travel/running.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "travel/travel_cache.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10714 $");

FixedArray<remembered_cell, GXM, GYM> explore_shadow_map;
coord_def last_greedy_stop;

// The stop bits under which the scan looks at items at all.
static constexpr int ITEM_STOP_BITS =
    ES_ITEM | ES_GREEDY_ITEM | ES_GLOWING_ITEM | ES_ARTEFACT | ES_RUNE;

static bool newly_seen(const coord_def& c) { return cell_seen(c) && !explore_shadow_map(c).seen(); }

// What became visible since the last explore turn.
static void collect_explore_finds(explore_finds& finds)
{
    const bool look_at_items = (options.explore_stop & ITEM_STOP_BITS) != 0;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const coord_def c(x, y);
            if (!newly_seen(c))
                continue;
            if (look_at_items)
            {
                const monsters* mon = monster_at(c);
                if (mon && monster_is_hidden_mimic(*mon))
                {
                    item_record shown;
                    mimic_item(*mon, shown);
                    finds.note_item(c, shown);
                }
                if (igrd(c) != NON_ITEM)
                    finds.note_item(c, mitm[igrd(c)]);
            }
            finds.note_feature(c, grd(c));
        }
}

// The explore target stays while the unknown still borders it (or, in
// greedy explore, while its pile still needs a visit).
static bool keep_explore_target(const coord_def& target, const StashLevel* stashes)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def c = target + coord_def(dx, dy);
            if ((dx || dy) && map_bounds(c) && !cell_seen(c))
                return true;
        }
    return running_mode() == RMODE_EXPLORE_GREEDY && stashes
           && stashes->needs_visit(target.x, target.y);
}

static int direction_number(int dx, int dy)
{
    for (int dir = 0; dir < 8; ++dir)
        if (compass_directions[dir] == coord_def(dx, dy))
            return dir;
    return -1;
}

// The end of an interlevel leg with the player on its square: arrival,
// a stair that did not change the level, the entrance of an entrance-only
// target, or the stair command that takes the next leg. Sets `result` to
// the stair command; true when the step returns CMD_NO_CMD at once.
static bool interlevel_leg_end(int& result)
{
    const level_id here = current_level_id();
    if (translevel_target.pos.pos == you.pos() && here == translevel_target.pos.id)
    {
        set_run_mode(RMODE_INTERLEVEL);
        halt_running();
        return false;
    }
    // The last stair command left the player on this level: taking it
    // again would repeat for ever.
    if (last_stair_level.depth != -1 && last_stair_level == here)
    {
        set_run_mode(RMODE_INTERLEVEL);
        halt_running();
        return true;
    }
    if (translevel_target.entrance_only)
    {
        const travel_stair* stair = get_level_info(here).stair_at(you.pos());
        if (stair && stair->destination.id == translevel_target.pos.id)
        {
            set_run_mode(RMODE_INTERLEVEL);
            halt_running();
            return true;
        }
    }
    set_run_mode(RMODE_INTERLEVEL);
    result = grid_stair_direction(grd(you.pos()));
    last_stair_level = here;
    set_run_target(coord_def(0, 0));
    return false;
}

int travel_step()
{
    if (running_mode() >= 0)
        return CMD_NO_CMD;
    if (key_waiting() || you.confused())
    {
        halt_running();
        return CMD_NO_CMD;
    }

    if (is_exploring())
    {
        explore_finds finds;
        collect_explore_finds(finds);
        if (explore_found_message(finds))
            halt_running();
        explore_shadow_map = env.remembered_map;
    }

    if (is_exploring())
    {
        const StashLevel* stashes = std::as_const(stash_tracker).find_current_level();
        const coord_def target = you.run_info.target;
        if (grd(you.pos()) == DNGN_ENTER_SHOP && running_mode() == RMODE_EXPLORE_GREEDY && stashes
            && stashes->shop_needs_visit(you.pos().x, you.pos().y))
        {
            // Straight into the shop: the mode goes to 0 without the stop
            // hook, and the queue drops the travel action.
            set_run_mode(RMODE_NOT_RUNNING);
            return CMD_GO_UPSTAIRS;
        }
        if (target.x == 0 || target == you.pos() || !keep_explore_target(target, stashes))
            explore_step();
    }

    if (running_mode() == RMODE_INTERLEVEL && you.run_info.target.x == 0)
    {
        if (!plan_travel_leg(translevel_target, true) || you.run_info.target.x == 0)
            halt_running();
    }

    int result = CMD_NO_CMD;
    int dx = 0;
    int dy = 0;
    const int mode = running_mode();
    if (mode < 0)
    {
        find_travel_path(you.pos(), &dx, &dy, nullptr);
        const bool step = dx != 0 || dy != 0;
        if (running_mode() < 0 && step)
        {
            recent_move_dirs[recent_move_slot] = direction_number(dx, dy);
            recent_move_slot = !recent_move_slot;
        }

        if (step && mode == RMODE_EXPLORE_GREEDY)
        {
            const coord_def next = you.pos() + coord_def(dx, dy);
            const StashLevel* stashes = std::as_const(stash_tracker).find_current_level();
            if (next == you.run_info.target && stashes && stashes->needs_visit(next.x, next.y)
                && !stashes->shop_needs_visit(next.x, next.y))
            {
                if ((options.explore_stop & ES_GREEDY_PICKUP)
                    && confirm_stop_explore(ES_GREEDY_PICKUP))
                {
                    last_greedy_stop = next;
                    halt_running();
                }
                // The last step onto the pile is still taken.
                return direction_to_command(dx, dy);
            }
        }

        if (step)
        {
            if (options.travel_delay > 0)
                delay_ms(options.travel_delay);
        }
        else if (you.pos() == you.run_info.target && mode != RMODE_TRAVEL)
        {
            // Explore chooses a new target next turn; interlevel travel
            // has reached the end of a leg.
            set_run_mode(mode);
            if (mode == RMODE_INTERLEVEL && interlevel_leg_end(result))
                return CMD_NO_CMD;
        }
        else
        {
            // Set back first, so the stop hook and the last redraw see the
            // mode travel had.
            set_run_mode(mode);
            halt_running();
        }
    }

    if (running_mode() == 0 && options.travel_delay == -1)
        redraw_dungeon_view(true, false);
    if (running_mode() == 0)
        return CMD_NO_CMD;
    if (result != CMD_NO_CMD)
        return result;
    return direction_to_command(dx, dy);
}
