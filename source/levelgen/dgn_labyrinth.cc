#include "levelgen/dgn_labyrinth.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "items/items.h"
#include "levelgen/dgn_fixups.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_population.h"
#include "levelgen/dgn_support.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/map_place.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pathfind.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10612 $");

// Walls within these squared distances of the lair become metal, then stone.
constexpr int METAL_BAND = 225;
constexpr int STONE_BAND = 1156;
// The arrival cell lies more than 28 cells from the lair.
constexpr int ARRIVAL_MIN_DISTANCE_SQ = 783;
constexpr int ARRIVAL_DRAWS = 2000;
constexpr int DEAD_END_DRAWS = 49;
constexpr int TRAIL_ATTEMPTS = 19;
constexpr int TRAIL_MIN_LENGTH = 10;
constexpr int CLEAR_WALL_DRAWS = 49;
// A translucent wall is its opaque form plus this.
constexpr int CLEAR_WALL_OFFSET = DNGN_CLEAR_ROCK_WALL - DNGN_ROCK_WALL;

grid_region labyrinth_region() { return grid_region(4, 4, 72, 62); }

static bool in_region(const coord_def& c, const grid_region& r)
{
    return c.x >= r.x && c.x < r.x + r.width && c.y >= r.y && c.y < r.y + r.height;
}

static bool is_rock_or_stone(int feat) { return feat == DNGN_ROCK_WALL || feat == DNGN_STONE_WALL; }

static uint32_t& cell_property(const coord_def& c) { return env.remembered_map[c.x][c.y].flags; }

void carve_labyrinth_maze(const coord_def& cell, const grid_region& region)
{
    // At most four steps: the lists live on the stack, as the maze recurses
    // once for every cell it carves.
    static const coord_def steps[] = {{0, -2}, {-2, 0}, {2, 0}, {0, 2}};
    coord_def candidates[4];
    int candidate_count = 0;
    for (const coord_def& s : steps)
        if (in_region(cell + s, region))
            candidates[candidate_count++] = cell + s;

    // The steps in a random order: each draw takes one of those left, and
    // the rest keep their order.
    coord_def visiting[4];
    int visiting_count = 0;
    while (candidate_count > 0)
    {
        const int k = random2(candidate_count);
        visiting[visiting_count++] = candidates[k];
        std::copy(candidates + k + 1, candidates + candidate_count, candidates + k);
        --candidate_count;
    }

    coord_def deferred[4];
    int deferred_count = 0;
    for (int i = 0; i < visiting_count; ++i)
    {
        const coord_def c = visiting[i];
        if (grd(c) != DNGN_ROCK_WALL)
            continue;
        grd(c) = DNGN_FLOOR;
        grd(coord_def((cell.x + c.x) / 2, (cell.y + c.y) / 2)) = DNGN_FLOOR;
        if (one_chance_in(5))
            deferred[deferred_count++] = c;
        else
            carve_labyrinth_maze(c, region);
    }
    for (int i = 0; i < deferred_count; ++i)
        carve_labyrinth_maze(deferred[i], region);
}

void replace_by_distance_bands(const grid_region& region, const coord_def& centre,
                               bool square_distance, int old_feature,
                               std::initializer_list<distance_band> bands)
{
    std::vector<distance_band> used;
    for (const distance_band& b : bands)
    {
        if (b.threshold == 0)
            break;
        used.push_back(b);
    }
    if (used.empty())
        return;

    for (int y = region.y; y < region.y + region.height; ++y)
        for (int x = region.x; x < region.x + region.width; ++x)
        {
            const coord_def c(x, y);
            if (grd(c) != old_feature || !map_mask_allows(c, MMT_VAULT))
                continue;
            const int dx = std::abs(x - centre.x), dy = std::abs(y - centre.y);
            const int distance = square_distance ? std::max(dx, dy) : dx * dx + dy * dy;
            for (const distance_band& b : used)
                if (distance <= b.threshold)
                {
                    grd(c) = static_cast<dungeon_feature_type>(b.feature);
                    break;
                }
        }
}

