#include "levelgen/dgn_zones.h"

#include <vector>

#include "foundation/version.h"
#include "levelgen/dgn_grid.h"
#include "travel/travel.h"
#include "travel/travel_pathfind.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10461 $");

bool zone_passable(const coord_def& c)
{
    return is_travelsafe_square(c, false, true) || grd(c) == DNGN_SECRET_DOOR;
}

bool zone_passable_unmasked(const coord_def& c)
{
    return zone_passable(c) && map_mask_allows(c, MMT_OPAQUE);
}

static bool is_branch_return(int feat)
{
    return feat >= DNGN_RETURN_FROM_ORCISH_MINES && feat <= DNGN_RETURN_FROM_SHOALS;
}

static bool is_realm_exit(int feat)
{
    return feat == DNGN_EXIT_HELL || feat == DNGN_EXIT_ABYSS || feat == DNGN_EXIT_PANDEMONIUM
           || feat == DNGN_TRANSIT_PANDEMONIUM;
}

bool is_any_exit_feature(int feat)
{
    return is_realm_exit(feat) || (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_ESCAPE_HATCH_UP)
           || is_branch_return(feat);
}

bool is_up_exit_feature(int feat)
{
    return is_realm_exit(feat)
           || (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_STONE_STAIRS_UP_III)
           || is_branch_return(feat);
}

bool is_down_exit_feature(int feat)
{
    return is_realm_exit(feat)
           || (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_STONE_STAIRS_DOWN_III);
}

bool fill_zone(const coord_def& start, int zone, zone_cell_action action, zone_cell_test passable,
               zone_cell_test target)
{
    bool found = false;
    std::vector<coord_def> current{start}, next;
    while (!current.empty())
    {
        for (const coord_def& c : current)
        {
            travel_distance_grid(c) = zone;
            if (target && target(c))
                found = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const coord_def n(c.x + dx, c.y + dy);
                    if ((!dx && !dy) || !map_bounds(n) || travel_distance_grid(n) != 0
                        || !passable(n))
                    {
                        continue;
                    }
                    travel_distance_grid(n) = zone;
                    if (action)
                        action(n);
                    next.push_back(n);
                }
        }
        current.clear();
        current.swap(next);
    }
    return found;
}

static bool up_exit_cell(const coord_def& c) { return is_up_exit_feature(grd(c)); }
static bool any_exit_cell(const coord_def& c) { return is_any_exit_feature(grd(c)); }

int fill_disconnected_zones(int x1, int y1, int x2, int y2, bool stairless_only, int fill_feature)
{
    travel_distance_grid.init(0);
    int zones = 0;
    int with_exit = 0;
    zone_cell_test target = nullptr;
    if (stairless_only)
        target = at_branch_bottom() ? up_exit_cell : any_exit_cell;

    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
        {
            const coord_def c(x, y);
            if (!map_bounds(c) || travel_distance_grid(c) != 0 || !zone_passable_unmasked(c))
                continue;
            ++zones;
            const bool found = fill_zone(c, zones, nullptr, zone_passable_unmasked, target);
            if (stairless_only && found)
            {
                ++with_exit;
                continue;
            }
            if (fill_feature == 0)
                continue;
            for (int fy = y1; fy <= y2; ++fy)
                for (int fx = x1; fx <= x2; ++fx)
                {
                    const coord_def f(fx, fy);
                    if (map_bounds(f) && travel_distance_grid(f) == zones)
                        grd(f) = static_cast<dungeon_feature_type>(fill_feature);
                }
        }
    return zones - with_exit;
}

int count_disconnected_zones(bool stairless_only)
{
    return fill_disconnected_zones(0, 0, GXM - 1, GYM - 1, stairless_only, 0);
}

int mark_zones_with_exits(FixedArray<uint8_t, GXM, GYM>& marks)
{
    marks.init(0);
    std::vector<coord_def> pending;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (is_any_exit_feature(grd[x][y]))
            {
                marks[x][y] = 1;
                pending.emplace_back(x, y);
            }
    const int exits = static_cast<int>(pending.size());
    while (!pending.empty())
    {
        const coord_def c = pending.back();
        pending.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const coord_def n(c.x + dx, c.y + dy);
                if (!map_bounds(n) || marks(n) || !zone_passable(n))
                    continue;
                marks(n) = 1;
                pending.push_back(n);
            }
    }
    return exits;
}
