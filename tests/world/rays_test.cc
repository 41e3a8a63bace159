// Rays between cells over small fixture levels: the ray found, cycling
// through the rays that reach a target, the shortest choice, blocked rays,
// counting features along a line and the cell-to-cell sight test.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "world/env.h"
#include "world/los.h"
#include "world/los_ray.h"
#include "world/rays.h"
#include "world_fixture.h"

namespace
{
// The rays of the set that pass through the canonical cell (x, y), in ray
// order.
std::vector<int> rays_through(int x, int y)
{
    build_ray_set();
    std::vector<int> found;
    int off = 0;
    for (size_t r = 0; r < ray_lengths.size(); ++r)
    {
        for (int i = 0; i < ray_lengths[r]; ++i)
            if (ray_cell_x[off + i] == x && ray_cell_y[off + i] == y)
            {
                found.push_back(static_cast<int>(r));
                break;
            }
        off += ray_lengths[r];
    }
    return found;
}

// Steps the ray (one cell at a time) until it reaches target or has made
// limit steps; the cells passed, the start cell first.
std::vector<coord_def> walk(los_ray ray, const coord_def& target, int limit)
{
    std::vector<coord_def> cells{ray_cell(ray)};
    for (int i = 0; i < limit && cells.back() != target; ++i)
    {
        ray_advance(ray);
        cells.push_back(ray_cell(ray));
    }
    return cells;
}

// The number of moves when the ray is stepped with the diagonal shortcut.
int shortcut_moves(los_ray ray, const coord_def& target)
{
    int moves = 0;
    while (ray_cell(ray) != target && moves < 30)
    {
        ray_advance_shortcut(ray, true, &target);
        ++moves;
    }
    return moves;
}
} // namespace

class RaysTest : public WorldTest
{
protected:
    const coord_def source{40, 35};
};

TEST(ClampedSlope, NearZeroRunAndCap)
{
    EXPECT_EQ(clamped_slope(0.0, 3.0), 10000.0);
    EXPECT_EQ(clamped_slope(0.000009, 1.0), 10000.0);
    EXPECT_EQ(clamped_slope(0.001, 1000.0), 10000.0);
    EXPECT_DOUBLE_EQ(clamped_slope(4.0, 2.0), 0.5);
    EXPECT_DOUBLE_EQ(clamped_slope(2.0, 0.0), 0.0);
}

TEST_F(RaysTest, SameCellHasOnlyTheFallback)
{
    los_ray ray;
    ray.ray_index = -1;
    EXPECT_FALSE(find_ray(source, source, false, ray, 0, false, false));
    ASSERT_TRUE(find_ray(source, source, true, ray, 0, false, false));
    EXPECT_DOUBLE_EQ(ray.x, 40.5);
    EXPECT_DOUBLE_EQ(ray.y, 35.5);
    EXPECT_EQ(ray.slope, 10000.0);
    EXPECT_EQ(ray.ray_index, -1);
}

TEST_F(RaysTest, FirstRayReachesTargetsInEveryQuadrant)
{
    const coord_def offsets[] = {{5, 0},  {-5, 0},  {0, 4}, {0, -4}, {3, 3},   {-3, 3},
                                 {3, -3}, {-3, -3}, {7, 2}, {-2, 7}, {-6, -1}, {1, -8}};
    for (const coord_def& d : offsets)
    {
        const coord_def target = source + d;
        los_ray ray;
        ray.ray_index = -1;
        ASSERT_TRUE(find_ray(source, target, false, ray, 0, false, false)) << d.x << "," << d.y;
        // The first ray in ray order that passes through the target.
        EXPECT_EQ(ray.ray_index, rays_through(std::abs(d.x), std::abs(d.y)).front());
        EXPECT_EQ(ray_cell(ray), source);
        const int n = std::max(std::abs(d.x), std::abs(d.y));
        const std::vector<coord_def> cells = walk(ray, target, 2 * n);
        EXPECT_EQ(cells.back(), target) << d.x << "," << d.y;
        // Every step moves away from the source towards the target.
        for (size_t i = 1; i < cells.size(); ++i)
            EXPECT_LE(distance_squared(cells[i], target), distance_squared(cells[i - 1], target));
    }
    // The axes take the two axis rays.
    los_ray ray;
    ray.ray_index = -1;
    find_ray(source, source + coord_def(0, 6), false, ray, 0, false, false);
    EXPECT_EQ(ray.ray_index, 0);
    find_ray(source, source + coord_def(-6, 0), false, ray, 0, false, false);
    EXPECT_EQ(ray.ray_index, 1);
}

