/*
 * Plans journeys that may cross several levels and carries them out one leg at a time. The start
 * functions settle the goal in translevel_target, work out how far each stair of the goal's level
 * is from the goal square, and set the run mode. plan_travel_leg then floods the current level
 * from the player, searches the cached stairs recursively for the cheapest route and makes its
 * first square the run target. All floods share one distance grid, so results wanted later, such
 * as target_stairs, are copied out before the next flood. The branch helpers at the end and
 * levels_between measure distance in levels, which limits detours and picks a nearer level when no
 * full route is known.
 */
#include "travel/interlevel.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "actions/delay_completion.h"
#include "actions/safety.h"
#include "config/options.h"
#include "dungeon_rules/overmap.h"
#include "files/level_files.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "player/player.h"
#include "player/run_state.h"
#include "player/stock_messages.h"
#include "travel/running.h"
#include "travel/travel.h"
#include "travel/travel_cache.h"
#include "travel/travel_pathfind.h"
#include "travel/travel_prompts.h"
#include "travel/travel_terrain.h"
#include "world/branch.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10601 $");

// The goal of the journey. A square with x of -1 means the level as a whole, with any arrival
// there good enough.
travel_target translevel_target;
std::string travel_target_text;
// Copies of the target level's stairs in which distance means steps between stair and target
// square, -1 if there is no path. In the travel cache the same field holds the cost of reaching
// the stair from the player.
std::vector<travel_stair> target_stairs;
level_id travel_start_level;
// Levels between start and goal when the journey began; -1 switches off the question about passing
// through more distant levels.
int travel_level_limit = -1;
level_id last_stair_level;
travel_through_memo travel_through_answer;

