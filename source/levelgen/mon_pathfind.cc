/*
 * Finds a path over the level with a best-first search that keeps open cells in buckets indexed by
 * cost so far plus grid distance still to go. search_to and search_between set the ends and
 * options, then run_search alternates between expanding the current cell and taking the next from
 * the lowest filled bucket. Each cell reached stores the direction back towards start; next_pos,
 * trace_path and path_waypoints follow these directions from target, so they need a search that
 * succeeded. The buckets are not emptied between runs, so one object serves one search.
 */
#include "levelgen/mon_pathfind.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_place.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/env.h"
#include "world/rays.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10519 $");

// A cost no reached cell has.
static const int UNREACHED = 30000;
static const int NUM_BUCKETS = GXM * GYM;

// The eight directions, north first and clockwise; the even ones are
// orthogonal, and i + 4 (mod 8) is the reverse of i.
static const coord_def path_compass[8] = {coord_def(0, -1), coord_def(1, -1), coord_def(1, 0),
                                          coord_def(1, 1),  coord_def(0, 1),  coord_def(-1, 1),
                                          coord_def(-1, 0), coord_def(-1, -1)};

monster_pathfind::monster_pathfind()
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            dist[x][y] = 0;
            prev[x][y] = 0;
        }
}

monster_pathfind::~monster_pathfind() = default;

void monster_pathfind::limit_range(int r)
{
    if (r >= 0)
        range = r;
}

bool monster_pathfind::search_to(const monsters* mon, int x, int y, bool diagonals, bool msg,
                                 bool unmapped)
{
    mons = mon;
    // The ends are swapped here: the flood starts at the destination, and target is the monster's
    // own cell. The destination is therefore not tested by cell_passable, while the monster's cell
    // must pass it for the search to succeed.
    start = pos = coord_def(x, y);
    target = mon->pos();
    allow_diagonals = diagonals;
    traverse_unmapped = unmapped;
    if (start == target)
    {
        if (msg)
            mpr("The monster is already there!");
        return true;
    }
    return run_search(msg);
}

bool monster_pathfind::search_between(const coord_def& source, const coord_def& dest,
                                      bool diagonals, bool msg)
{
    // On a fresh object mons stays null, so each step costs 1 and passability is the plain terrain
    // test. The stored directions lead from dest back to source.
    start = pos = source;
    target = dest;
    allow_diagonals = diagonals;
    if (start == target)
        return true;
    return run_search(msg);
}

bool monster_pathfind::run_search(bool msg)
{
    // A cell off the map (a position not set, a player who is not on the
    // level, as in the arena) has no path to or from it, and its distance
    // would lie outside the grid.
    const bool on_map = map_bounds(pos) && map_bounds(target);
    if (on_map)
    {
        // No path can be shorter than the grid distance, so this is the first bucket worth looking
        // in. max_length grows as cells are queued.
        min_length = max_length = grid_distance(pos, target);
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                dist[x][y] = UNREACHED;
        dist[pos.x][pos.y] = 0;
    }

    while (on_map)
    {
        if (expand_current())
            return true;
        if (!next_from_buckets())
            break;
    }

    if (msg)
        mpr_printf("Couldn't find a path from (%d,%d) to (%d,%d).", target.x, target.y, start.x,
                   start.y);
    return false;
}

bool monster_pathfind::expand_current()
{
    // Diagonals first, so that among equal paths the orthogonal steps, added
    // last, are taken first.
    static const int order[8] = {1, 3, 5, 7, 0, 2, 4, 6};
    for (int i = allow_diagonals ? 0 : 4; i < 8; ++i)
    {
        const int dir = order[i];
        const coord_def npos = pos + path_compass[dir];
        if (!in_bounds(npos) || !cell_passable(npos)
            || (range > 0 && distance_estimate(npos) > range))
        {
            continue;
        }

        // The cell the flood enters is the one charged, so the walker's own cell counts and the
        // destination's does not, apart from shallow water, which counts from either side.
        const int d = dist[pos.x][pos.y] + step_cost(npos);
        const int old = dist[npos.x][npos.y];
        if (d >= old)
            continue;

        // total is a bucket index, so it is checked before any cell is queued. A cell reached at
        // cost 5 with 4 still to go belongs in bucket 9; if it was first reached at cost 6, it
        // moves there from bucket 10.
        const int total = d + distance_estimate(npos);
        if (total >= NUM_BUCKETS)
            continue; // longer than any path over the level can be
        if (old == UNREACHED)
        {
            add_to_bucket(total, npos);
            max_length = std::max(max_length, total);
        }
        else
            move_to_bucket(old + distance_estimate(npos), total, npos);

        dist[npos.x][npos.y] = d;
        prev[npos.x][npos.y] = (dir + 4) % 8;

        if (npos == target)
            return true;
    }
    return false;
}

void monster_pathfind::add_to_bucket(int bucket, const coord_def& cell)
{
    buckets[bucket].push_back(cell);
}

void monster_pathfind::move_to_bucket(int from, int to, const coord_def& cell)
{
    std::vector<coord_def>& old = buckets[from];
    // The estimate of a cell is fixed for the whole search, so its old cost gives the bucket it
    // was put in. A cell already taken out of there is not found and is simply queued again.
    const auto it = std::find(old.begin(), old.end(), cell);
    if (it != old.end())
        old.erase(it);
    add_to_bucket(to, cell);
    max_length = std::max(max_length, to);
}

