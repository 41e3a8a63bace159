/*
 * Turns a monster's target into a one-cell step, and keeps that target current for monsters that
 * travel, patrol, hunt the player or hide in rock. monster_choose_move takes the signs of the
 * offset to the target and corrects them in a fixed order, each correction working on what the
 * last one left in monstuff::chosen_move. The planners write mon.target, mon.travel_path and
 * mon.travel_target instead, and the step choice reads the target they set. A travel path is
 * stored backwards: its back is the way-point to walk to next, its front the destination.
 */
#include "monster_rules/mon_move_choice.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_pathfind.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monsters/enchantments.h"
#include "monsters/mon_choice.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_move.h"
#include "monsters/mon_state.h"
#include "monsters/mon_statics.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/monster_los.h"
#include "world/radius_iterator.h"
#include "world/rays.h"
#include "world/terrain.h"

REVISION("$Rev: 10561 $");

using monstuff::chosen_move;

// A distant target still yields a one-cell step: 7 gives 1, -7 gives -1 and 0 stays 0.
static int sign_of(int v) { return (v > 0) - (v < 0); }

// --- The neighbourhood --------------------------------------------------------

bool ally_in_cells(const monsters& mon, const coord_def& a, const coord_def& b, const coord_def& c)
{
    const int index = monster_index(&mon);
    // Monsters of intelligence above 3, or of peaceful attitude, count allies of another genus
    // too.
    const bool same_genus_only = monster_intelligence(mon) <= 3 && !monster_peaceful_attitude(mon);
    for (const coord_def& offset : {a, b, c})
    {
        const coord_def cell = mon.pos() + offset;
        // Offsets from a monster near the edge can fall off the level, so the bounds are tested
        // before the cell is looked up.
        if (!in_bounds(cell))
            continue;
        const monsters* other = monster_at(cell);
        // A stationary ally could not use the room made for it, so it does not count.
        if (!other || monster_is_stationary(*other))
            continue;
        if (same_genus_only && mons_genus(other->type) != mons_genus(mon.type))
            continue;
        if (monsters_allied_by_index(index, monster_index(other)))
            return true;
    }
    return false;
}

// --- Guard posts ------------------------------------------------------------------

namespace
{
// Who keeps watch over a feature: natives of a branch, or the holy.
struct guard_post
{
    const char* feature_key;
    int branch;        // -1: the holy guard it
    bool one_in_three; // holy guards only one time in three
};

const guard_post guard_posts[] = {
    {"enter_orcish_mines", BRANCH_ORCISH_MINES, false},
    {"return_from_orcish_mines", BRANCH_ORCISH_MINES, false},
    {"altar_beogh", BRANCH_ORCISH_MINES, false},
    {"enter_hive", BRANCH_HIVE, false},
    {"enter_elven_halls", BRANCH_ELVEN_HALLS, false},
    {"return_from_elven_halls", BRANCH_ELVEN_HALLS, false},
    {"altar_zin", -1, false},
    {"altar_shining_one", -1, false},
    {"altar_vediredi", -1, true},
};
constexpr int num_guard_posts = sizeof(guard_posts) / sizeof(guard_posts[0]);

// The posts' features, looked up by key once: every wandering monster asks
// every turn, and the feature table does not change while the game runs.
const int* guard_post_features()
{
    // The lambda runs once, at the first call, so the features must be known by key by then. The
    // array runs parallel to guard_posts, index for index, and being static it outlives the
    // returned pointer.
    static const auto features = []
    {
        std::array<int, num_guard_posts> f{};
        for (int i = 0; i < num_guard_posts; ++i)
            f[i] = feature_by_key_name(guard_posts[i].feature_key);
        return f;
    }();
    return features.data();
}
} // namespace