namespace
{
// Deeper than any real route: a damaged cache cannot make the search
// recurse without limit.
constexpr int MAX_ROUTE_LEVEL_CHANGES = 1000;
// The depths a branch chain may hold.
constexpr int MAX_CHAIN_DEPTH = 50;

bool same_square(const level_id& level, const coord_def& square, const travel_target& t)
{
    return level == t.pos.id && square == t.pos.pos;
}

// The shared grid's value at a square of the last flood; 0 off the map.
int flood_distance_at(const coord_def& c) { return in_bounds(c) ? travel_distance_grid(c) : 0; }

// What one route search carries along.
struct route_search
{
    const travel_target* target = nullptr;
    // The target level has stored exclusions.
    bool target_excluded = false;
    // The level nearest the goal, in levels, that some stair met by the search leads to;
    // plan_travel_leg falls back on it when there is no full route.
    level_id best_level;
    int best_distance = -1;
    // The first square to walk to from the player; x stays -1 while no route is found.
    coord_def first_stair = coord_def(-1, -1);
};

bool inside_exclusions(const std::vector<travel_exclusion>& list, const coord_def& c)
{
    return std::any_of(list.begin(), list.end(),
                       [&c](const travel_exclusion& ex) { return ex.affects(c); });
}

// The shortest total distance from `arrival` on the level (`so_far` walked
// already) to the target, or -1. Every stair's route-search distance holds
// the cheapest way found to it, so no path is followed twice unless it got
// cheaper; a level change costs the options' stair cost.
int search_route(const level_id& level, int so_far, const coord_def& arrival, route_search& rs,
                 int changes)
{
    const travel_target& t = *rs.target;
    const bool goal_is_level = t.pos.pos.x == -1;
    const bool current = level == current_level_id();
    const bool from_player = current && arrival == you.pos();
    int result = -1;
    // This reference and the one to each stair are held across the recursive call, so looking up
    // another level must not move the records already there.
    level_travel_info& info = get_level_info(level);

    if (level == t.pos.id)
    {
        // Landing inside an exclusion of the target level gives no route, even when the level as a
        // whole is the goal.
        if (inside_exclusions(info.exclusions, arrival))
            return -1;
        if (goal_is_level || arrival == t.pos.pos)
            return so_far;
        int e = -1;
        const auto stair =
            std::find_if(target_stairs.begin(), target_stairs.end(),
                         [&arrival](const travel_stair& s) { return s.position == arrival; });
        // A listed stair is decisive even at -1. The flood grid is read only for an arrival that
        // is not a listed stair, and only on the current level, since the grid holds distances
        // from the player.
        if (stair != target_stairs.end())
            e = stair->distance;
        else if (current)
            e = flood_distance_at(t.pos.pos);
        // A stair from which the target cannot be reached gives no route.
        if (e > 0)
        {
            // This is a bound, not yet the answer: a detour over other levels may be shorter. With
            // 30 steps behind and 12 to go the result is 42, and stairs below that cost 42 or more
            // are skipped.
            result = e + so_far;
            // Here first_stair is the target square itself, which need not be a stair.
            if (from_player)
                rs.first_stair = t.pos.pos;
        }
    }

    // Going on needs distances to the level's stairs, which exist only from another known stair
    // or, by the flood, from the player's square.
    const int from = info.stair_index(arrival);
    if (from < 0 && !from_player)
        return result;
    if (changes >= MAX_ROUTE_LEVEL_CHANGES)
        return result;

    for (size_t j = 0; j < info.stairs.size(); ++j)
    {
        travel_stair& stair = info.stairs[j];
        if (stair.type != travel_stair::PHYSICAL)
            continue;
        int d;
        if (from >= 0)
            d = info.stair_distance(arrival, stair.position);
        else
        {
            d = flood_distance_at(stair.position);
            // The grid holds 0 for squares the flood did not reach, so 0 counts as a distance only
            // on the player's own square.
            if (d == 0 && stair.position != you.pos())
                continue;
        }
        if (d < 0)
            continue;
        d += so_far;
        // Without this test two linked stairs could be followed back and forth. It relies on
        // plan_travel_leg having reset every distance to -1 before the search.
        if (stair.distance != -1 && stair.distance <= d)
            continue;
        stair.distance = d;
        const int cost = d + options.stair_travel_cost;
        if (result != -1 && cost >= result)
            continue;

        const level_position dest = stair.destination;
        int candidate = -1;
        if (goal_is_level && dest.id == t.pos.id)
        {
            // A hatch lands anywhere on the level: never the way in.
            if (is_hatch_feature(stair.feature))
                continue;
            // With a whole level as goal, a stair leading there is enough, even if its landing
            // square is unknown. When the level has exclusions the landing square matters, so the
            // search goes on to the arrival test above.
            if (!rs.target_excluded)
                candidate = cost;
        }
        if (candidate == -1)
        {
            if (dest.id.depth >= 0)
            {
                const int levels = levels_between(dest.id, t.pos.id);
                // Noted before the landing square is checked, so a stair whose far end is not
                // known exactly can still point towards the goal. Ties keep the level found first.
                if (levels != -1 && (rs.best_distance == -1 || levels < rs.best_distance))
                {
                    rs.best_level = dest.id;
                    rs.best_distance = levels;
                }
            }
            if (!dest.is_known())
                continue;
            level_travel_info& there = get_level_info(dest.id);
            if (travel_stair* arrival_stair = there.stair_at(dest.pos))
            {
                if (arrival_stair->distance != -1 && arrival_stair->distance <= cost)
                    continue;
                // Storing the arrival cost also keeps the next call from turning straight back:
                // its distance to this stair is at least the cost it starts with, so the stair is
                // skipped there.
                arrival_stair->distance = cost;
            }
            const int u = search_route(dest.id, cost, dest.pos, rs, changes + 1);
            if (u == -1 || (result != -1 && u >= result))
                continue;
            candidate = u;
        }
        result = candidate;
        // Only improvements reach this point, so the last stair stored belongs to the cheapest
        // route.
        if (from_player)
            rs.first_stair = stair.position;
    }
    return result;
}

// Puts the whole level record and the live exclusions aside while another
// level is read into them, and brings them back on every way out.
class level_set_aside
{
public:
    level_set_aside()
        : saved_env(std::make_unique<level_environment>(env)), saved_exclusions(travel_exclusions)
    {
    }
    ~level_set_aside()
    {
        travel_exclusions = saved_exclusions;
        env = *saved_env;
        // The trap index was built from the other level's traps.
        forget_trap_index();
        // The other level's listeners go before the markers are activated, so that whatever
        // activation registers is kept. The environment has to be back by then, as the markers are
        // its own.
        dungeon_event_dispatcher.clear();
        env.markers.activate_all_markers(false);
    }
    // A copy would restore the saved level a second time, undoing whatever had changed in between.
    level_set_aside(const level_set_aside&) = delete;
    level_set_aside& operator=(const level_set_aside&) = delete;

private:
    std::unique_ptr<level_environment> saved_env;
    std::vector<travel_exclusion> saved_exclusions;
};
} // namespace

