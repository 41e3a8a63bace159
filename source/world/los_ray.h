// Straight lines through the map, held as a point and a direction and
// stepped cell by cell. The precomputed ray set of line of sight is made of
// them, and bolts, beams and thrown objects follow one: the stepping rules
// here decide exactly which cells they pass.
#pragma once

#include "foundation/coord.h"

// A ray: the current point (its cell is the truncation of x and y), the
// slope (rise over run, never negative, in the quadrant's own coordinates;
// 0 horizontal, above 100 vertical) and the direction of travel: quadrant 0
// x and y growing, 1 x falling and y growing, 2 both falling, 3 x growing
// and y falling. The ray index is the ray's place in the ray set, or -1 for
// a ray made without one.
struct los_ray
{
    double x = 0.0;
    double y = 0.0;
    double slope = 0.0;
    int quadrant = 0;
    int ray_index = 0;

    // The cell the ray is in (as ray_cell).
    coord_def pos() const { return coord_def(static_cast<int>(x), static_cast<int>(y)); }
};

// Step codes: the ray crossed a vertical cell boundary (x changed cell), a
// horizontal one (y changed cell), or went through a cell corner (both).
constexpr int RAY_STEP_X = 0;
constexpr int RAY_STEP_Y = 1;
constexpr int RAY_STEP_CORNER = 2;

// -0.00001 < v < 0.00001.
bool is_near_zero(double v);

// Every field back to zero: the ray index too, so callers that need a ray
// without an index set -1 themselves.
void ray_init(los_ray& ray);
// The cell the ray is in.
coord_def ray_cell(const los_ray& ray);

// Moves the point one cell on in quadrant 0, just past the next cell
// boundary; returns the step code.
int ray_step_canonical(double& x, double& y, double slope);
// One step in the ray's quadrant; the step code, or -1 for a quadrant
// outside 0..3 (the ray does not move).
int ray_advance(los_ray& ray);
// ray_advance; with take_shortcut also a second step when the two together
// make one diagonal move, unless the first step already reached the target
// (none when null).
int ray_advance_shortcut(los_ray& ray, bool take_shortcut, const coord_def* target);
int ray_advance_with_target(los_ray& ray, const coord_def& target);
// One cell backwards.
void ray_regress(los_ray& ray);
// The quadrant for travel from (sx, sy) towards (tx, ty).
void set_ray_quadrant(los_ray& ray, int sx, int sy, int tx, int ty);

// The ray's direction in degrees, 0..360, y growing downwards on the map.
double ray_angle(const los_ray& ray);
// Turns the ray to the angle; the point stays.
void set_ray_angle(los_ray& ray, double degrees);

// Steps the ray into the solid cell ahead and turns it back off the wall.
void ray_bounce(los_ray& ray);