TEST_F(RaysTest, CyclingVisitsEveryUnblockedRayAndWraps)
{
    const coord_def d(5, 2);
    const coord_def target = source + d;
    std::vector<int> through = rays_through(d.x, d.y);
    ASSERT_GT(through.size(), 3u);

    // A wall on one ray's cells, not on the first ray's: that ray drops out.
    int blocked_ray = -1;
    coord_def wall;
    {
        int off = 0;
        std::vector<coord_def> first_cells;
        for (int r = 0; r <= through.back(); ++r)
        {
            std::vector<coord_def> cells;
            for (int i = 0; i < ray_lengths[r]; ++i)
                cells.emplace_back(ray_cell_x[off + i], ray_cell_y[off + i]);
            off += ray_lengths[r];
            if (r == through.front())
                first_cells = cells;
            else if (blocked_ray < 0
                     && std::find(through.begin(), through.end(), r) != through.end())
                for (const coord_def& c : cells)
                {
                    if (c == d)
                        break;
                    if (std::find(first_cells.begin(), first_cells.end(), c) == first_cells.end())
                    {
                        blocked_ray = r;
                        wall = c;
                        break;
                    }
                }
        }
    }
    ASSERT_GE(blocked_ray, 0);
    grd(source + wall) = DNGN_ROCK_WALL;
    std::vector<int> open;
    for (int r : through)
    {
        // A ray is open when no wall lies on its cells before the target.
        int off = 0;
        for (int q = 0; q < r; ++q)
            off += ray_lengths[q];
        bool clear = true;
        for (int i = 0; i < ray_lengths[r]; ++i)
        {
            const coord_def c(ray_cell_x[off + i], ray_cell_y[off + i]);
            if (c == d)
                break;
            if (c == wall)
                clear = false;
        }
        if (clear)
            open.push_back(r);
    }
    ASSERT_EQ(std::find(open.begin(), open.end(), blocked_ray), open.end());

    los_ray ray;
    ray.ray_index = -1;
    ASSERT_TRUE(find_ray(source, target, false, ray, 0, false, false));
    std::vector<int> forward{ray.ray_index};
    for (size_t i = 0; i < open.size(); ++i)
    {
        ASSERT_TRUE(find_ray(source, target, false, ray, 1, false, false));
        forward.push_back(ray.ray_index);
        EXPECT_EQ(walk(ray, target, 20).back(), target);
    }
    std::vector<int> expected = open;
    expected.push_back(open.front());
    EXPECT_EQ(forward, expected);

    // Backwards from the first ray: the last open one, then down.
    ray.ray_index = open.front();
    ASSERT_TRUE(find_ray(source, target, false, ray, -1, false, false));
    EXPECT_EQ(ray.ray_index, open.back());
    ASSERT_TRUE(find_ray(source, target, false, ray, -1, false, false));
    EXPECT_EQ(ray.ray_index, open[open.size() - 2]);
}

TEST_F(RaysTest, ShortestRayCutsCornersToTheChebyshevDistance)
{
    const coord_def offsets[] = {{4, 4}, {6, 2}, {-5, 3}, {2, -7}, {-3, -1}, {8, 1}};
    for (const coord_def& d : offsets)
    {
        const coord_def target = source + d;
        los_ray ray;
        ray.ray_index = -1;
        ASSERT_TRUE(find_ray(source, target, false, ray, 0, true, false));
        EXPECT_EQ(shortcut_moves(ray, target), std::max(std::abs(d.x), std::abs(d.y)))
            << d.x << "," << d.y;
    }
    // On the diagonal the straight diagonal ray wins: slope 1 through the
    // cell centres' corners.
    los_ray ray;
    ray.ray_index = -1;
    find_ray(source, source + coord_def(4, 4), false, ray, 0, true, false);
    EXPECT_DOUBLE_EQ(ray.slope, 1.0);
}