// ---------------------------------------------------------------------------
// Distances in levels

void collect_branch_chain(std::vector<level_id>& chain, int branch, int depth)
{
    // Each step goes to a parent branch: a damaged table cannot loop.
    for (int guard = 0; guard <= NUM_BRANCHES; ++guard)
    {
        // A depth out of range ends the chain, so a bad starting level gives an empty one, which
        // levels_between answers with -1.
        if (depth < 1 || depth > MAX_CHAIN_DEPTH)
            return;
        chain.push_back(level_id{branch, depth, LEVEL_DUNGEON});
        if (branch == BRANCH_MAIN_DUNGEON)
            return;
        const branch_entry entry = branch_entry_level(branch);
        // Depth 0 means the branch's entrance is not known; the chain then ends short of the main
        // dungeon.
        if (entry.depth == 0)
            return;
        branch = entry.branch;
        depth = entry.depth;
    }
}

int levels_between(const level_id& a, const level_id& b)
{
    if (a == b)
        return 0;
    if (a.level_type == LEVEL_DUNGEON && b.level_type == LEVEL_DUNGEON && a.branch == b.branch)
        return std::abs(a.depth - b.depth);

    std::vector<level_id> chain_a, chain_b;
    collect_branch_chain(chain_a, a.branch, a.depth);
    collect_branch_chain(chain_b, b.branch, b.depth);
    if (chain_a.empty() || chain_b.empty() || chain_a.back().branch != chain_b.back().branch)
        return -1;
    size_t ia = chain_a.size() - 1;
    size_t ib = chain_b.size() - 1;
    // Both chains run from the level up to the root, so they are compared from the back. The loop
    // stops at the deepest branch they share, and common is the level there from which the way to
    // b leaves.
    while (ia > 0 && ib > 0 && chain_a[ia - 1].branch == chain_b[ib - 1].branch)
    {
        --ia;
        --ib;
    }
    const level_id common = chain_b[ib];

    int total = 0;
    level_id up = a;
    for (int guard = 0; up.branch != common.branch; ++guard)
    {
        if (guard > NUM_BRANCHES)
            return -1;
        // Leaving a branch costs its full depth, the last step being the one into the parent. From
        // level 3 of a branch entered on main level 8 to level 2 of one entered on main level 6: 3
        // up, 2 along the main dungeon, 2 down, 7 in all.
        total += up.depth;
        const branch_entry entry = branch_entry_level(up.branch);
        if (entry.depth == 0)
            return -1;
        up = level_id{entry.branch, entry.depth, LEVEL_DUNGEON};
    }
    total += std::abs(up.depth - common.depth);
    for (size_t k = 0; k < ib; ++k)
        total += chain_b[k].depth;
    return total;
}

// ---------------------------------------------------------------------------
// The target level's stairs

void prepare_target_stairs(const travel_target& t)
{
    const bool has_square = in_bounds(t.pos.pos);
    // The flood starts at the target, so one pass gives the distance for every stair. It
    // overwrites the shared grid, and plan_travel_leg has to flood again from the player.
    if (has_square)
        find_travel_path(t.pos.pos, nullptr, nullptr, nullptr);
    target_stairs.clear();
    for (const travel_stair& stair : get_level_info(t.pos.id).stairs)
    {
        // The cached stair is left alone, as its own distance belongs to the route search.
        travel_stair copy = stair;
        const int v = has_square ? flood_distance_at(stair.position) : 0;
        // A grid value of 0 is ambiguous: on the target square it is a true distance, anywhere
        // else it means unreached.
        if (v > 0)
            copy.distance = v;
        else if (v == 0 && has_square && stair.position == t.pos.pos)
            copy.distance = 0;
        else
            copy.distance = -1;
        target_stairs.push_back(copy);
    }
}