static void make_clear_wall(const coord_def& c)
{
    grd(c) = static_cast<dungeon_feature_type>(grd(c) + CLEAR_WALL_OFFSET);
    cell_property(c) |= MAP_WIZARD_MARK;
}

void spread_clear_walls(int x, int y)
{
    static const coord_def dirs[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const coord_def& d : dirs)
    {
        const coord_def n = coord_def(x, y) + d;
        if (!in_bounds(n) || (cell_property(n) & MAP_VAULT_FLAG) || !is_rock_or_stone(grd(n)))
            continue;
        make_clear_wall(n);

        bool spread = one_chance_in(3);
        if (!spread)
            for (const coord_def& e : dirs)
            {
                if (e == d)
                    continue;
                const coord_def m = n + e;
                if (in_bounds(m) && is_rock_or_stone(grd(m)))
                {
                    spread = true;
                    break;
                }
            }
        if (spread)
            spread_clear_walls(n.x, n.y);
    }
}

void scatter_clear_walls(const grid_region& region)
{
    const int first = random2(3);
    const int count = first + random2(4);
    for (int round = 0; round < count; ++round)
    {
        coord_def c;
        bool found = false;
        for (int draw = 0; draw < CLEAR_WALL_DRAWS && !found; ++draw)
        {
            c = random_point_in_region(region);
            found = in_bounds(c) && is_rock_or_stone(grd(c));
        }
        if (!found)
            return;
        if (masked_cell_within(c, 6, MMT_VAULT))
            continue;
        make_clear_wall(c);
        spread_clear_walls(c.x, c.y);
    }
}

bool is_thick_wall(const coord_def& cell)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            if (!dx && !dy)
                continue;
            const coord_def n = cell + coord_def(dx, dy);
            if (!in_bounds(n))
                return true;

            bool floor_near = false;
            for (int ex = -1; ex <= 1 && !floor_near; ++ex)
                for (int ey = -1; ey <= 1; ++ey)
                {
                    if (!ex && !ey)
                        continue;
                    const coord_def m = n + coord_def(ex, ey);
                    if (!in_bounds(m))
                        return true;
                    if (grd(m) == DNGN_FLOOR)
                    {
                        floor_near = true;
                        break;
                    }
                }
            if (!floor_near)
                return true;
        }
    return false;
}

// Digs the minotaur's lair: a "minotaur" map when one places, else the
// default lair of a patrolling minotaur on a loot pile that becomes the
// exit hatch. Gives the lair's centre.
static coord_def build_lair(int level_number, const map_def* map, vault_placement& lair_place,
                            coord_def lair)
{
    if (map && place_and_link(level_number, map, -1, false, false))
    {
        const vault_placement& placed = placed_maps.back();
        if (map->has_tag("generate_loot"))
            for (int y = placed.pos.y; y < placed.pos.y + placed.size.y; ++y)
                for (int x = placed.pos.x; x < placed.pos.x + placed.size.x; ++x)
                    if (map_bounds(x, y) && grd[x][y] == DNGN_ESCAPE_HATCH_UP)
                    {
                        place_labyrinth_treasure(coord_def(x, y));
                        break;
                    }
        lair_place.pos = placed.pos;
        lair_place.size = placed.size;
        return lair_place.pos + coord_def(lair_place.size.x / 2, lair_place.size.y / 2);
    }

    place_labyrinth_treasure(lair);
    placement_request minotaur;
    minotaur.type = MONS_MINOTAUR;
    minotaur.base_type = MONS_PROGRAM_BUG;
    minotaur.behaviour = 0; // asleep
    minotaur.pos = lair;
    minotaur.foe = NON_MONSTER;
    minotaur.flags = PLACE_PATROLLING;
    minotaur.power = you.your_level;
    minotaur.level_type = you.level_type;
    place_monster_request(minotaur);
    grd(lair) = DNGN_ESCAPE_HATCH_UP;
    return lair;
}

