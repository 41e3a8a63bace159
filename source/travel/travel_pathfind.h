// The breadth-first flood of the travel code, which the level builder's
// feature searches extend: a flood outward from one origin, ring by ring,
// that asks an overridable step for every neighbour it considers.
#pragma once

#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"

// Travel's grid of distances, 80 x 70; the level builder borrows it as
// scratch (zones, path searches) and zeroes it before each use.
// Interim: travel itself is still to come; only the builder uses it.
extern FixedArray<int, GXM, GYM> travel_distance_grid;

// Interim: the flood alone (explore mode, -2) and the next step of a route
// (travel mode, -1); travel's terrain classes, map knowledge, costs, the
// double flood and the exclusions are still to come.
class travel_pathfind
{
public:
    travel_pathfind();
    virtual ~travel_pathfind();

    // The flood starts at the cell; the double flag is kept but not used yet.
    void set_flood_origin(const coord_def& cell, bool double_flood = false);
    // A route from `from` to `dest`, for travel mode.
    void set_endpoints(const coord_def& from, const coord_def& dest);
    // Runs the flood. Mode -2 floods outward from the origin until a step
    // ends it or no cell is left; the found cell, (0, 0) when none. Mode -1
    // floods from the route's destination over the cells travel crosses (no
    // lava, deep water or known trap) and gives the next cell to step to
    // from its start, (0, 0) when there is no way.
    coord_def pathfind(int mode);

    // The neighbours of a cell of the frontier, each handed to path_step
    // unless already reached; true when a step ended the flood.
    virtual bool examine_point(const coord_def& cell);
    // One neighbour `next` of `origin`; true ends the flood. The base enters
    // every cell that is not solid.
    virtual bool path_step(const coord_def& origin, const coord_def& next);

protected:
    // Queues a cell for the next distance and marks it reached.
    void add_to_frontier(const coord_def& cell);
    bool reached(const coord_def& cell) const;

    coord_def start;
    bool double_flood = false;
    int traveled_distance = 0;
    coord_def found_place;
    int found_distance = 0;
    coord_def greedy_place;
    int greedy_distance = 0;
    int run_mode = -2;
    coord_def route_start, route_dest;

private:
    std::vector<coord_def> current_ring, next_ring;
    FixedArray<bool, GXM, GYM> reached_cells;
};