bool load_target_stairs(const travel_target& t)
{
    if (t.pos.id.level_type != LEVEL_DUNGEON || t.pos.id.depth < 1
        || t.pos.id.branch >= NUM_BRANCHES)
    {
        return false;
    }
    // Must come before the load, which overwrites the current level; from here on each return
    // brings the level back. target_stairs is not part of what is restored, so the result
    // survives.
    level_set_aside aside;
    if (!load_level_tag_only(t.pos.id.branch, dungeon_absolute_depth(t.pos.id)))
        return false;
    forget_trap_index();
    // The flood must see the target level's stored exclusions and not those of the level the
    // player is on.
    travel_exclusions.clear();
    get_level_info(t.pos.id).load_exclusions();
    prepare_target_stairs(t);
    return !target_stairs.empty();
}

// ---------------------------------------------------------------------------
// Starting travel

void start_travel(const coord_def& square)
{
    if (square == you.pos())
        return;
    // Remembered before the checks below, so the square is kept even when travel to it is refused.
    you.travel_target_x = static_cast<int16_t>(square.x);
    you.travel_target_y = static_cast<int16_t>(square.y);
    if (!check_player_safety() || !in_bounds(square) || !is_travelsafe_square(square))
        return;

    set_run_target(square);
    translevel_target.pos.id = current_level_id();
    translevel_target.pos.pos = square;
    translevel_target.entrance_only = false;
    if (is_ordinary_level())
    {
        start_travel_to(translevel_target);
        return;
    }
    set_run_mode(RMODE_TRAVEL);
    start_travel_action();
}

void start_travel_to(const travel_target& target)
{
    if (!check_player_safety())
        return;
    if (!can_travel_to_level(target.pos.id))
    {
        mpr(is_ordinary_level() ? "Sorry, I don't know how to get there."
                                : "Sorry, you can't auto-travel out of here.");
        return;
    }
    // start_travel calls back here only on an ordinary level, so the two functions cannot call
    // each other endlessly.
    if (!is_ordinary_level())
    {
        start_travel(target.pos.pos);
        return;
    }
    // Copied: the target may be translevel_target itself.
    const travel_target t = target;
    translevel_target = t;
    if (t.pos.id == current_level_id())
        prepare_target_stairs(t);
    else if (!load_target_stairs(t))
    {
        mpr("Level memory is imperfect, aborting.");
        return;
    }
    travel_target_text = level_target_text(translevel_target);
    start_translevel_travel(false);
}

void start_translevel_travel(bool prompt)
{
    if (!check_player_safety())
        return;
    // The current level's record is refreshed first, since the prompt and the route search work
    // from the cache.
    travel_cache_update_current();
    if (prompt)
    {
        const travel_target chosen = prompt_travel_depth(7);
        if (chosen.escaped)
            stock_message(STOCK_OK_THEN);
        // Cancelling leaves here with the earlier translevel_target untouched.
        if (chosen.pos.id.depth <= 0)
            return;
        translevel_target = chosen;
    }
    const travel_target& t = translevel_target;
    if (t.pos.id == current_level_id() && (t.pos.pos.x == -1 || t.pos.pos == you.pos()))
    {
        mpr("You're already here!");
        return;
    }
    if (t.pos.id.depth <= 0)
        return;

    forget_interrupted_swap();
    set_run_mode(RMODE_INTERLEVEL);
    set_run_target(coord_def(0, 0));
    last_stair_level = level_id();
    reset_travel_through_memo(travel_through_answer, t);
    travel_start_level = current_level_id();
    // Needs the final target, so it comes after the prompt. From main level 3 to main level 8 the
    // limit is 5; a leg by way of main level 2, 6 levels from the goal, is asked about first.
    travel_level_limit = levels_between(travel_start_level, t.pos.id);
    start_travel_action();
}

// ---------------------------------------------------------------------------
// One leg