bool monster_pathfind::next_from_buckets()
{
    // The scan can resume at the last filled bucket because a step costs at least 1 and shortens
    // the estimate by at most 1, so a new total is never below the current one.
    for (int i = min_length; i <= max_length && i < NUM_BUCKETS; ++i)
        if (!buckets[i].empty())
        {
            min_length = i;
            pos = buckets[i].back();
            buckets[i].pop_back();
            return true;
        }
    return false;
}

int monster_pathfind::distance_estimate(const coord_def& cell) const
{
    return grid_distance(cell, target);
}

int monster_pathfind::walker_type() const
{
    return monster_is_zombified(*mons) ? monster_base_type(*mons) : mons->type;
}

int monster_pathfind::step_cost(const coord_def& npos) const
{
    return mons ? monster_step_cost(npos) : 1;
}

int monster_pathfind::monster_step_cost(const coord_def& npos) const
{
    ASSERT(grid_distance(pos, npos) <= 1); // grid_distance(pos, npos) <= 1

    const int feat = grd(npos);
    if (grid_is_shut_door(feat))
        return 2;

    const int type = walker_type();
    const bool airborne = mons_type_flight_kind(type) != 0;
    // Shallow water on either side of the step makes it cost 2. This returns before the trap test,
    // so a trap in such a cell adds nothing.
    if (!airborne && !mons_type_amphibious(type)
        && (grd(pos) == DNGN_SHALLOW_WATER || feat == DNGN_SHALLOW_WATER))
    {
        return 2;
    }

    if (const trap_record* trap = trap_on_square(npos))
    {
        // Only a trap the monster knows of raises the cost; an unknown one counts as open floor,
        // so the path may lead over it.
        const bool known = trap->is_known(mons);
        if (trap->type == TRAP_ALARM || trap->type == TRAP_ZOT)
            return known && monster_is_friendly(*mons) ? 3 : 1;
        return known && !airborne ? 2 : 1;
    }
    return 1;
}

bool monster_pathfind::monster_can_enter(const coord_def& cell) const
{
    const int type = walker_type();
    const int feat = grd(cell);
    const bool door = grid_is_shut_door(feat);

    // Doors are walls to the habitat test; a walker of the floor that can
    // open them goes through (the door rules below decide).
    const bool floor_walker = habitat_feature_primary(type) == DNGN_FLOOR
                              || habitat_feature_secondary(type) == DNGN_FLOOR;
    if (!(door && floor_walker) && !class_habitable_grid(type, feat, -1, false))
        return false;

    if (door)
    {
        // Opening a door takes an item use of at least 2. For a zombified monster the figure is
        // that of its base type.
        const int item_use =
            monster_is_zombified(*mons) ? mons_type_item_use(type) : monster_item_use(*mons);
        if (item_use < 2)
            return false;
    }

    // A friendly monster takes a secret door only if its intelligence is above 2 and it is native
    // to the current branch.
    if (feat == DNGN_SECRET_DOOR && monster_is_friendly(*mons)
        && (monster_intelligence(*mons) <= 2 || !monster_is_native_to_branch(*mons, you.branch)))
    {
        return false;
    }

    if (const trap_record* trap = trap_on_square(cell))
    {
        if (trap->type == TRAP_ZOT && monster_is_friendly(*mons) && trap->is_known(mons))
            return false;
        if (!can_place_on_trap(type, trap->type))
            return false;
    }
    return true;
}

bool monster_pathfind::cell_passable(const coord_def& cell) const
{
    const int feat = grd(cell);
    if (traverse_unmapped && feat == DNGN_UNSEEN)
        return true;
    if (mons)
        return monster_can_enter(cell);
    return !grid_is_solid(feat) && !is_deep_liquid_feature(feat);
}

coord_def monster_pathfind::next_pos(const coord_def& cell) const
{
    return cell + path_compass[prev[cell.x][cell.y]];
}

std::vector<coord_def> monster_pathfind::trace_path()
{
    std::vector<coord_def> path;
    coord_def cell = target;
    path.push_back(cell);
    // A path never holds more cells than the level.
    for (int steps = 0; cell != start && steps < NUM_BUCKETS; ++steps)
    {
        cell = next_pos(cell);
        ASSERT(in_bounds(cell)); // in_bounds(pos)
        path.push_back(cell);
    }
    ASSERT(cell == start); // pos == start
    return path;
}

std::vector<coord_def> monster_pathfind::path_waypoints()
{
    std::vector<coord_def> waypoints;
    const std::vector<coord_def> path = trace_path();
    if (path.empty())
        return waypoints;

    const int bound = mons && monster_is_amphibious(*mons) ? DNGN_DEEP_WATER : DNGN_SHALLOW_WATER;
    coord_def at = path[0];
    // A way-point is the last cell still in sight of the one before. If path[3] is the first cell
    // hidden from path[0], path[2] is stored and sight is measured from there on.
    for (size_t i = 1; i < path.size(); ++i)
        if (!cell_sees_cell(at, path[i], bound))
        {
            at = path[i - 1];
            waypoints.push_back(at);
        }
    // False only for a path of a single cell, which has no way-points.
    if (path.back() != at)
        waypoints.push_back(path.back());
    return waypoints;
}

int pathfind_range(const monsters& mon)
{
    static const int by_intelligence[] = {2, 4, 5, 8};
    const int intel = monster_intelligence(mon);
    // Returns before the bonuses, which would turn 0, no limit, into a limit of 3 or 1.
    if (intel < 0 || intel > 3)
        return 0;
    int range = by_intelligence[intel];
    if (monster_is_native_to_branch(mon, you.branch))
        range += 3;
    else if (mons_type_flag(mon.type, MSF_SMELLS_BLOOD))
        range += 1;
    return range;
}