// A wandering monster can settle on a notable feature it happens to stand on. The patrol point set
// here is the centre pick_patrol_cell later draws targets around.
static void maybe_take_guard_post(monsters& mon)
{
    // The dice come last, so they are rolled just for monsters that pass the other tests. One such
    // call in four ends here.
    if (!monster_is_wandering(mon) || monster_is_friendly(mon) || monster_is_patrolling(mon)
        || one_chance_in(4))
    {
        return;
    }
    const int feat = grd(mon.pos());
    const int* features = guard_post_features();
    for (int i = 0; i < num_guard_posts; ++i)
    {
        if (features[i] != feat)
            continue;
        const guard_post& post = guard_posts[i];
        bool guards = false;
        // A negative branch marks a holy post. With one_in_three set, a holy monster takes it with
        // chance 3/4 × 1/3 = 1/4 per call, otherwise with chance 3/4.
        if (post.branch >= 0)
            guards = monster_is_native_to_branch(mon, post.branch);
        else
            guards = (!post.one_in_three || one_chance_in(3)) && mons_is_holy(mon);
        if (guards)
            mon.patrol_point = mon.pos();
        // A cell has one feature, so the search ends at its row even when the monster did not take
        // the post.
        return;
    }
}

// --- Rock dwellers ---------------------------------------------------------------

static bool is_rock_for_dwellers(const coord_def& c)
{
    return in_bounds(c) && is_rock_habitat_feature(grd(c));
}

// Bends the step towards rock beside the monster. Where none of the tested cells is rock, the step
// stays as it was.
static void keep_inside_rock(const monsters& mon, coord_def& step)
{
    const coord_def pos = mon.pos();
    if (step.x != 0 && step.y != 0)
    {
        // For a step of (1, -1) the tested cells are (1, 0) and (0, -1). Rock on one of them gives
        // that straight step, rock on both leaves it to a coin, and rock on neither keeps the
        // diagonal.
        const bool rock_x = is_rock_for_dwellers(pos + coord_def(step.x, 0));
        const bool rock_y = is_rock_for_dwellers(pos + coord_def(0, step.y));
        if (rock_x && !rock_y)
            step.y = 0;
        else if (rock_x && rock_y)
        {
            if (coinflip())
                step.y = 0;
            else
                step.x = 0;
        }
        else if (rock_y)
            step.x = 0;
    }
    else if (step.x == 0 && mon.target.x == pos.x)
    {
        // A step of (0, 1) looks at (-1, 1) and (1, 1). This needs the target in the monster's own
        // column, so a step whose sideways part was dropped on the way to another column is left
        // alone.
        const bool left = is_rock_for_dwellers(pos + coord_def(-1, step.y));
        const bool right = is_rock_for_dwellers(pos + coord_def(1, step.y));
        // The coin is flipped only when both sides are rock; a single rock side is taken outright.
        if (left && (!right || coinflip()))
            step.x = -1;
        else if (right)
            step.x = 1;
    }
    else if (step.y == 0 && mon.target.y == pos.y)
    {
        // The same shift for a horizontal step: (1, 0) may become (1, -1) or (1, 1).
        const bool up = is_rock_for_dwellers(pos + coord_def(step.x, -1));
        const bool down = is_rock_for_dwellers(pos + coord_def(step.x, 1));
        if (up && (!down || coinflip()))
            step.y = -1;
        else if (down)
            step.y = 1;
    }
}

// --- Making room for allies ------------------------------------------------------

static bool allies_behind(const monsters& mon, const coord_def& a, const coord_def& b,
                          const coord_def& c, const coord_def& ranged_dir)
{
    if (ally_in_cells(mon, a, b, c))
        return true;
    // Allies further back matter only if they can shoot, and only to monsters of intelligence
    // above 2 that are not of peaceful attitude.
    return monster_intelligence(mon) > 2 && !monster_peaceful_attitude(mon)
           && ranged_ally_in_direction(mon, ranged_dir.x, ranged_dir.y);
}

