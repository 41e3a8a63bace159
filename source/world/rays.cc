/*
 * Picks a ray from the precomputed set that passes through a target cell, and answers feature and
 * sight questions by walking it. find_ray searches the set with offsets made positive, then
 * mirrors the chosen ray towards the target and moves it to the source. count_features_between
 * steps along such a ray with solid cells ignored, and cell_sees_cell asks it whether a blocking
 * feature lies in between.
 */
#include "world/rays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "world/env.h"
#include "world/los.h"
#include "world/los_ray.h"
#include "world/terrain.h"

REVISION("$Rev: 10484 $");

double clamped_slope(double run, double rise)
{
    if (is_near_zero(run))
        return 10000.0;
    const double slope = rise / run;
    return slope > 10000.0 ? 10000.0 : slope;
}

// The longest run of consecutive steps of one kind (diagonal or orthogonal)
// along the corner-cut path.
static int path_imbalance(const std::vector<coord_def>& path)
{
    // For (0,0), (1,0), (2,0), (3,1) the steps are two orthogonal and one diagonal, so the result
    // is 2; a path without steps gives 0.
    int longest = 0;
    int run = 0;
    bool last_diagonal = false;
    for (size_t i = 1; i < path.size(); ++i)
    {
        const bool diagonal = distance_squared(path[i], path[i - 1]) == 2;
        // The first step has no predecessor, so it starts a run of 1 whatever last_diagonal holds.
        run = i > 1 && diagonal == last_diagonal ? run + 1 : 1;
        last_diagonal = diagonal;
        if (run > longest)
            longest = run;
    }
    return longest;
}

bool find_ray(const coord_def& source, const coord_def& target, bool use_fallback, los_ray& ray,
              int cycle_step, bool prefer_shortest, bool through_solid)
{
    build_ray_set();

    const int sx = source.x;
    const int sy = source.y;
    const int tx = target.x;
    const int ty = target.y;
    const int signx = tx < sx ? -1 : 1;
    const int signy = ty < sy ? -1 : 1;
    const int ax = std::abs(tx - sx);
    const int ay = std::abs(ty - sy);

    const double wanted_slope = clamped_slope(ax, ay);

    int best_length = 30000;
    int best_imbalance = 30000;
    double best_slope_diff = 100000.0;
    bool found = false;

    // The cells of all rays lie end to end in ray_cell_x and ray_cell_y, so each ray's start is
    // the sum of the lengths before it: lengths 3, 5, 4 give offsets 0, 3, 8.
    const int count = static_cast<int>(ray_lengths.size());
    std::vector<coord_def> path;
    int total = 0;
    std::vector<int> offsets(count);
    for (int r = 0; r < count; ++r)
    {
        offsets[r] = total;
        total += ray_lengths[r];
    }

    for (int n = 0; n < count; ++n)
    {
        // The index is read as the ray stands now: a cycling call starts
        // next to the ray it was handed and goes round, upwards for +1 and
        // downwards for -1.
        int c = n;
        if (ray.ray_index >= 0)
        {
            // With 10 rays and index 3, +1 visits 4, 5 and so on, and -1 visits 2, 1, 0, 9; both
            // reach 3 itself last. Adding count keeps the left side of % from going negative.
            if (cycle_step == 1)
                c = (n + ray.ray_index + 1) % count;
            else if (cycle_step == -1)
                c = (ray.ray_index - n - 1 + count) % count;
        }

        const int off = offsets[c];
        const int len = ray_lengths[c];
        int k = -1;
        // The stored cells are compared with absolute offsets, so one set of rays serves all four
        // quadrants.
        for (int i = 0; i < len; ++i)
            if (ray_cell_x[off + i] == ax && ray_cell_y[off + i] == ay)
            {
                k = i;
                break;
            }
        if (k < 0)
            continue;

        bool blocked = false;
        int length = 0;
        if (prefer_shortest)
        {
            path.clear();
            path.emplace_back(0, 0);
        }
        for (int i = 0; i <= k; ++i)
        {
            const coord_def here(ray_cell_x[off + i], ray_cell_y[off + i]);
            // The target cell, at i == k, is not tested, so a ray may end on a wall. The signs
            // turn the stored offset back into a map cell.
            if (!through_solid && i < k
                && grid_is_solid(grd[sx + signx * here.x][sy + signy * here.y]))
            {
                blocked = true;
                break;
            }
            if (prefer_shortest)
            {
                // A cell diagonally next to the one before the last entry
                // cuts the corner: it replaces the last entry.
                if (i > 0 && path.size() >= 2 && distance_squared(here, path[path.size() - 2]) == 2)
                {
                    path.back() = here;
                }
                else
                {
                    path.push_back(here);
                    ++length;
                }
            }
        }
        if (blocked)
            continue;

        int imbalance = 0;
        double slope_diff = 0.0;
        if (prefer_shortest)
        {
            // Length outranks the other two measures, so a longer path is dropped before they are
            // worked out.
            if (length > best_length)
                continue;
            imbalance = path_imbalance(path);
            const los_ray& candidate = ray_set_rays[c];
            const double ox = std::fabs(candidate.x - 0.5);
            const double oy = std::fabs(candidate.y - 0.5);
            double slope = candidate.slope;
            // A ray that starts off the cell's centre is judged by the mean of its own slope and
            // ox / oy, taken from its offset to the centre.
            if (!(is_near_zero(ox) && is_near_zero(oy)))
                slope = (candidate.slope + clamped_slope(oy, ox)) / 2.0;
            slope_diff = std::fabs(slope - wanted_slope);

            const bool better =
                length < best_length
                || (length == best_length
                    && (imbalance < best_imbalance
                        || (imbalance == best_imbalance && slope_diff < best_slope_diff)));
            if (!better)
                continue;
        }

        const los_ray& chosen = ray_set_rays[c];
        ray.x = chosen.x;
        ray.y = chosen.y;
        ray.slope = chosen.slope;
        ray.quadrant = chosen.quadrant;
        ray.ray_index = c;
        best_length = length;
        best_imbalance = imbalance;
        best_slope_diff = slope_diff;
        found = true;

        // Mirrored into the target's quadrant and placed at the source.
        if (tx < sx)
            ray.x = 1.0 - ray.x;
        if (ty < sy)
            ray.y = 1.0 - ray.y;
        // The source is added only after mirroring, which works on the position within one cell:
        // with sx 20 and a target to the left, 0.3 becomes 0.7 and then 20.7.
        ray.x += sx;
        ray.y += sy;
        set_ray_quadrant(ray, sx, sy, tx, ty);

        if (!prefer_shortest)
            return true;
    }

    if (prefer_shortest && found)
        return true;
    // From here on the call succeeds whenever use_fallback is set, and the fallback line is not
    // tested for solid cells.
    if (!use_fallback)
        return false;

    ray.x = sx + 0.5;
    ray.y = sy + 0.5;
    // The slope carries no sign; the direction comes from the quadrant set below.
    ray.slope =
        tx == sx ? 10000.0 : std::fabs(static_cast<double>(ty - sy) / static_cast<double>(tx - sx));
    set_ray_quadrant(ray, sx, sy, tx, ty);
    ray.ray_index = -1;
    return true;
}

