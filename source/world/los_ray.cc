#include "world/los_ray.h"

#include <algorithm>
#include <cmath>

#include "foundation/debug.h"
#include "foundation/version.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10484 $");

// The stepping constants fix which cells every ray passes; the precomputed
// ray set and every bolt path depend on them.
static constexpr double NEAR_ZERO = 0.00001;
static constexpr double STEP_OVERSHOOT = 0.0001;
static constexpr double CORNER_NUDGE = 0.00002;
// A mirrored coordinate v becomes MIRROR - v, which maps cell n to cell
// 99 - n while v stays below n + 0.999999 in its cell.
static constexpr double MIRROR = 99.999999;
static constexpr double PI = 3.141592653589793;

// An assertion whose text is given, so that the reported text reads as the
// condition the bounce guards.
#define RAY_CHECK(cond, text)                                                                      \
    do                                                                                             \
    {                                                                                              \
        if (!(cond))                                                                               \
            assertion_failed(text, __FILE__, __LINE__);                                            \
    } while (false)

bool is_near_zero(double v) { return v > -NEAR_ZERO && v < NEAR_ZERO; }

void ray_init(los_ray& ray) { ray = los_ray(); }

coord_def ray_cell(const los_ray& ray)
{
    return coord_def(static_cast<int>(ray.x), static_cast<int>(ray.y));
}

int ray_step_canonical(double& x, double& y, double slope)
{
    if (is_near_zero(slope))
    {
        x += 1.0;
        return RAY_STEP_X;
    }
    if (slope > 100.0)
    {
        y += 1.0;
        return RAY_STEP_Y;
    }

    const double nx = static_cast<double>(static_cast<int>(x)) + 1.0;
    const double ny = static_cast<double>(static_cast<int>(y)) + 1.0;
    const double dx = nx - x;
    const double dy = ny - y;
    // How far above the next horizontal boundary the line is when it
    // reaches the next vertical one.
    const double h = slope * dx - dy;

    if (is_near_zero(h))
    {
        // Through the corner: land just inside the diagonal cell.
        if (slope > 1.0)
        {
            x = nx + CORNER_NUDGE;
            y = ny + slope * CORNER_NUDGE;
        }
        else
        {
            x = nx + CORNER_NUDGE / slope;
            y = ny + CORNER_NUDGE;
        }
        return RAY_STEP_CORNER;
    }

    const int code = h > 0.0 ? RAY_STEP_Y : RAY_STEP_X;
    const double d = (h > 0.0 ? dy / slope : dx) + STEP_OVERSHOOT;
    x += d;
    y += slope * d;
    return code;
}

int ray_advance(los_ray& ray)
{
    const bool mirror_x = ray.quadrant == 1 || ray.quadrant == 2;
    const bool mirror_y = ray.quadrant == 2 || ray.quadrant == 3;
    if (ray.quadrant < 0 || ray.quadrant > 3)
        return -1;

    if (mirror_x)
        ray.x = MIRROR - ray.x;
    if (mirror_y)
        ray.y = MIRROR - ray.y;
    const int code = ray_step_canonical(ray.x, ray.y, ray.slope);
    if (mirror_x)
        ray.x = MIRROR - ray.x;
    if (mirror_y)
        ray.y = MIRROR - ray.y;
    return code;
}

int ray_advance_shortcut(los_ray& ray, bool take_shortcut, const coord_def* target)
{
    if (!take_shortcut)
        return ray_advance(ray);

    const coord_def before = ray_cell(ray);
    const int first = ray_advance(ray);
    if (first == RAY_STEP_CORNER)
        return first;

    const double ex = ray.x;
    const double ey = ray.y;
    if (target && ray_cell(ray) == *target)
        return first;

    // Two orthogonal steps that together cross a corner become one
    // diagonal move.
    const int second = ray_advance(ray);
    const coord_def after = ray_cell(ray);
    const int ddx = after.x - before.x;
    const int ddy = after.y - before.y;
    if (second != RAY_STEP_CORNER && ddx * ddx + ddy * ddy == 2)
        return RAY_STEP_CORNER;

    ray.x = ex;
    ray.y = ey;
    return first;
}

int ray_advance_with_target(los_ray& ray, const coord_def& target)
{
    return ray_advance_shortcut(ray, true, &target);
}

static int opposite_quadrant(int quadrant)
{
    return quadrant >= 0 && quadrant <= 3 ? (quadrant + 2) % 4 : quadrant;
}

