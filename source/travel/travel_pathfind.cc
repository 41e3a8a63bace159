// The travel pathfinder.
#include "travel/travel_pathfind.h"

#include <typeinfo>
#include <utility>

#include "config/options.h"
#include "dungeon_rules/cloud_effects.h"
#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/autopickup.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/run_state.h"
#include "travel/explore.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "travel/travel_exclude.h"
#include "travel/travel_terrain.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"
#include "world/travel_terrain_table.h"

REVISION("$Rev: 10590 $");

static FixedArray<int, GXM, GYM> distance_grid(0);
const FixedArray<int, GXM, GYM>& travel_distance_grid = distance_grid;

FixedArray<int, GXM, GYM>& borrow_travel_distance_grid() { return distance_grid; }

// The two frontier lists, used in turn as the current and the next one.
// Shared by every search, so only one search may run at a time.
static FixedVector<coord_def, TRAVEL_FRONTIER_SIZE> frontiers[2];
// Squares found to be plain obstacles (neither safe nor hazards), by the
// search that found them: a square is one of the running search's when its
// mark is at least search_mark, so starting a search costs no clearing. A
// square is tested when the flood first offers it, and offered again from
// another neighbour it is not tested again; whether a square is one does
// not change within a search. The border's marks are BORDER_MARK, an
// obstacle to every search.
static FixedArray<uint16_t, GXM, GYM> obstacle_marks(0);
static uint16_t search_mark = 0;
constexpr uint16_t BORDER_MARK = 0xffff;
// Of the real features, those a flood takes for rock on sight and those
// travel crosses (travel_pathfind::mark_rock_obstacles), for the running
// search.
static bool rock_feature[NUM_REAL_FEATURES];
static bool crossed_feature[NUM_REAL_FEATURES];
static bool search_running = false;

bool travel_search_running() { return search_running; }

namespace
{
// Marks the shared buffers in use for the length of one search.
struct search_guard
{
    search_guard()
    {
        ASSERT(!search_running);
        search_running = true;
    }
    ~search_guard() { search_running = false; }
    search_guard(const search_guard&) = delete;
    search_guard& operator=(const search_guard&) = delete;
};
} // namespace

