// Rays between two cells: one concrete straight line from a source cell
// through a target cell, picked from the precomputed ray set of line of
// sight, turned into the target's quadrant and placed at the source so that
// it can be stepped cell by cell. Bolts, beams, thrown objects and targeting
// follow such a ray; the feature counter and the cell-to-cell sight test
// stand on it.
#pragma once

#include "foundation/coord.h"

struct los_ray;

// 10000.0 when run is within 0.00001 of zero, else rise / run but at most
// 10000.0.
double clamped_slope(double run, double rise);

// Chooses a ray from source through target and writes it to ray, placed at
// source and turned into the target's quadrant.
// cycle_step 0 takes the first suitable ray in ray order; 1 and -1 start
// just after (before) the ray that ray holds now (its ray_index) and go
// round, so repeated calls step through the rays that reach the target.
// prefer_shortest picks the ray with the fewest moves when corners may be
// cut, then the least imbalanced one, then the one closest in slope.
// Unless through_solid, a solid cell before the target blocks a ray.
// With use_fallback a ray from the centre of source straight at target
// (index -1) is made when none is found; without it the result is false.
bool find_ray(const coord_def& source, const coord_def& target, bool use_fallback, los_ray& ray,
              int cycle_step, bool prefer_shortest, bool through_solid);

// The number of cells along the first ray from source to target (solid
// cells ignored, the fallback line when none reaches it) whose feature lies
// in min_feature..max_feature. skip_endpoints: neither the source nor the
// target counts; stop_at_first: 1 at the first such cell. Both cells must
// lie in the map.
int count_features_between(const coord_def& source, const coord_def& target, int min_feature,
                           int max_feature, bool skip_endpoints, bool stop_at_first);

// Cell a can see cell b: squared distance at most 64 and no feature from 0
// to first_clear_feature - 1 (0 to 8, the opaque ones, when it is 0) on the
// line between them.
bool cell_sees_cell(const coord_def& a, const coord_def& b, int first_clear_feature);