// Shifts a monster that is about to hit its foe, so that an ally behind it can come up as well.
// The replacement cell still touches the one the step pointed at: with the foe at (1, 0), both (1,
// -1) and (1, 1) are next to it.
static void make_room_for_allies(const monsters& mon, const good_move_table& moves, coord_def& step)
{
    const int sx = step.x;
    const int sy = step.y;
    if (sy == 0)
    {
        // With both side cells blocked the monster plugs a gap one cell wide. It moves out of it
        // only if a cell diagonally ahead is open and an ally waits behind.
        if (!moves.at(0, -1) && !moves.at(0, 1) && (moves.at(sx, -1) || moves.at(sx, 1))
            && allies_behind(mon, coord_def(-sx, -1), coord_def(-sx, 0), coord_def(-sx, 1),
                             coord_def(-sx, 0)))
        {
            if (moves.at(sx, -1))
                step.y = -1;
            // The first open side is taken outright; if the other is open too, a coin decides
            // whether it replaces the first, so each gets one half.
            if (moves.at(sx, 1) && (step.y == 0 || coinflip()))
                step.y = 1;
        }
    }
    else if (sx == 0)
    {
        if (!moves.at(-1, 0) && !moves.at(1, 0) && (moves.at(-1, sy) || moves.at(1, sy))
            && allies_behind(mon, coord_def(-1, -sy), coord_def(0, -sy), coord_def(1, -sy),
                             coord_def(0, -sy)))
        {
            if (moves.at(-1, sy))
                step.x = -1;
            if (moves.at(1, sy) && (step.x == 0 || coinflip()))
                step.x = 1;
        }
    }
    else if (!moves.at(sx, 0) && moves.at(0, sy))
    {
        // A diagonal step with one straight part blocked becomes the open part. With (1, 0)
        // blocked and (0, 1) open, (1, 1) turns into (0, 1), which still touches the foe at (1,
        // 1).
        if (allies_behind(mon, coord_def(-1, -sy), coord_def(0, -sy), coord_def(1, -sy),
                          coord_def(-sx, -sy)))
        {
            step.x = 0;
        }
    }
    else if (moves.at(sx, 0) && !moves.at(0, sy))
    {
        if (allies_behind(mon, coord_def(-sx, -1), coord_def(-sx, 0), coord_def(-sx, 1),
                          coord_def(-sx, -sy)))
        {
            step.y = 0;
        }
    }
}

// --- First sighting --------------------------------------------------------------

// A monster just come into view prefers a step that keeps it in sight of
// the player: among the nearer cells, the first good one of each column
// that the player sees is counted and may replace the step.
static void stay_in_sight(monsters& mon, const good_move_table& moves, coord_def& step)
{
    if (mon.seen_context != monstuff::just_seen_context)
        return;
    // Cleared first and put back on the paths that still need it. A nearer step into a cell the
    // player sees leaves it cleared, which ends the first sighting.
    mon.seen_context.clear();
    if (!(mon.flags & MF_IN_VIEW))
        return;
    const coord_def pos = mon.pos();
    const int d0 = grid_distance(you.pos(), pos);
    const coord_def next = pos + step;
    if (grid_distance(you.pos(), next) >= d0)
    {
        // A step that brings the monster no nearer settles nothing, so the marker is restored and
        // a later move checks again.
        mon.seen_context = monstuff::just_seen_context;
        return;
    }
    if (player_sees_cell(next))
        return;
    int count = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def c = pos + coord_def(dx, dy);
            // The monster's own cell lies at distance d0 and fails the second test, so standing
            // still cannot be drawn here.
            if (!moves.at(dx, dy) || grid_distance(you.pos(), c) >= d0 || !player_sees_cell(c))
                continue;
            // The nth candidate replaces the earlier choice with chance 1/n. With three, the first
            // survives with 1/2 × 2/3 = 1/3, so they are equally likely.
            if (one_chance_in(++count))
                step = coord_def(dx, dy);
            break;
        }
    mon.seen_context = monstuff::just_seen_context;
}

