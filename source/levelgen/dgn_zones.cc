/*
 * Splits the level into zones of connected passable cells and tells which of them have a way out.
 * A tally zeroes travel's distance grid, then floods from each passable cell still at 0 with the
 * next zone number, so a nonzero label means the cell is already counted. That grid is shared with
 * travel, so the labels must be used before it is written again. The exit marking works the other
 * way round, from the exits outward, into a grid of the caller's.
 */
#include "levelgen/dgn_zones.h"

#include <algorithm>
#include <vector>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "travel/travel_pathfind.h"
#include "travel/travel_terrain.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/map_mask.h"
#include "world/terrain.h"

REVISION("$Rev: 10461 $");

bool zone_passable(const coord_def& c)
{
    // A secret door counts as a passage, so it does not cut off the area behind it.
    return is_travelsafe_square(c, false, true) || grd(c) == DNGN_SECRET_DOOR;
}

bool zone_passable_unmasked(const coord_def& c)
{
    return zone_passable(c) && map_mask_allows(c, MMT_OPAQUE);
}

static bool is_realm_exit(int feat)
{
    return feat == DNGN_EXIT_HELL || feat == DNGN_EXIT_ABYSS || feat == DNGN_EXIT_PANDEMONIUM
           || feat == DNGN_TRANSIT_PANDEMONIUM;
}

bool is_any_exit_feature(int feat)
{
    return is_realm_exit(feat) || is_stair_or_hatch_feature(feat)
           || is_branch_stair_up_feature(feat);
}

bool is_up_exit_feature(int feat)
{
    // Stone stairs down do not count here. The range test relies on the three up stairs being
    // consecutive in the enum.
    return is_realm_exit(feat)
           || (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_STONE_STAIRS_UP_III)
           || is_branch_stair_up_feature(feat);
}

bool is_down_exit_feature(int feat)
{
    return is_realm_exit(feat)
           || (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_STONE_STAIRS_DOWN_III);
}

zone_flood::zone_flood(zone_cell_test passable) : test(passable) { known.init(-1); }

bool zone_flood::fill(const coord_def& start, int zone, zone_cell_test target,
                      zone_cell_action action)
{
    // The grid must be 0 wherever the flood may go, and zone must not be 0: cells would then never
    // look visited and the loop would not end. The start is labelled without a passability test or
    // a call of action.
    FixedArray<int, GXM, GYM>& grid = borrow_travel_distance_grid();
    bool found = false;
    current.assign(1, start);
    next.clear();
    while (!current.empty())
    {
        for (const coord_def& c : current)
        {
            grid(c) = zone;
            // The flood goes on after a hit, since the whole zone needs its label.
            if (target && target(c))
                found = true;
            // The neighbours column by column, as the grids are stored.
            for (int x = c.x - 1; x <= c.x + 1; ++x)
            {
                if (!map_bounds_x(x))
                    continue;
                auto& labels = grid[x];
                for (int y = c.y - 1; y <= c.y + 1; ++y)
                {
                    if (!map_bounds_y(y) || labels[y] != 0 || (x == c.x && y == c.y))
                        continue;
                    const coord_def n(x, y);
                    if (!passable(n))
                        continue;
                    // Labelled as it is queued, so a cell that borders several cells of the
                    // current round is queued once.
                    labels[y] = zone;
                    if (action)
                        action(n);
                    next.push_back(n);
                }
            }
        }
        current.clear();
        current.swap(next);
    }
    return found;
}

bool fill_zone(const coord_def& start, int zone, zone_cell_action action, zone_cell_test passable,
               zone_cell_test target)
{
    // The grid is not cleared here: labels left by earlier fills bound this one.
    zone_flood flood(passable);
    return flood.fill(start, zone, target, action);
}

static bool up_exit_cell(const coord_def& c) { return is_up_exit_feature(grd(c)); }
static bool any_exit_cell(const coord_def& c) { return is_any_exit_feature(grd(c)); }

// Filling a zone changes only cells that have joined a zone, so one flood
// (one passability answer per cell) serves the whole pass.
static zone_tally tally_zones(int x1, int y1, int x2, int y2, bool stairless_only, int fill_feature)
{
    // Only the part of the box on the map holds cells: a box reaching far
    // past it costs no more than the map.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, GXM - 1);
    y2 = std::min(y2, GYM - 1);
    // The grid is travel's; borrowed only between its searches.
    ASSERT(!travel_search_running());
    borrow_travel_distance_grid().init(0);
    zone_tally tally;
    zone_cell_test target = nullptr;
    // At a branch bottom, a zone whose only exits are stone stairs down counts as stairless.
    if (stairless_only)
        target = at_branch_bottom() ? up_exit_cell : any_exit_cell;

    zone_flood flood(zone_passable_unmasked);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
        {
            const coord_def c(x, y);
            if (travel_distance_grid(c) != 0 || !flood.passable(c))
                continue;
            // With stairless_only, three zones of which one has an exit give zones 3 and stairless
            // 2; without it both are 3.
            const int zone = ++tally.zones;
            const bool has_exit = flood.fill(c, zone, target);
            if (stairless_only && has_exit)
                continue;
            ++tally.stairless;
            if (fill_feature == 0)
                continue;
            // The flood may run past the box, but only cells within it are changed. They keep
            // their label, so the scan does not take them up again.
            for (int fy = y1; fy <= y2; ++fy)
                for (int fx = x1; fx <= x2; ++fx)
                {
                    const coord_def f(fx, fy);
                    if (travel_distance_grid(f) == zone)
                        grd(f) = static_cast<dungeon_feature_type>(fill_feature);
                }
        }
    return tally;
}

int fill_disconnected_zones(int x1, int y1, int x2, int y2, bool stairless_only, int fill_feature)
{
    return tally_zones(x1, y1, x2, y2, stairless_only, fill_feature).stairless;
}

int count_disconnected_zones(bool stairless_only)
{
    return tally_zones(0, 0, GXM - 1, GYM - 1, stairless_only, 0).stairless;
}

zone_tally tally_disconnected_zones() { return tally_zones(0, 0, GXM - 1, GYM - 1, true, 0); }

int mark_zones_with_exits(FixedArray<uint8_t, GXM, GYM>& marks)
{
    marks.init(0);
    std::vector<coord_def> pending;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (is_any_exit_feature(grd[x][y]))
            {
                // Exits are marked without a passability test, and all of them are starting points
                // of one joint flood.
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
                // The map mask is not asked here, unlike in the zone tally.
                if (!map_bounds(n) || marks(n) || !zone_passable(n))
                    continue;
                marks(n) = 1;
                pending.push_back(n);
            }
    }
    // Counts exit cells, not zones; 0 means nothing was marked.
    return exits;
}