bool plan_travel_leg(const travel_target& target, bool verbose)
{
    // Copied: the target may be translevel_target, and planning again
    // towards a nearer level builds a new one.
    const travel_target t = target;
    // Both steps must precede the search: old stair distances would make it skip stairs, and the
    // grid may still hold a flood from the target square.
    travel_cache.reset_distances();
    find_travel_path(you.pos(), nullptr, nullptr, nullptr);

    route_search rs;
    rs.target = &t;
    rs.target_excluded = !get_level_info(t.pos.id).exclusions.empty();
    const level_id here = current_level_id();
    search_route(here, 0, you.pos(), rs, 0);

    if (rs.first_stair.x != -1)
    {
        // A walk to the target square on this very level changes no level, so there is nothing to
        // ask about.
        if (!same_square(here, rs.first_stair, t) && travel_level_limit != -1)
        {
            const travel_stair* stair = get_level_info(here).stair_at(rs.first_stair);
            const level_id& dest = stair ? stair->destination.id : level_id();
            const bool dest_set = (dest.branch != NUM_BRANCHES && dest.depth != -1)
                                  || dest.level_type != LEVEL_DUNGEON;
            if (stair && dest_set)
            {
                int levels = levels_between(dest, t.pos.id);
                // If no distance to the goal is known, the detour is measured from the level where
                // the journey began.
                if (levels == -1)
                    levels = levels_between(dest, travel_start_level);
                // The question is given translevel_target and not t, because t may be only the
                // nearer level chosen by the fallback below.
                if (levels > travel_level_limit
                    && !confirm_travel_through(travel_through_answer, translevel_target, dest))
                {
                    return false;
                }
            }
        }
        set_run_target(rs.first_stair);
        return true;
    }

    if (rs.best_distance != -1 && rs.best_level != here && rs.best_level != t.pos.id
        && t.pos.pos.x == -1)
    {
        // The fallback is taken only if it brings the player closer: 4 levels away with a best
        // level 2 away, it plans for that level; with a best level also 4 away it gives up.
        const int from_here = levels_between(here, t.pos.id);
        if (from_here == -1 || from_here > rs.best_distance)
        {
            travel_target nearer;
            nearer.pos.id = rs.best_level;
            return plan_travel_leg(nearer, verbose);
        }
    }

    if (!verbose)
        return false;
    // Already being there also leaves first_stair unset, but it is no failure to find a way and
    // gets no message.
    if (here == t.pos.id && (t.pos.pos.x == -1 || t.pos.pos == you.pos()))
        return false;
    mpr("Sorry, I don't know how to get there.");
    return false;
}

branch_entry branch_entry_level(int branch)
{
    const auto it = known_branch_entries.find(static_cast<branch_type>(branch));
    // The parent comes from the branch table and is given even for an unknown entrance, so callers
    // must test the depth for 0 before using the pair as a level.
    return {parent_branch(branch), it == known_branch_entries.end() ? 0 : it->second.depth};
}

level_id level_above(const level_id& id, bool leave_branch)
{
    level_id above = id;
    // Depth 0 forces the way out through the branch entrance, whatever the level. Otherwise level
    // 3 gives level 2, and level 1 drops to 0 and leaves the branch as well.
    if (leave_branch || (is_branch_row(id.branch) && branches[id.branch].upstairs_exit_branch))
        above.depth = 0;
    else
        --above.depth;

    if (above.depth >= 1)
        return above;
    // The main dungeon has no parent, so there is no level above its top; a default level_id
    // stands for none.
    if (id.branch == BRANCH_MAIN_DUNGEON)
        return level_id();

    const branch_entry entry = branch_entry_level(id.branch);
    if (entry.depth >= 1)
        return level_id{entry.branch, entry.depth, LEVEL_DUNGEON};
    // Reached only when no entrance to this branch is recorded; the level then comes from the
    // player's stored exit depth plus one, so 20 gives main level 21.
    if (id.branch == BRANCH_VESTIBULE_OF_HELL)
        return level_id{BRANCH_MAIN_DUNGEON, you.hell_exit_depth + 1, LEVEL_DUNGEON};
    return level_id();
}