// --- The move choice -------------------------------------------------------------

static void react_to_sanctuary(monsters& mon)
{
    const coord_def pos = mon.pos();
    // Flight starts when a monster that respects the sanctuary stands in it. Once outside,
    // nonliving and berserk monsters stop at once, the others with chance 2 in 5 per call, so
    // after two calls 3/5 × 3/5 = 9/25 of them still run.
    if (cell_in_sanctuary(pos) && monster_respects_sanctuary(mon) && !monster_fleeing_sanctuary(mon))
        monster_flee_sanctuary(mon);
    else if (monster_fleeing_sanctuary(mon) && !cell_in_sanctuary(pos)
             && (mon.holiness() == MH_NONLIVING || has_enchantment(mon, ENCH_BERS)
                 || x_in_y_chance(2, 5)))
    {
        monster_stop_fleeing_sanctuary(mon);
    }
}

static coord_def move_delta(const monsters& mon)
{
    const coord_def pos = mon.pos();
    // A tunneller hunting the player heads for the player's cell whatever mon.target holds, since
    // it can dig through rock on the way.
    if (mons_type_flag(mon.type, MSF_TUNNELS) && mon.foe == MHITYOU)
        return you.pos() - pos;
    coord_def delta = mon.target - pos;
    // A squared distance of 2 is a diagonal neighbour, so adjacent targets need no search: (1, 1)
    // gives 2 and is skipped, (2, 0) gives 4 and goes on.
    if (yorel_state.arena && options.arena_force_ai && !monster_is_stationary(mon)
        && delta.x * delta.x + delta.y * delta.y > 2)
    {
        const bool shoots = monster_has_ranged_attack(mon) || monster_has_ranged_spell(mon, false, true);
        // A shooter with the target in view keeps the straight offset, as does a monster whose
        // search fails.
        if (!(shoots && monster_can_see_cell(mon, mon.target, !monster_can_smite(mon))))
        {
            monster_pathfind mp;
            if (mp.search_to(&mon, mon.target.x, mon.target.y))
                delta = mp.next_pos(pos) - pos;
        }
    }
    return delta;
}

// step refers to the shared chosen_move, so each early return leaves a finished result behind.
// Direction, flight, sanctuary and map edge are settled before any neighbouring cell is judged.
void monster_choose_move(monsters& mon)
{
    coord_def& step = chosen_move;
    const coord_def pos = mon.pos();

    maybe_take_guard_post(mon);
    // Has to run before the step is worked out, because it can start or end the flight that the
    // reversal below asks about.
    react_to_sanctuary(mon);

    const coord_def delta = move_delta(mon);
    step = coord_def(sign_of(delta.x), sign_of(delta.y));

    // Flight turns the step round, (1, 0) into (-1, 0), with two exceptions: on the way into rock
    // the target is itself the refuge, and a friendly monster whose target is the player's cell is
    // running to the player.
    if (monster_is_fleeing(mon) && mon.travel_target != TRAVEL_WALL
        && !(monster_is_friendly(mon) && mon.target == you.pos()))
    {
        step = coord_def(-step.x, -step.y);
    }

    const coord_def ahead = pos + step;
    // From outside, a step into the sanctuary is cancelled. A monster already inside may walk on
    // through it, but not step at the player there.
    if (in_bounds(ahead) && cell_in_sanctuary(ahead)
        && (!cell_in_sanctuary(pos) || ahead == you.pos()))
    {
        step = coord_def(0, 0);
    }

    // The axes are cut separately, so a monster at the edge slides along it: on the right edge (1,
    // 1) becomes (0, 1).
    if (pos.x + step.x < X_BOUND_1 || pos.x + step.x > X_BOUND_2)
        step.x = 0;
    if (pos.y + step.y < Y_BOUND_1 || pos.y + step.y > Y_BOUND_2)
        step.y = 0;
    if (step.origin())
        return;

    const int ax = std::abs(delta.x);
    const int ay = std::abs(delta.y);
    // Taking signs alone would give a diagonal until one axis is used up. An offset of (6, 2)
    // starts as (1, 1) and becomes (1, 0) half the time, which spreads the sideways part over the
    // way; equal parts stay diagonal.
    if (std::max(ax, ay) > 3)
    {
        if (ax > ay && coinflip())
            step.y = 0;
        else if (ay > ax && coinflip())
            step.x = 0;
    }

    const coord_def new_pos = pos + step;
    const good_move_table moves(mon);

    if (mons_wall_shielded(mon))
        keep_inside_rock(mon, step);

    const monsters* blocker = in_bounds(new_pos) ? monster_at(new_pos) : nullptr;
    const bool at_foe
        = new_pos == you.pos() || (blocker && mon.foe == monster_index(blocker));
    // Half the time the monster holds its place and goes for the foe, even when an ally waits.
    // Confused, netted and berserk monsters make no room at all.
    if (at_foe && monster_intelligence(mon) > 1 && !monster_is_confused(mon)
        && !monster_is_netted(mon) && !has_enchantment(mon, ENCH_BERS) && coinflip())
    {
        make_room_for_allies(mon, moves, step);
    }

    if (step.origin() || yorel_state.arena)
        return;
    stay_in_sight(mon, moves, step);
}