// A floor cell with fewer than two floor cells beside it; the first floor
// drawn when none turns up, (0, 0) when not even that.
static coord_def find_dead_end(const grid_region& region)
{
    coord_def fallback(0, 0);
    bool have_fallback = false;
    for (int draw = 0; draw < DEAD_END_DRAWS; ++draw)
    {
        const coord_def c = random_point_in_region(region);
        if (grd(c) != DNGN_FLOOR)
            continue;
        if (!have_fallback)
        {
            fallback = c;
            have_fallback = true;
        }
        int open = 0;
        for (const coord_def& d :
             {coord_def(0, -1), coord_def(1, 0), coord_def(0, 1), coord_def(-1, 0)})
            open += grd(c + d) == DNGN_FLOOR;
        if (open < 2)
            return c;
    }
    return fallback;
}

// One blood trail from a dead end toward a random cell; false when the
// path was missing or too short and nothing was drawn.
static bool draw_blood_trail(const grid_region& region)
{
    const coord_def dead_end = find_dead_end(region);
    const coord_def target = random_point_in_region(region);

    // The search is large: keep it off the stack.
    auto search = std::make_unique<monster_pathfind>();
    if (!search->search_between(dead_end, target, true))
        return false;
    // The traced cells run from the target back to the dead end; the trail
    // walks them from the dead end's neighbour outward.
    std::vector<coord_def> path = search->trace_path();
    std::reverse(path.begin(), path.end());
    if (!path.empty() && path.front() == dead_end)
        path.erase(path.begin());
    if (static_cast<int>(path.size()) < TRAIL_MIN_LENGTH)
        return false;

    cell_property(dead_end) |= MAP_BLOODY_FLAG | MAP_WIZARD_MARK;
    splash_blood_at(dead_end, MONS_HUMAN, 150, true, false);

    for (int k = 0; k < static_cast<int>(path.size()); ++k)
    {
        const coord_def& c = path[k];
        bool bloody;
        if (k < 2)
            bloody = true;
        else if (k < 12)
            bloody = coinflip();
        else
            bloody = one_chance_in(k / 4);
        if (bloody)
            cell_property(c) |= MAP_BLOODY_FLAG;
        cell_property(c) |= MAP_WIZARD_MARK;
        if (k > 9 && one_chance_in(7))
            break;
    }
    return true;
}

static void draw_blood_trails(const grid_region& region)
{
    if (one_chance_in(5))
        return;
    int trails = 1;
    trails += one_chance_in(5);
    trails += one_chance_in(7);
    int drawn = 0;
    for (int attempt = 0; attempt < TRAIL_ATTEMPTS && drawn < trails; ++attempt)
        drawn += draw_blood_trail(region);
}

// Where the player arrives: a floor cell far from the lair and away from
// placed maps; (0, 0) when none turns up.
static coord_def find_arrival_cell(const grid_region& region, const coord_def& lair)
{
    for (int draw = 0; draw < ARRIVAL_DRAWS; ++draw)
    {
        const coord_def c = random_point_in_region(region);
        if (grd(c) == DNGN_FLOOR && distance_squared(c, lair) > ARRIVAL_MIN_DISTANCE_SQ
            && !masked_cell_within(c, 6, MMT_VAULT))
        {
            return c;
        }
    }
    return coord_def(0, 0);
}

static bool labyrinth_open(int feat)
{
    return !grid_is_solid(feat) && !is_deep_liquid_feature(feat);
}

// Adds to `joined` every open cell reachable on foot from `start`.
static void flood_open_cells(const coord_def& start, FixedArray<uint8_t, GXM, GYM>& joined)
{
    std::vector<coord_def> pending{start};
    joined(start) = 1;
    while (!pending.empty())
    {
        const coord_def c = pending.back();
        pending.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const coord_def n(c.x + dx, c.y + dy);
                if (in_bounds(n) && !joined(n) && labyrinth_open(grd(n)))
                {
                    joined(n) = 1;
                    pending.push_back(n);
                }
            }
    }
}