// Neighbours in the order a square offers them: north, east, south, west,
// then the diagonals clockwise from north-east. Of two equally near finds
// the one offered first wins.
static const coord_def flood_order[8] = {{0, -1}, {1, 0}, {0, 1},  {-1, 0},
                                         {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

travel_pathfind::travel_pathfind() : distances(distance_grid) {}

travel_pathfind::~travel_pathfind() = default;

void travel_pathfind::set_flood_origin(const coord_def& seed, bool double_fl)
{
    flood_only = true;
    start = seed;
    dest = coord_def(0, 0);
    double_flood = double_fl;
}

void travel_pathfind::set_endpoints(const coord_def& player_square, const coord_def& target)
{
    start = target;
    dest = player_square;
    flood_only = false;
    double_flood = false;
}

void travel_pathfind::set_features(std::vector<coord_def>* list)
{
    features = list;
    if (list)
    {
        double_flood = true;
        features_wanted = true;
    }
}

void travel_pathfind::add_to_frontier(const coord_def& c)
{
    // The seed keeps its distance 0.
    if (distances(c) != 0 || is_start(c))
        return;
    frontiers[!frontier_index][next_count++] = c;
    distance_grid(c) = flood_distance;
}

coord_def travel_pathfind::explore_target() const
{
    if (frontier_dist != TRAVEL_DIST_UNFOUND
        && (item_dist == TRAVEL_DIST_UNFOUND || frontier_dist < item_dist))
    {
        return frontier_square;
    }
    if (frontier_dist == TRAVEL_DIST_UNFOUND && item_dist == TRAVEL_DIST_UNFOUND)
        return coord_def(0, 0);
    return item_square;
}

coord_def travel_pathfind::pathfind(int run_mode)
{
    const search_guard guard;

    mode = run_mode == RMODE_INTERLEVEL ? RMODE_TRAVEL : run_mode;
    set_travel_terrain_for_player(true);
    seek_items = mode == RMODE_EXPLORE_GREEDY && can_autopickup();
    if (!stash_level && (features_wanted || seek_items))
        stash_level = std::as_const(stash_tracker).find_current_level();

    next_move = frontier_square = item_square = coord_def(0, 0);
    frontier_dist = item_dist = TRAVEL_DIST_UNFOUND;
    // Once the target cutoff_dist names is found and the flood has passed
    // it, the other can no longer win. The unexplored edge's distance
    // carries the greed: with a greed of 0 or more an edge found after the
    // items is never nearer than they are, but with a negative greed it
    // may be, so there only the edge's own distance may end the search.
    cutoff_dist = options.explore_item_greed == 0 ? &item_dist : &frontier_dist;

    if (!flood_only)
    {
        if (!is_travelsafe_square(start) && !is_trap_feature(grd(start)))
            return coord_def(0, 0);
        if (start == dest)
            return start;
    }

    frontier_count = 1;
    next_count = 0;
    flood_distance = 1;
    frontier_index = 0;
    frontiers[0][0] = start;
    second_flood = false;
    // Clearing the grid whole costs less than listing the squares each
    // flood reaches to clear only those: a few microseconds, against a
    // store for every square of every flood.
    distance_grid.init(0);
    // The squares off bounds and the seed are never entered: marked as
    // obstacles, path_flood refuses them with the others. path_step asks
    // for bounds and the destination before it reads the mark.
    mark_rock_obstacles();
    if (map_bounds(start) && obstacle_marks(start) != BORDER_MARK)
        obstacle_marks(start) = search_mark;
    // An explore flood looks at every neighbour, reached or not, for the
    // edge of the unknown.
    plain_steps = typeid(*this) == typeid(travel_pathfind)
                  && !(flood_only && (mode == RMODE_EXPLORE || mode == RMODE_EXPLORE_GREEDY));

    while (frontier_count > 0)
    {
        for (int i = 0; i < frontier_count; ++i)
            if (path_flood(frontiers[frontier_index][i]))
                return mode == RMODE_TRAVEL ? next_move : explore_target();

        if (next_count == 0)
        {
            const bool exploring = mode == RMODE_EXPLORE || mode == RMODE_EXPLORE_GREEDY;
            if (exploring && double_flood && !second_flood && !features && !features_wanted
                && (frontier_dist != TRAVEL_DIST_UNFOUND || item_dist != TRAVEL_DIST_UNFOUND))
            {
                return explore_target();
            }
            if (double_flood && !second_flood && !hazard_squares.empty())
            {
                for (const coord_def& c : hazard_squares)
                    frontiers[!frontier_index][next_count++] = c;
                second_flood = true;
            }
        }

        ++flood_distance;
        frontier_count = next_count;
        next_count = 0;
        frontier_index = !frontier_index;
    }

    if (features && flood_only)
        mark_exclusions_unreached();

    return mode == RMODE_TRAVEL ? next_move : explore_target();
}

// Most squares a flood meets that travel may not cross are rock: a feature
// travel may not cross that is no trap, water or lava, with no monster on
// it, on a level without exclusions, and remembered as it is or not at
// all. enter_square would find each an obstacle after asking twice for a
// monster there; it marks each by this shorter test instead. Beside it,
// the squares the safety test passes by its shortest way (remembered as
// they are, no monster on them, a feature travel crosses) it takes without
// asking that test. Nothing of this changes while the flood runs.
//
// Only the squares the flood reaches are looked at, as it reaches them:
// starting a search takes a new mark for its obstacles, so a short flood
// costs little however large the level.
void travel_pathfind::mark_rock_obstacles()
{
    if (search_mark == 0 || search_mark == BORDER_MARK - 1)
    {
        // The first search, or the marks have run out: every square's mark
        // older than the next.
        obstacle_marks.init(0);
        for (int x = 0; x < GXM; ++x)
            obstacle_marks[x][0] = obstacle_marks[x][GYM - 1] = BORDER_MARK;
        for (int y = 0; y < GYM; ++y)
            obstacle_marks[0][y] = obstacle_marks[GXM - 1][y] = BORDER_MARK;
        search_mark = 0;
    }
    ++search_mark;
    safe_marks = travel_exclusions.empty();
    if (!safe_marks)
        return;
    for (int feat = 0; feat < NUM_REAL_FEATURES; ++feat)
    {
        crossed_feature[feat] = travel_terrain[feat] == TRAVEL_TRAVERSABLE;
        rock_feature[feat] = !crossed_feature[feat] && !is_trap_feature(feat)
                             && !is_water_feature(feat) && feat != DNGN_LAVA;
    }
}

void travel_pathfind::mark_exclusions_unreached()
{
    for (const travel_exclusion& ex : travel_exclusions)
    {
        add_feature_once(ex.pos);
        for (int x = ex.pos.x - ex.radius; x <= ex.pos.x + ex.radius; ++x)
            for (int y = ex.pos.y - ex.radius; y <= ex.pos.y + ex.radius; ++y)
            {
                const coord_def c(x, y);
                if (!map_bounds(c) || !is_cell_remembered(c) || distances(c) != 0)
                    continue;
                if (is_exclude_root(c))
                {
                                    distance_grid(c) = TRAVEL_EXCLUSION_CENTRE;
                }
                else if (is_excluded(c))
                {
                                    distance_grid(c) = TRAVEL_EXCLUDED;
                }
            }
    }
}

void travel_pathfind::add_feature_once(const coord_def& c)
{
    for (const coord_def& f : *features)
        if (f == c)
            return;
    features->push_back(c);
}

// Defined ahead of path_flood, which calls it for most squares it offers,
// so the short tests run there in place.
[[gnu::always_inline]] inline void travel_pathfind::enter_square(const coord_def& to)
{
    bool plainly_safe = false;
    if (safe_marks)
    {
        const int feat = grd(to);
        if (feat >= 0 && feat < NUM_REAL_FEATURES && mgrd(to) == NON_MONSTER)
        {
            const remembered_cell& memory = env.remembered_map(to);
            const bool as_remembered = memory.object == feat;
            if (rock_feature[feat] && (as_remembered || !memory.known()))
            {
                obstacle_marks(to) = search_mark;
                return;
            }
            plainly_safe =
                !second_flood && crossed_feature[feat] && as_remembered && memory.known();
            if (plainly_safe && !features)
            {
                // All admit_square would do with it.
                frontiers[!frontier_index][next_count++] = to;
                distance_grid(to) = flood_distance;
                return;
            }
        }
    }
    admit_square(to, plainly_safe);
}

bool travel_pathfind::path_flood(const coord_def& c)
{
    if (!plain_steps || !in_bounds(c))
    {
        if (examine_point(c))
            return false;
        for (const coord_def& step : flood_order)
            if (path_step(c, c + step))
                return true;
        return false;
    }

    // Only slow squares wait, and only greedy explore looks for items.
    const int feat = grd(c);
    if ((seek_items || feat == DNGN_SHALLOW_WATER || feat == DNGN_CLOSED_DOOR
         || is_trap_feature(feat))
        && travel_pathfind::examine_point(c))
    {
        return false;
    }
    // Most neighbours offered are reached already or known obstacles, which
    // path_step refuses unless they are the destination. The neighbours
    // still open are gathered without a branch, one bit each in the order
    // of flood_order, and only those are stepped to; whether one is open
    // does not change while its fellows are stepped to. The neighbours of a
    // square in bounds lie on the map.
    const int y = c.y;
    const int* const dw = &distances[c.x - 1][0];
    const int* const dm = &distances[c.x][0];
    const int* const de = &distances[c.x + 1][0];
    const uint16_t* const ow = &obstacle_marks[c.x - 1][0];
    const uint16_t* const om = &obstacle_marks[c.x][0];
    const uint16_t* const oe = &obstacle_marks[c.x + 1][0];
    const uint16_t mark = search_mark;
    const auto free = [mark](int d, uint16_t o)
    { return static_cast<unsigned>((d == 0) & (o < mark)); };
    // In the order of flood_order: N, E, S, W, NE, SE, SW, NW.
    unsigned open = free(dm[y - 1], om[y - 1]) | free(de[y], oe[y]) << 1
                    | free(dm[y + 1], om[y + 1]) << 2 | free(dw[y], ow[y]) << 3
                    | free(de[y - 1], oe[y - 1]) << 4 | free(de[y + 1], oe[y + 1]) << 5
                    | free(dw[y + 1], ow[y + 1]) << 6 | free(dw[y - 1], ow[y - 1]) << 7;
    const coord_def to_dest = dest - c;
    if (to_dest.x >= -1 && to_dest.x <= 1 && to_dest.y >= -1 && to_dest.y <= 1 && in_bounds(dest))
        for (int k = 0; k < 8; ++k)
            if (flood_order[k] == to_dest)
                open |= 1u << k;
    while (open)
    {
        const int k = __builtin_ctz(open);
        open &= open - 1;
        const coord_def to = c + flood_order[k];
        if (to == dest)
        {
            if (!travel_arrival_refused(c))
                next_move = c;
            return true;
        }
        enter_square(to);
    }
    return false;
}

bool travel_pathfind::examine_point(const coord_def& c)
{
    const int feat = grd(c);
    int cost = 1;
    if (feat == DNGN_SHALLOW_WATER || feat == DNGN_CLOSED_DOOR)
        cost = 2;
    else if (is_trap_feature(feat))
        cost = 3;
    // A slow square waits in the frontier until the flood has advanced its
    // extra cost. Second-flood distances are negative, so nothing waits.
    if (cost > 1 && flood_distance - cost < distances(c))
    {
        frontiers[!frontier_index][next_count++] = c;
        return true;
    }

    if (seek_items && item_dist == TRAVEL_DIST_UNFOUND && greedy_explore_wants(stash_level, c)
        && is_travelsafe_square(c, second_flood))
    {
        item_square = c;
        item_dist = flood_distance;
    }
    return false;
}

bool travel_pathfind::travel_arrival_refused(const coord_def& from) const
{
    const monsters* mon = monster_at(from);
    if (mon && you.can_see(mon) && mons_type_flag(mon->type, MSF_INERT))
        return true;
    if (is_trap_feature(grd(from)) && !trap_crossing_allowed(from))
        return true;
    const cloud_type cloud = cloud_type_at(from);
    return cloud != CLOUD_NONE && is_damaging_cloud(cloud, true);
}

bool travel_pathfind::path_step(const coord_def& from, const coord_def& to)
{
    if (!in_bounds(to))
        return false;

    if (flood_only && (mode == RMODE_EXPLORE || mode == RMODE_EXPLORE_GREEDY))
    {
        if (!cell_seen(to))
        {
            if (!seek_items)
            {
                // Plain explore takes the first edge of the unknown found.
                frontier_square = from;
                frontier_dist = flood_distance;
                return true;
            }
            if (frontier_dist == TRAVEL_DIST_UNFOUND)
            {
                frontier_square = from;
                frontier_dist = flood_distance + options.explore_item_greed;
            }
        }
        if (seek_items && !second_flood && *cutoff_dist != TRAVEL_DIST_UNFOUND
            && *cutoff_dist < flood_distance)
        {
            // The other target can no longer win: give it up, unless it
            // was found already (with a negative greed the edge passes its
            // own distance as it is found), when the two are compared.
            int& other = cutoff_dist == &item_dist ? frontier_dist : item_dist;
            if (other == TRAVEL_DIST_UNFOUND)
                other = TRAVEL_DIST_GIVEN_UP;
        }
        if (frontier_dist != TRAVEL_DIST_UNFOUND && item_dist != TRAVEL_DIST_UNFOUND)
            return true;
    }

    if (to == dest)
    {
        // The flood has reached the player; `from` is the step, unless the
        // player may not take it this turn.
        if (!travel_arrival_refused(from))
            next_move = from;
        return true;
    }

    // A square already reached answers false whatever it holds; asking this
    // first spares the safety test for all but a square's first offer.
    if (distances(to) != 0 || is_start(to) || obstacle_marks(to) >= search_mark)
        return false;

    enter_square(to);
    return false;
}

void travel_pathfind::admit_square(const coord_def& to, bool plainly_safe)
{
    if (plainly_safe || is_travelsafe_square(to, second_flood))
    {
        frontiers[!frontier_index][next_count++] = to;
        distance_grid(to) = flood_distance;
        if (second_flood)
        {
            distance_grid(to) = -flood_distance;
            if (is_exclude_root(to))
                distance_grid(to) = TRAVEL_EXCLUSION_CENTRE;
            else if (is_excluded(to))
                distance_grid(to) = TRAVEL_EXCLUDED;
        }
        if (features)
        {
            const int feat = grd(to);
            const bool plain = feat == DNGN_FLOOR || is_water_feature(feat) || feat == DNGN_LAVA;
            if (!second_flood
                && (!plain || waypoint_at(to)
                    || (stash_level && stash_level->find_stash(to.x, to.y)
                        && stash_level->find_stash(to.x, to.y)->tracked)))
            {
                features->push_back(to);
            }
            if (is_exclude_root(to))
                features->push_back(to);
        }
        return;
    }

    if (square_is_hazard(to))
    {
        if (features && (is_trap_feature(grd(to)) || is_exclude_root(to)))
            features->push_back(to);
        if (double_flood)
            hazard_squares.push_back(to);
        distance_grid(to) = is_exclude_root(to) ? TRAVEL_EXCLUSION_CENTRE
                        : is_excluded(to)   ? TRAVEL_EXCLUDED
                                            : TRAVEL_HAZARD;
        return;
    }

    obstacle_marks(to) = search_mark;
}