// --- Travel ------------------------------------------------------------------------

// The line between the cells is short and crosses nothing below can_move.
static bool passable_line(const coord_def& a, const coord_def& b, int can_move)
{
    // The distance test comes first and spares the sight check for far cells.
    return distance_squared(a, b) <= LOS_RADIUS * LOS_RADIUS && cell_sees_cell(a, b, can_move);
}

// The way-points become the monster's path, the next one last; false when
// there are none.
static bool take_waypoints(monsters& mon, const std::vector<coord_def>& waypoints)
{
    // Way-points A, B, C are stored as C, B, A, so pop_back takes off the one just reached and the
    // destination stays in front. The old path is replaced even when the new one is empty.
    mon.travel_path.assign(waypoints.rbegin(), waypoints.rend());
    return !mon.travel_path.empty();
}

static void stop_patrolling(monsters& mon)
{
    mon.patrol_point = coord_def(0, 0);
    mon.travel_target = TRAVEL_NONE;
}

// Following the path: true while no new target is needed.
static bool follow_travel_path(monsters& mon, int can_move)
{
    const coord_def pos = mon.pos();
    std::vector<coord_def>& path = mon.travel_path;
    // Calling back() needs a path that is not empty, which monster_travel_to_target checks before
    // the call.
    if (pos == path.back())
    {
        path.pop_back();
        if (path.empty())
        {
            // The destination is reached. Returning false lets the caller go on to a patrol or a
            // random target.
            mon.travel_target = TRAVEL_NONE;
            return false;
        }
        mon.target = path.back();
        return true;
    }
    if (passable_line(pos, path.back(), can_move))
        return true;

    // From the last way-point back to the first, the first one in reach.
    const size_t n = path.size();
    // Index 0 is the destination, so the search finds the longest short cut. With C, B, A stored
    // and B the first in reach, A is erased and B becomes both the back and the target.
    for (size_t k = 0; k < n; ++k)
    {
        if (!passable_line(pos, path[k], can_move))
            continue;
        mon.target = path[k];
        path.erase(path.begin() + static_cast<std::ptrdiff_t>(k) + 1, path.end());
        return true;
    }

    // No way-point is in reach, so a new way to the same destination is searched for. If that
    // fails the journey is given up.
    monster_pathfind mp;
    const coord_def last = path.front();
    if (!mp.search_to(&mon, last.x, last.y) || !take_waypoints(mon, mp.path_waypoints()))
    {
        path.clear();
        mon.travel_target = TRAVEL_NONE;
        return false;
    }
    mon.target = path.back();
    return true;
}