int count_features_between(const coord_def& source, const coord_def& target, int min_feature,
                           int max_feature, bool skip_endpoints, bool stop_at_first)
{
    // The larger of the two offsets is the number of moves when diagonals are allowed, and it
    // bounds the walk below.
    int n = std::max(std::abs(target.x - source.x), std::abs(target.y - source.y));
    los_ray ray;
    ray.ray_index = -1;
    find_ray(source, target, true, ray, 0, false, true);

    // The shortcut never jumps over the target: the corner move stops on it
    // when its first step reaches it.
    if (skip_endpoints && ray_cell(ray) == source)
    {
        ray_advance_shortcut(ray, true, &target);
        // One move is used up by leaving the source. For an offset of (3,1), n drops from 3 to 2
        // and the loop looks at up to three cells.
        --n;
    }

    int count = 0;
    bool reached = false;
    for (int i = 0; i <= n; ++i)
    {
        const coord_def here = ray_cell(ray);
        const int feat = grd[here.x][here.y];
        if (here == target)
            reached = true;
        if (feat >= min_feature && feat <= max_feature)
        {
            // reached is set before this test, so a matching target ends the walk uncounted when
            // endpoints are skipped.
            if (skip_endpoints && reached)
                break;
            ++count;
            if (stop_at_first)
                return count;
        }
        if (reached)
            break;
        ray_advance_shortcut(ray, true, &target);
    }
    return count;
}

bool cell_sees_cell(const coord_def& a, const coord_def& b, int first_clear_feature)
{
    // 64 is a distance of 8 squared: offset (8,0) passes, while (6,6) gives 72 and fails.
    if (distance_squared(a, b) > 64)
        return false;
    const int highest = first_clear_feature ? first_clear_feature - 1 : 8;
    return count_features_between(a, b, 0, highest, true, true) == 0;
}