void ray_regress(los_ray& ray)
{
    ray.quadrant = opposite_quadrant(ray.quadrant);
    ray_advance_shortcut(ray, false, nullptr);
    ray.quadrant = opposite_quadrant(ray.quadrant);
}

void set_ray_quadrant(los_ray& ray, int sx, int sy, int tx, int ty)
{
    if (tx >= sx && ty >= sy)
        ray.quadrant = 0;
    else if (tx < sx && ty >= sy)
        ray.quadrant = 1;
    else if (tx < sx && ty < sy)
        ray.quadrant = 2;
    else
        ray.quadrant = 3;
}

double ray_angle(const los_ray& ray)
{
    if (ray.quadrant < 0 || ray.quadrant > 3)
        ASSERT(!"ray has illegal quadrant");

    if (ray.slope > 100.0)
        return ray.quadrant == 2 || ray.quadrant == 3 ? 90.0 : 270.0;
    if (is_near_zero(ray.slope))
        return ray.quadrant == 1 || ray.quadrant == 2 ? 180.0 : 0.0;

    const double a = std::atan(ray.slope) * 180.0 / PI;
    switch (ray.quadrant)
    {
    case 0:
        return 360.0 - a;
    case 1:
        return a + 180.0;
    case 2:
        return 180.0 - a;
    default:
        return a;
    }
}

void set_ray_angle(los_ray& ray, double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0.0)
        degrees += 360.0;

    const double t = std::tan(degrees * PI / 180.0);
    if (is_near_zero(t))
    {
        ray.slope = 0.0;
        ray.quadrant = degrees >= 90.0 && degrees <= 270.0 ? 1 : 0;
    }
    else if (t > 0.0)
    {
        ray.slope = t;
        ray.quadrant = degrees >= 180.0 && degrees <= 270.0 ? 1 : 3;
    }
    else
    {
        ray.slope = -t;
        ray.quadrant = degrees >= 90.0 && degrees <= 180.0 ? 2 : 0;
    }
    if (ray.slope > 1000.0)
        ray.slope = 1000.0;
}

// A coordinate reflected for the bounce: about the middle of its cell when
// the ray runs mostly along the other axis, else about the cell boundary it
// crossed (or onto its partner when it crossed none).
static double bounce_mirror(double v, double w, bool flag, double slope)
{
    const double fv = std::floor(v);
    const double fw = std::floor(w);
    if ((flag && std::fabs(slope) > 1.0) || (!flag && std::fabs(slope) < 1.0))
        return 2.0 * (fv + 0.5) - v;
    if (fv != fw)
        return 2.0 * std::max(fv, fw) - v;
    return w;
}

void ray_bounce(los_ray& ray)
{
    const double ox = ray.x;
    const double oy = ray.y;
    const int oldx = static_cast<int>(ox);
    const int oldy = static_cast<int>(oy);

    const int k = ray_advance_shortcut(ray, false, nullptr);
    const int nx = static_cast<int>(ray.x);
    const int ny = static_cast<int>(ray.y);
    RAY_CHECK(grid_is_solid(grd[nx][ny]), "grid_is_solid(grd[newx][newy])");

    const bool a = grid_is_solid(grd[oldx][ny]);
    const bool b = grid_is_solid(grd[nx][oldy]);

    // 0 flips the x direction, 1 the y direction, 2 both.
    int kind;
    if (is_near_zero(ray.slope) || ray.slope > 100.0)
        kind = 2;
    else if (k == RAY_STEP_CORNER)
    {
        RAY_CHECK((oldx != nx) && (oldy != ny), "(oldx != newx) && (oldy != newy)");
        kind = !a ? 0 : (b ? 2 : 1);
    }
    else
        kind = k;

    static constexpr int bounced_quadrant[4][3] = {{1, 3, 2}, {0, 2, 3}, {3, 1, 0}, {2, 0, 1}};
    if (ray.quadrant >= 0 && ray.quadrant <= 3 && kind >= 0 && kind <= 2)
        ray.quadrant = bounced_quadrant[ray.quadrant][kind];

    if (a == b)
    {
        ray.x = ox;
        ray.y = oy;
    }
    else if (a)
    {
        RAY_CHECK(oldy != ny, "int(oldy) != int(*newy)");
        ray.y = oy;
        ray.x = bounce_mirror(ox, ray.x, true, ray.slope);
    }
    else
    {
        RAY_CHECK(oldx != nx, "int(oldx) != int(*newx)");
        ray.x = ox;
        ray.y = bounce_mirror(oy, ray.y, false, ray.slope);
    }
}