// A cell near the patrol point for the monster to head for; true when one
// was drawn (then it is the target).
static bool pick_patrol_cell(monsters& mon)
{
    const int intel = monster_intelligence(mon);
    const coord_def patrol = mon.patrol_point;
    if (grid_distance(mon.pos(), patrol) > 16)
        return false;
    const bool patrol_seen = monster_can_see_cell(mon, patrol, true);
    // Without intelligence a monster does not find its way back to a post it cannot see;
    // travel_on_patrol then decides what becomes of the post.
    if (intel == 0 && !patrol_seen)
        return false;

    monster_los around_patrol;
    around_patrol.attach_monster(mon);
    around_patrol.set_centre(patrol.x, patrol.y);
    // Below intelligence 2 a monster that sees its post is held within 5 cells of it. Otherwise
    // the wider field offers more cells.
    around_patrol.set_range(intel < 2 && patrol_seen ? 5 : 8);
    around_patrol.fill_sight_field();

    const bool use_own = intel > 2 || !patrol_seen;
    monster_los around_self;
    if (use_own)
    {
        around_self.attach_monster(mon);
        around_self.set_range(LOS_RADIUS);
        around_self.fill_sight_field();
    }

    int count = 0;
    for (radius_iterator ri(patrol, LOS_RADIUS, true, false); ri; ++ri)
    {
        const coord_def c = *ri;
        if (c == mon.pos() || monster_at(c)
            || !mon.can_pass_through_feat(static_cast<dungeon_feature_type>(grd(c))))
        {
            continue;
        }
        const bool in_patrol = around_patrol.sees_cell(c);
        const bool in_own = use_own && around_self.sees_cell(c);
        // With the post in view, cells seen from it will do, and above intelligence 2 also those
        // the monster sees itself. With the post out of view a cell must be seen from both places,
        // so that going there leads back towards it.
        const bool candidate = patrol_seen ? (in_patrol || (intel > 2 && in_own)) : (in_patrol && in_own);
        if (!candidate)
            continue;
        if (intel == 0 && c == patrol)
        {
            // The post itself weighs as much as three cells. After two others the count is 5 and
            // it wins with chance 3/5; one more cell then takes over with 1/6, leaving it 3/5 ×
            // 5/6 = 3/6.
            count += 3;
            if (x_in_y_chance(3, count))
                mon.target = c;
        }
        else if (one_chance_in(++count))
            mon.target = c;
    }
    return count > 0;
}

// Patrolling: true while no new target is needed.
static bool travel_on_patrol(monsters& mon)
{
    const int intel = monster_intelligence(mon);
    // Returning true without a new target keeps the old one, so such a monster idles on about half
    // of these calls.
    if (intel == 0 && coinflip())
        return true;
    if (pick_patrol_cell(mon))
        return true;
    // No cell was found and it will not search for a way. A friendly monster makes its present
    // cell the new post, any other gives up patrolling.
    if (intel == 0)
    {
        if (monster_is_friendly(mon))
        {
            mon.patrol_point = mon.pos();
            return true;
        }
        stop_patrolling(mon);
        return false;
    }
    monster_pathfind mp;
    if (!mp.search_to(&mon, mon.patrol_point.x, mon.patrol_point.y))
    {
        stop_patrolling(mon);
        return false;
    }
    // A search that succeeds without way-points needs no path, so the post itself becomes the
    // target.
    if (!take_waypoints(mon, mp.path_waypoints()))
        mon.target = mon.patrol_point;
    else
    {
        mon.travel_target = TRAVEL_PATROL;
        mon.target = mon.travel_path.back();
    }
    return true;
}

