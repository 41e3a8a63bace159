#include "travel/travel_pathfind.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "travel/travel.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

FixedArray<int, GXM, GYM> travel_distance_grid(0);

// The eight neighbours, clockwise from north: the order the flood examines
// them in, which decides which of two equally near finds comes first.
static const coord_def flood_compass[8] = {coord_def(0, -1), coord_def(1, -1), coord_def(1, 0),
                                           coord_def(1, 1),  coord_def(0, 1),  coord_def(-1, 1),
                                           coord_def(-1, 0), coord_def(-1, -1)};

travel_pathfind::travel_pathfind() : reached_cells(false) {}

travel_pathfind::~travel_pathfind() = default;

void travel_pathfind::set_flood_origin(const coord_def& cell, bool double_flag)
{
    start = cell;
    double_flood = double_flag;
}

bool travel_pathfind::reached(const coord_def& cell) const
{
    return map_bounds(cell) && reached_cells(cell);
}

void travel_pathfind::add_to_frontier(const coord_def& cell)
{
    if (!map_bounds(cell) || reached_cells(cell))
        return;
    reached_cells(cell) = true;
    next_ring.push_back(cell);
}

void travel_pathfind::set_endpoints(const coord_def& from, const coord_def& dest)
{
    route_start = from;
    route_dest = dest;
}

coord_def travel_pathfind::pathfind(int mode)
{
    run_mode = mode;
    if (mode == -1)
    {
        // The flood runs from the destination, so the cell from which it
        // first reaches the start lies on a shortest way.
        if (!in_bounds(route_start) || !in_bounds(route_dest) || route_start == route_dest)
            return coord_def(0, 0);
        start = route_dest;
    }

    reached_cells.init(false);
    current_ring.clear();
    next_ring.clear();
    traveled_distance = 0;
    found_place = coord_def(0, 0);
    found_distance = 0;
    greedy_place = coord_def(0, 0);
    greedy_distance = 0;

    if (!map_bounds(start))
        return found_place;
    reached_cells(start) = true;
    current_ring.push_back(start);

    while (!current_ring.empty())
    {
        ++traveled_distance;
        for (const coord_def& cell : current_ring)
            if (examine_point(cell))
                return found_place;
        current_ring.swap(next_ring);
        next_ring.clear();
    }
    return found_place;
}

bool travel_pathfind::examine_point(const coord_def& cell)
{
    for (const coord_def& step : flood_compass)
    {
        const coord_def next = cell + step;
        if (reached(next))
            continue;
        if (path_step(cell, next))
            return true;
    }
    return false;
}

bool travel_pathfind::path_step(const coord_def& origin, const coord_def& next)
{
    if (run_mode == -1)
    {
        if (next == route_start)
        {
            found_place = origin;
            return true;
        }
        if (!in_bounds(next))
            return false;
        const int feat = grd(next);
        if (is_traversable(feat) && !is_deep_liquid_feature(feat) && !is_trap_feature(feat))
            add_to_frontier(next);
        return false;
    }
    if (map_bounds(next) && !grid_is_solid(grd(next)))
        add_to_frontier(next);
    return false;
}
