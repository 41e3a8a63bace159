// Auto-explore.
#include "travel/explore.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "actions/delay.h"
#include "actions/delay_completion.h"
#include "actions/safety.h"
#include "config/options.h"
#include "foundation/coord.h"
#include "foundation/join_strings.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/autopickup.h"
#include "items/item_record.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/run_state.h"
#include "travel/explore_finds.h"
#include "travel/running.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "travel/travel_pathfind.h"
#include "travel/travel_step.h"
#include "travel/travel_terrain.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10714 $");

bool greedy_explore_wants(const StashLevel* level, const coord_def& pos)
{
    if (level && level->needs_visit(pos.x, pos.y))
        return true;
    const monsters* mon = monster_at(pos);
    if (mon && monster_is_hidden_mimic(*mon) && (mon->flags & MF_SEEN))
    {
        item_record shown;
        mimic_item(*mon, shown);
        return item_needs_autopickup(shown);
    }
    return false;
}

void start_explore(bool greedy)
{
    options.tutorial.autoexplore_tip_pending = false;
    if (!level_allows_mapping())
    {
        mpr("It would help if you knew where you were, first.");
        return;
    }
    if (!check_player_safety(true))
        return;
    forget_interrupted_swap();

    int mode = greedy ? RMODE_EXPLORE_GREEDY : RMODE_EXPLORE;
    if (mode == RMODE_EXPLORE_GREEDY && options.stash_tracking != 3)
    {
        options.explore_greedy = false;
        mpr("Greedy explore is available only if stash_tracking = all");
        more_prompt();
        mode = RMODE_EXPLORE;
    }
    set_run_mode(mode);
    explore_shadow_map = env.remembered_map;
    set_run_target(coord_def(0, 0));
    start_travel_action();
}

int halfway_direction(int d0, int d1)
{
    const int lo = std::min(d0, d1);
    const int hi = std::max(d0, d1);
    return (hi - lo == 6 ? hi + 1 : lo + 1) % 8;
}

// A square explore's straight walk may pass: safe, traversable and of
// plain cost.
static bool plain_walk_square(const coord_def& c)
{
    if (!in_bounds(c) || !is_travelsafe_square(c, false, false))
        return false;
    const int feat = grd(c);
    return is_traversable(feat) && feat != DNGN_SHALLOW_WATER && feat != DNGN_CLOSED_DOOR
           && !is_trap_feature(feat);
}

// The zig-zag rule: after two steps at right angles, walk straight along
// the diagonal between them while the line stays plain and the unknown
// lies beyond it, as long as that keeps near the chosen edge.
static void choose_straightened_target(const coord_def& whereto)
{
    const int d0 = recent_move_dirs[0];
    const int d1 = recent_move_dirs[1];
    // A right-angle pair seen while a direction is already set keeps the
    // direction: the walk goes on as it started.
    if (d0 != -1 && d1 != -1 && std::abs(d0 - d1) % 4 == 2 && anti_zigzag_dir == -1)
        anti_zigzag_dir = halfway_direction(d0, d1);
    if (anti_zigzag_dir == -1)
    {
        set_run_target(whereto);
        return;
    }

    const coord_def step = compass_directions[anti_zigzag_dir];
    coord_def last = you.pos();
    coord_def next = last + step;
    while (plain_walk_square(next))
    {
        last = next;
        next += step;
    }
    const coord_def gap = last - whereto;
    if (map_bounds(next) && !cell_seen(next) && last != you.pos() && last != whereto
        && grid_distance(last, whereto) <= 5 && gap.x * gap.x + gap.y * gap.y <= 34)
    {
        set_run_target(last);
        return;
    }
    anti_zigzag_dir = -1;
    set_run_target(whereto);
}

void explore_step()
{
    travel_pathfind search;
    search.set_flood_origin(you.pos(), true);
    coord_def whereto = search.pathfind(running_mode());
    // Greedy explore started on a pile it still wants: the floor is looked
    // at once (so autopickup can try again and ask about what it cannot
    // take); a second time it counts as unreachable like any other.
    if (running_mode() == RMODE_EXPLORE_GREEDY && whereto == you.pos()
        && whereto == search.greedy_square() && you.run_info.target != you.pos())
    {
        set_run_target(whereto);
        return;
    }
    // Reached only by the second flood (through a hazard), or the player's
    // own square: nothing to walk to.
    if (!whereto.origin() && travel_distance_grid(whereto) < 1)
        whereto = coord_def(0, 0);

    if (whereto.origin())
    {
        std::vector<std::string> unreached;
        if (!search.greedy_square().origin())
            unreached.push_back("items");
        if (!search.unexplored_square().origin())
            unreached.push_back("places");
        if (unreached.empty())
        {
            mpr("Done exploring.");
            tutorial_hint(TEV_LEVEL_EXPLORED);
        }
        else
        {
            mprf_channel(
                MSGCH_PLAIN, "Partly explored, can't reach some %s.",
                join_string_array(unreached.begin(), unreached.end(), " and ", ", ").c_str());
        }
        halt_running();
        return;
    }

    if (!options.explore_improved || whereto != search.unexplored_square())
    {
        set_run_target(whereto);
        forget_recent_moves();
        return;
    }
    choose_straightened_target(whereto);
}

void explore_pickup(int picked, int not_picked)
{
    const int mode = running_mode();
    if ((picked == 0 && not_picked == 0) || (mode != RMODE_EXPLORE && mode != RMODE_EXPLORE_GREEDY))
    {
        return;
    }
    const bool greedy = mode == RMODE_EXPLORE_GREEDY;
    if (picked)
    {
        const int bit = greedy ? ES_GREEDY_PICKUP : ES_PICKUP;
        if ((options.explore_stop & bit) && confirm_stop_explore(bit))
        {
            abort_current_delay();
            forget_recent_moves();
        }
    }
    if (not_picked && greedy)
    {
        if (you.pos() == last_greedy_stop && !options.pickup_dropped)
        {
            const bool one = not_picked == 1;
            const std::string question = std::string("Could not pick up ")
                                         + (one ? "an item" : "some items")
                                         + " here; shall I ignore " + (one ? "it" : "them") + "?";
            if (yesno(question.c_str(), true, 'y', true, false))
            {
                mark_items_dropped_at(you.pos());
                return;
            }
        }
        last_greedy_stop = you.pos();
        abort_current_delay();
        forget_recent_moves();
    }
}