TEST_F(RaysTest, BlockedRaysWithAndWithoutFallback)
{
    for (int x = 30; x <= 50; ++x)
        grd[x][37] = DNGN_ROCK_WALL;
    const coord_def target = source + coord_def(2, 5);
    los_ray ray;
    ray.ray_index = -1;
    EXPECT_FALSE(find_ray(source, target, false, ray, 0, false, false));
    EXPECT_FALSE(find_ray(source, target, false, ray, 0, true, false));
    ASSERT_TRUE(find_ray(source, target, true, ray, 0, false, false));
    EXPECT_EQ(ray.ray_index, -1);
    EXPECT_DOUBLE_EQ(ray.slope, 2.5);
    EXPECT_EQ(ray.quadrant, 0);
    // Through solid cells the wall does not matter; a wall on the target
    // itself never blocks.
    EXPECT_TRUE(find_ray(source, target, false, ray, 0, false, true));
    EXPECT_TRUE(find_ray(source, source + coord_def(1, 2), false, ray, 0, false, false));
}

TEST_F(RaysTest, CountFeaturesWithAndWithoutEndPoints)
{
    const coord_def target = source + coord_def(5, 0);
    // Floor on the source, four cells between and the target.
    EXPECT_EQ(count_features_between(source, target, DNGN_FLOOR, DNGN_FLOOR, false, false), 6);
    EXPECT_EQ(count_features_between(source, target, DNGN_FLOOR, DNGN_FLOOR, true, false), 4);
    EXPECT_EQ(count_features_between(source, target, DNGN_FLOOR, DNGN_FLOOR, true, true), 1);

    grd(source + coord_def(2, 0)) = DNGN_ROCK_WALL;
    grd(source + coord_def(3, 0)) = DNGN_ORCISH_IDOL;
    grd(target) = DNGN_ROCK_WALL;
    EXPECT_EQ(count_features_between(source, target, 0, DNGN_MAXOPAQUE, true, false), 1);
    EXPECT_EQ(count_features_between(source, target, 0, DNGN_MAXOPAQUE, false, false), 2);
    EXPECT_EQ(count_features_between(source, target, 0, DNGN_MAXSOLID, true, false), 2);
    EXPECT_EQ(count_features_between(source, target, 0, DNGN_MAXSOLID, false, false), 3);

    // A diagonal line: walls in the way are counted, from either end.
    const coord_def far = source + coord_def(-4, 4);
    grd(source + coord_def(-2, 2)) = DNGN_ROCK_WALL;
    EXPECT_EQ(count_features_between(source, far, 0, DNGN_MAXOPAQUE, true, false), 1);
    EXPECT_EQ(count_features_between(far, source, 0, DNGN_MAXOPAQUE, true, false), 1);
    // Next to each other nothing lies between.
    EXPECT_EQ(count_features_between(source, source + coord_def(1, 1), DNGN_FLOOR, DNGN_FLOOR, true,
                                     false),
              0);
}

TEST_F(RaysTest, CellSeesCell)
{
    EXPECT_TRUE(cell_sees_cell(source, source + coord_def(6, 5), 0));
    EXPECT_TRUE(cell_sees_cell(source, source + coord_def(8, 0), 0));
    // 8 apart on the diagonal: squared distance 128.
    EXPECT_FALSE(cell_sees_cell(source, source + coord_def(8, 8), 0));

    grd(source + coord_def(0, 3)) = DNGN_DEEP_WATER;
    const coord_def below = source + coord_def(0, 6);
    // By default only the opaque features block.
    EXPECT_TRUE(cell_sees_cell(source, below, 0));
    // With a higher first clear feature deep water blocks, shallow water not.
    EXPECT_FALSE(cell_sees_cell(source, below, DNGN_SHALLOW_WATER));
    EXPECT_TRUE(cell_sees_cell(source, below, DNGN_DEEP_WATER));
    grd(source + coord_def(0, 3)) = DNGN_SHALLOW_WATER;
    EXPECT_TRUE(cell_sees_cell(source, below, DNGN_SHALLOW_WATER));

    grd(source + coord_def(0, 3)) = DNGN_CLEAR_ROCK_WALL;
    EXPECT_TRUE(cell_sees_cell(source, below, 0));
    EXPECT_FALSE(cell_sees_cell(source, below, DNGN_CLEAR_ROCK_WALL + 1));
    grd(source + coord_def(0, 3)) = DNGN_ROCK_WALL;
    EXPECT_FALSE(cell_sees_cell(source, below, 0));
    // The end points themselves never block.
    EXPECT_TRUE(cell_sees_cell(source, source + coord_def(0, 3), 0));
}
