// The builder's feature flood: a breadth-first search from one cell through
// passable cells that stops at the first cell holding a wanted feature (or
// once every wanted point has been reached). One template serves the level's
// feature grid and, through a grid-like view of its glyphs, a level map.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "travel/travel_pathfind.h"
#include "travel/travel_terrain.h"
#include "world/terrain.h"

// The bound test every builder flood uses: the playable area.
bool flood_bound_in_bounds(const coord_def& cell);

// A grid the flood may search: the level always is; a map's glyph grid only
// while it is no larger than the level, whose distance grid the flood uses.
template <typename fgrid> bool flood_grid_too_large(const fgrid&) { return false; }

// `fgrid` is anything read as fgrid(cell) -> feature number, where 281
// (NUM_FEATURES) stands for "no feature here"; `bound_check` is called as
// bound_check(cell) -> bool.
template <typename fgrid, typename bound_check> class flood_find : public travel_pathfind
{
public:
    flood_find(const fgrid& grid, const bound_check& bounds)
        : want_exit(false), needed_features(false), fgrd(grid), bound(bounds)
    {
    }

    // Values above 280 are ignored.
    void add_feat(int feat)
    {
        if (feat >= 0 && feat < NUM_FEATURES)
            needed_features[feat] = true;
    }

    // The first cell holding a wanted feature that the flood from start
    // reaches; x = 0 when none. The map mask is kept for the callers' sake;
    // the flood does not depend on it.
    coord_def find_first_from(const coord_def& start_cell,
                              const FixedArray<uint16_t, GXM, GYM>& mask)
    {
        mask_seen = &mask;
        set_flood_origin(start_cell);
        return pathfind(-2);
    }

    // A cell the flood still has to reach.
    void add_needed_point(const coord_def& c) { needed_points.push_back(c); }

    // The flood from start walks out of the grid (or onto a blank glyph).
    bool has_exit_from(const coord_def& start_cell)
    {
        if (flood_grid_too_large(fgrd))
            return false;
        want_exit = true;
        set_flood_origin(start_cell);
        return pathfind(-2) == coord_def(-1, -1);
    }

    // Every needed point is reached from start; true without any.
    bool points_connected(const coord_def& start_cell)
    {
        if (needed_points.empty())
            return true;
        if (flood_grid_too_large(fgrd))
            return false;
        set_flood_origin(start_cell);
        pathfind(-2);
        return needed_points.empty();
    }

    // At least one needed point is reached from start; true without any.
    bool any_point_connected(const coord_def& start_cell)
    {
        if (needed_points.empty())
            return true;
        if (flood_grid_too_large(fgrd))
            return false;
        const size_t before = needed_points.size();
        set_flood_origin(start_cell);
        pathfind(-2);
        return needed_points.size() < before;
    }

    bool path_step(const coord_def&, const coord_def& next) override
    {
        if (!bound(next))
            return step_out_of_bounds();
        // A needed cell is reached whenever a reached neighbour offers it,
        // the start and cells reached before included: each offer strikes
        // off one entry.
        if (!needed_points.empty())
        {
            const auto it = std::find(needed_points.begin(), needed_points.end(), next);
            if (it != needed_points.end())
            {
                needed_points.erase(it);
                if (needed_points.empty())
                    return true;
            }
        }

        // Squares already reached were looked at when first offered. The
        // start was not: stepped back onto from a neighbour, it counts as a
        // wanted feature like any other cell, though it is never entered
        // again.
        const bool at_start = next == start;
        if (map_bounds(next) && !at_start && distances(next) != 0)
            return false;

        const int feat = fgrd(next);
        if (feat == NUM_FEATURES)
            return step_out_of_bounds();

        if (feat >= 0 && feat < NUM_FEATURES && needed_features[feat])
        {
            frontier_square = next;
            frontier_dist = flood_distance;
            return true;
        }

        if (at_start
            || (!is_traversable(feat) && feat != DNGN_SECRET_DOOR && !is_trap_feature(feat, true)))
            return false;

        add_to_frontier(next);
        return false;
    }

protected:
    bool step_out_of_bounds()
    {
        if (!want_exit)
            return false;
        // The explore target becomes the exit marker (-1, -1); the flood
        // answers it.
        item_dist = frontier_dist = 100;
        item_square = frontier_square = coord_def(-1, -1);
        return true;
    }

    bool want_exit;
    FixedVector<bool, NUM_FEATURES> needed_features;
    std::vector<coord_def> needed_points;
    const fgrid& fgrd;
    bound_check bound;
    const FixedArray<uint16_t, GXM, GYM>* mask_seen = nullptr;
};

typedef bool (*flood_bound_fn)(const coord_def&);
typedef flood_find<feature_grid, flood_bound_fn> feature_grid_flood;