// Digs the shortest way (fewest walls) from the joined cells to the nearest
// open cell outside them, through unmasked rock only, and joins that cell's
// zone. False when no such cell can be reached.
static bool join_nearest_zone(FixedArray<uint8_t, GXM, GYM>& joined)
{
    static const coord_def dirs[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    FixedArray<int, GXM, GYM> cost;
    FixedArray<coord_def, GXM, GYM> from;
    cost.init(INT_MAX);
    std::deque<coord_def> queue;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (joined[x][y])
            {
                cost[x][y] = 0;
                queue.emplace_back(x, y);
            }
    while (!queue.empty())
    {
        const coord_def c = queue.front();
        queue.pop_front();
        if (!joined(c) && labyrinth_open(grd(c)))
        {
            for (coord_def at = c; !joined(at); at = from(at))
                if (!labyrinth_open(grd(at)))
                    grd(at) = DNGN_FLOOR;
            flood_open_cells(c, joined);
            return true;
        }
        for (const coord_def& d : dirs)
        {
            const coord_def n = c + d;
            if (!in_bounds(n))
                continue;
            const bool open = labyrinth_open(grd(n));
            // Map cells are never dug: a map is entered through its open cells.
            if (!open && (!map_mask_allows(n, MMT_VAULT) || !in_region(n, labyrinth_region())))
                continue;
            const int step = open ? 0 : 1;
            if (cost(c) + step >= cost(n))
                continue;
            cost(n) = cost(c) + step;
            from(n) = c;
            if (step)
                queue.push_back(n);
            else
                queue.push_front(n);
        }
    }
    return false;
}

void join_labyrinth_zones(const coord_def& lair)
{
    // The way out is the lair's hatch; a lair map's centre may be a wall.
    coord_def anchor = lair;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (grd[x][y] == DNGN_ESCAPE_HATCH_UP)
                anchor = coord_def(x, y);
    if (!in_bounds(anchor) || !labyrinth_open(grd(anchor)))
        return;
    FixedArray<uint8_t, GXM, GYM> joined;
    joined.init(0);
    flood_open_cells(anchor, joined);
    while (join_nearest_zone(joined))
    {
    }
}

void labyrinth_level(int level_number)
{
    dgn_Build_Method += make_stringf(" labyrinth [%d]", level_number);
    dgn_Layout_Type = "labyrinth";

    const grid_region region = labyrinth_region();

    vault_placement lair_place;
    const map_def* map = random_map_for_tag("minotaur", false);
    if (map && resolve_and_place_map(lair_place, map, false) != -1)
        note_placed_map("level_vaults_key", lair_place);

    carve_labyrinth_maze(random_point_in_region(region), region);

    // The maze always opens cells of the start's parity, so a floor cell
    // turns up; the bound only guards against a broken carver.
    coord_def lair = random_point_in_region(region);
    for (int draw = 0; draw < GXM * GYM * 10 && grd(lair) != DNGN_FLOOR; ++draw)
        lair = random_point_in_region(region);

    lair = build_lair(level_number, map, lair_place, lair);

    place_labyrinth_maps(level_number);
    // Maps laid on the maze cut its tree: every part joins the lair's again.
    join_labyrinth_zones(lair);

    replace_by_distance_bands(
        region, lair, false, DNGN_ROCK_WALL,
        {{METAL_BAND, DNGN_METAL_WALL}, {STONE_BAND, DNGN_STONE_WALL}, {0, 0}});

    for (int x = region.x - 1; x <= region.x + region.width; ++x)
        for (int y = region.y - 1; y <= region.y + region.height; ++y)
        {
            const coord_def c(x, y);
            if (in_bounds(c) && grd(c) != DNGN_METAL_WALL && is_wall_feature(grd(c))
                && is_thick_wall(c))
            {
                grd(c) = DNGN_METAL_WALL;
            }
        }

    draw_blood_trails(region);
    scatter_clear_walls(region);

    const coord_def arrival = find_arrival_cell(region, lair);
    if (in_bounds(arrival))
        env.markers.add_marker(new map_feature_marker(arrival, DNGN_ENTER_LABYRINTH));

    link_items();
}