void monster_travel_to_target(monsters& mon, bool is_pacified, int can_move)
{
    // Apart from arriving or being erratic, a monster that is not pacified reconsiders on one call
    // in 20.
    const bool needs_target = mon.pos() == mon.target || monster_is_erratic(mon)
                              || (!is_pacified && one_chance_in(20));
    if (!needs_target)
        return;
    if (can_move == 0)
        can_move = monster_water_bound(mon);

    bool settled = false;
    if (!mon.travel_path.empty())
        settled = follow_travel_path(mon, can_move);
    // The stages are tried in turn. A path that has just ended still leaves the patrol point set,
    // so a guard goes back to its watch before a random target is drawn.
    if (!settled && monster_is_patrolling(mon))
        settled = travel_on_patrol(mon);
    if (!settled)
        pick_random_target(mon);
}

// --- Paths to the player ---------------------------------------------------------

// Lava and deep water in the player's sight, worked out once per position.
static void note_liquids_in_sight()
{
    // The value -1 means not yet worked out; if either is unknown both are counted afresh. The
    // result is kept on the player and shared by all monsters.
    if (you.lava_in_sight != -1 && you.water_in_sight != -1)
        return;
    you.lava_in_sight = 0;
    you.water_in_sight = 0;
    for (radius_iterator ri(you.pos(), LOS_RADIUS); ri; ++ri)
    {
        const int feat = grd(*ri);
        if (feat == DNGN_LAVA)
            you.lava_in_sight = 1;
        else if (feat == DNGN_DEEP_WATER)
            you.water_in_sight = 1;
        if (you.lava_in_sight == 1 && you.water_in_sight == 1)
            break;
    }
}

static bool liquid_blocks(const monsters& mon, int can_move)
{
    if (monster_flight_kind(mon) > 0)
        return false;
    const bool shoots = monster_has_ranged_spell(mon, true, true) || monster_has_ranged_attack(mon);
    // Put the other way round, an unfriendly monster of intelligence above 2 that can shoot is not
    // held up, since it can attack across the liquid.
    if (!(monster_intelligence(mon) <= 2 || monster_is_friendly(mon) || !shoots))
        return false;
    const int habitat = monster_habitat_kind(mon);
    const bool lava = you.lava_in_sight == 1 && habitat != HABITAT_LAVA;
    const bool water = you.water_in_sight == 1 && habitat != HABITAT_WATER
                       && habitat != HABITAT_AMPHIBIOUS_WATER && can_move != DNGN_DEEP_WATER;
    return lava || water;
}

// An old path to the player that still ends in sight of the player;
// true when the target now follows it.
static bool reuse_player_path(monsters& mon, int can_move)
{
    std::vector<coord_def>& path = mon.travel_path;
    // The front is the destination. Once it has no clear line to the player any more, the old path
    // leads to the wrong place and a new one is needed.
    if (mon.travel_target != TRAVEL_PLAYER || path.empty()
        || !passable_line(path.front(), you.pos(), can_move))
    {
        return false;
    }
    if (mon.pos() == path.back())
    {
        path.pop_back();
        if (path.empty())
            return false;
        mon.target = path.back();
        return true;
    }
    if (passable_line(mon.pos(), path.back(), can_move))
    {
        mon.target = path.back();
        return true;
    }
    return false;
}

