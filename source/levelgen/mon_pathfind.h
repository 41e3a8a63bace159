// The monster path search: the shortest path over the level for a monster,
// honouring what it can walk on, open and avoid (doors, shallow water and
// traps cost more), or for a plain walker that needs only passable floor
// (the labyrinth builder). The flood runs backwards from the destination to
// the walker, so the stored directions lead the walker forward; the path can
// be reduced to way-points, the cells where the walker must turn because it
// can no longer see the next stretch. Monster travel and the builder use it.
#pragma once

#include <vector>

#include "foundation/coord.h"
#include "foundation/defines.h"

struct monsters;

// Large (two 80 x 70 grids and 5600 buckets): built on the caller's stack
// for one search.
class monster_pathfind
{
public:
    monster_pathfind();
    virtual ~monster_pathfind();

    // From the monster to the destination; true when a path was found (or
    // the monster is already there). With msg a failure is reported.
    bool search_to(const monsters* mon, int x, int y, bool allow_diagonals = true, bool msg = false,
                   bool traverse_unmapped = false);
    // A plain search between two cells.
    bool search_between(const coord_def& source, const coord_def& dest, bool allow_diagonals = true,
                        bool msg = false);
    // Cells farther than range from the target are never entered; negative
    // values are ignored, 0 is no limit.
    void limit_range(int range);

    // The cells of the path from the target back to the start, both
    // included: for a monster, from its cell to the destination.
    std::vector<coord_def> trace_path();
    // The way-points of the path.
    std::vector<coord_def> path_waypoints();
    // One step along the path from the cell.
    coord_def next_pos(const coord_def& cell) const;

    // The cost from the start to the cell; 30000 while unreached.
    int distance_at(const coord_def& cell) const { return dist[cell.x][cell.y]; }

protected:
    bool run_search(bool msg);
    bool expand_current();
    bool next_from_buckets();
    int distance_estimate(const coord_def& cell) const;
    int step_cost(const coord_def& npos) const;
    int monster_step_cost(const coord_def& npos) const;
    bool cell_passable(const coord_def& cell) const;
    bool monster_can_enter(const coord_def& cell) const;
    int walker_type() const;
    void add_to_bucket(int bucket, const coord_def& cell);
    void move_to_bucket(int from, int to, const coord_def& cell);

    const monsters* mons = nullptr;
    coord_def start, target, pos;
    bool allow_diagonals = false;
    bool traverse_unmapped = false;
    int range = 0;
    int min_length = 0, max_length = 0;
    int dist[GXM][GYM];
    int prev[GXM][GYM];
    std::vector<coord_def> buckets[GXM * GYM];
};

// How far (grid distance) a monster searches for a path to the player, by
// intelligence: 0 gives 2, 1 gives 4, 2 gives 5, 3 gives 8, higher 0 (no
// limit). A limit gains 3 for a monster native to the current branch,
// otherwise 1 for a kind drawn by blood.
int pathfind_range(const monsters& mon);