bool plan_path_to_player(monsters& mon, int can_move, bool blocking_hint)
{
    bool blocking = blocking_hint;
    const bool adjacent = grid_distance(mon.pos(), you.pos()) <= 1;
    // A clever hostile monster with a sight attack gains nothing from walking round an obstacle it
    // can look across, so the hint is dropped for it.
    const bool gazer = blocking_hint && monster_intelligence(mon) > 2 && !monster_is_friendly(mon)
                       && monster_has_sight_attack(mon);
    if (adjacent || gazer)
        blocking = false;
    else
    {
        note_liquids_in_sight();
        if (!blocking_hint)
            blocking = liquid_blocks(mon, can_move);
    }

    // An obstacle somewhere in sight is not enough: with a clear line to the player no path is
    // planned, and control falls to the clean-up at the end.
    if (blocking && !passable_line(mon.pos(), you.pos(), can_move))
    {
        // After a failure the search is repeated on only one call in 12, which spares a costly
        // search each turn.
        if ((mon.travel_target == TRAVEL_UNREACHABLE
             || mon.travel_target == TRAVEL_KNOWN_UNREACHABLE)
            && !one_chance_in(12))
        {
            return false;
        }
        if (reuse_player_path(mon, can_move))
            return true;

        const int range = pathfind_range(mon);
        // A range of 0 or less sets no limit. Beyond a positive range the player is marked
        // unreachable without a search.
        if (range > 0 && grid_distance(mon.pos(), you.pos()) > range)
        {
            mon.travel_target = TRAVEL_UNREACHABLE;
            return false;
        }
        monster_pathfind mp;
        if (range > 0)
            mp.limit_range(range);
        if (mp.search_to(&mon, you.pos().x, you.pos().y) && take_waypoints(mon, mp.path_waypoints()))
        {
            mon.travel_target = TRAVEL_PLAYER;
            mon.target = mon.travel_path.back();
            return true;
        }
        mon.travel_path.clear();
        mark_player_unreachable(mon);
        return false;
    }

    // No detour is needed now, so an old path or unreachable mark is dropped. A patrol path is
    // kept, as it does not lead to the player.
    if (mon.travel_target != TRAVEL_NONE && mon.travel_target != TRAVEL_PATROL)
    {
        mon.travel_path.clear();
        mon.travel_target = TRAVEL_NONE;
    }
    return false;
}

// --- Paths into rock ---------------------------------------------------------------

static bool rock_for(const monsters& mon, const coord_def& c)
{
    return in_bounds(c) && grid_is_solid_at(c) && monster_habitable_grid(mon, grd(c));
}

bool plan_path_into_wall(monsters& mon)
{
    ASSERT(mons_wall_shielded(mon));
    if (mon.travel_target == TRAVEL_WALL && !mon.travel_path.empty())
    {
        // Rock can be dug away after the path was planned, so the destination is checked again
        // before the path is kept.
        if (rock_for(mon, mon.travel_path.front()))
            return true;
        mon.travel_path.clear();
        mon.travel_target = TRAVEL_NONE;
    }

    const coord_def pos = mon.pos();
    coord_def best;
    int best_dist = -1;
    bool best_toward = false;
    for (radius_iterator ri(pos, LOS_RADIUS, true, false); ri; ++ri)
    {
        const coord_def c = *ri;
        if (!rock_for(mon, c))
            continue;
        const int dist = grid_distance(c, pos);
        const bool toward = grid_distance(c, you.pos()) < dist;
        // The nearest rock wins. On a tie, a cell nearer to the monster than to the player
        // replaces one nearer to the player: at distance 2 from the monster, rock 4 cells from the
        // player beats rock 1 cell away.
        if (best_dist < 0 || dist < best_dist || (dist == best_dist && best_toward && !toward))
        {
            best = c;
            best_dist = dist;
            best_toward = toward;
        }
    }
    if (best_dist < 0)
        return false;

    // Marks of an earlier path are wiped before the search, so a search that fails leaves none
    // behind.
    for (int x = X_BOUND_1; x <= X_BOUND_2; ++x)
        for (int y = Y_BOUND_1; y <= Y_BOUND_2; ++y)
            env.remembered_map[x][y].flags &= ~MAP_WIZARD_MARK;

    monster_pathfind mp;
    if (!mp.search_to(&mon, best.x, best.y) || !take_waypoints(mon, mp.path_waypoints()))
        return false;
    for (const coord_def& c : mon.travel_path)
        env.remembered_map[c.x][c.y].flags |= MAP_WIZARD_MARK;
    // With this value monster_choose_move does not reverse the step of a fleeing monster, which
    // would otherwise run away from its own refuge.
    mon.travel_target = TRAVEL_WALL;
    mon.target = mon.travel_path.back();
    return true;
}
