// Stepping rays: the canonical step, the quadrants, the diagonal shortcut,
// stepping back, angles and bounces.
#include <vector>

#include <gtest/gtest.h>

#include "world/env.h"
#include "world/los_ray.h"

static los_ray make_ray(double x, double y, double slope, int quadrant)
{
    los_ray ray;
    ray.x = x;
    ray.y = y;
    ray.slope = slope;
    ray.quadrant = quadrant;
    return ray;
}

static std::vector<coord_def> steps(los_ray ray, int n)
{
    std::vector<coord_def> cells;
    for (int i = 0; i < n; ++i)
    {
        ray_advance(ray);
        cells.push_back(ray_cell(ray));
    }
    return cells;
}

TEST(LosRay, InitLeavesTheIndexAtZero)
{
    los_ray ray = make_ray(3.5, 4.5, 2.0, 3);
    ray.ray_index = 17;
    ray_init(ray);
    EXPECT_EQ(ray.x, 0.0);
    EXPECT_EQ(ray.slope, 0.0);
    EXPECT_EQ(ray.quadrant, 0);
    EXPECT_EQ(ray.ray_index, 0);
}

TEST(LosRay, CanonicalSteps)
{
    double x = 0.5, y = 0.5;
    EXPECT_EQ(ray_step_canonical(x, y, 0.0), RAY_STEP_X);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(ray_step_canonical(x, y, 1000.0), RAY_STEP_Y);
    EXPECT_EQ(y, 1.5);

    // Through the corner, nudged just inside the diagonal cell.
    x = y = 0.999999;
    EXPECT_EQ(ray_step_canonical(x, y, 1.0), RAY_STEP_CORNER);
    EXPECT_DOUBLE_EQ(x, 1.00002);
    EXPECT_DOUBLE_EQ(y, 1.00002);
    x = 0.5;
    y = 0.0;
    EXPECT_EQ(ray_step_canonical(x, y, 2.0), RAY_STEP_CORNER);
    EXPECT_DOUBLE_EQ(x, 1.00002);
    EXPECT_DOUBLE_EQ(y, 1.00004);

    // A shallow line reaches the vertical boundary first, a steep one the
    // horizontal one; both just past it.
    x = 0.5;
    y = 0.5;
    EXPECT_EQ(ray_step_canonical(x, y, 0.25), RAY_STEP_X);
    EXPECT_DOUBLE_EQ(x, 1.0001);
    EXPECT_DOUBLE_EQ(y, 0.5 + 0.25 * 0.5001);
    x = 0.5;
    y = 0.5;
    EXPECT_EQ(ray_step_canonical(x, y, 4.0), RAY_STEP_Y);
    EXPECT_DOUBLE_EQ(x, 0.5 + 0.125 + 0.0001);
    EXPECT_DOUBLE_EQ(y, 0.5 + 4.0 * (0.125 + 0.0001));
}

TEST(LosRay, EveryQuadrantMirrorsTheCanonicalOne)
{
    const struct
    {
        int quadrant;
        double slope;
        std::vector<coord_def> cells;
    } cases[] = {
        {0, 0.0, {{11, 10}, {12, 10}, {13, 10}}},    {2, 0.0, {{9, 10}, {8, 10}, {7, 10}}},
        {0, 1000.0, {{10, 11}, {10, 12}, {10, 13}}}, {3, 1000.0, {{10, 9}, {10, 8}, {10, 7}}},
        {1, 1000.0, {{10, 11}, {10, 12}, {10, 13}}}, {0, 0.5, {{11, 10}, {11, 11}, {12, 11}}},
        {1, 0.5, {{9, 10}, {9, 11}, {8, 11}}},       {2, 0.5, {{9, 10}, {9, 9}, {8, 9}}},
        {3, 0.5, {{11, 10}, {11, 9}, {12, 9}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.quadrant << " " << c.slope);
        EXPECT_EQ(steps(make_ray(10.5, 10.5, c.slope, c.quadrant), 3), c.cells);
    }

    los_ray bad = make_ray(10.5, 10.5, 1.0, 4);
    EXPECT_EQ(ray_advance(bad), -1);
    EXPECT_EQ(bad.x, 10.5);
    EXPECT_EQ(bad.y, 10.5);
}

TEST(LosRay, ShortcutTakesTheDiagonalButStopsAtTheTarget)
{
    // A shallow ray that goes right and then up in two steps.
    los_ray plain = make_ray(0.5, 0.5, 0.5, 0);
    EXPECT_EQ(ray_advance(plain), RAY_STEP_X);
    EXPECT_EQ(ray_cell(plain), coord_def(1, 0));
    EXPECT_EQ(ray_advance(plain), RAY_STEP_Y);
    EXPECT_EQ(ray_cell(plain), coord_def(1, 1));

    los_ray ray = make_ray(0.5, 0.5, 0.5, 0);
    EXPECT_EQ(ray_advance_shortcut(ray, true, nullptr), RAY_STEP_CORNER);
    EXPECT_EQ(ray_cell(ray), coord_def(1, 1));

    ray = make_ray(0.5, 0.5, 0.5, 0);
    EXPECT_EQ(ray_advance_with_target(ray, coord_def(1, 0)), RAY_STEP_X);
    EXPECT_EQ(ray_cell(ray), coord_def(1, 0));

    // Two steps that do not make one diagonal are not joined.
    ray = make_ray(0.5, 0.5, 0.1, 0);
    EXPECT_EQ(ray_advance_shortcut(ray, true, nullptr), RAY_STEP_X);
    EXPECT_EQ(ray_cell(ray), coord_def(1, 0));

    ray = make_ray(0.5, 0.5, 0.5, 0);
    EXPECT_EQ(ray_advance_shortcut(ray, false, nullptr), RAY_STEP_X);
    EXPECT_EQ(ray_cell(ray), coord_def(1, 0));
}

TEST(LosRay, RegressUndoesAdvance)
{
    const los_ray starts[] = {make_ray(10.5, 10.5, 0.5, 0), make_ray(10.5, 10.5, 2.0, 1),
                              make_ray(10.3, 10.7, 0.7, 2), make_ray(10.5, 10.5, 0.0, 3),
                              make_ray(10.5, 10.5, 1000.0, 2)};
    for (const los_ray& start : starts)
    {
        SCOPED_TRACE(start.quadrant);
        los_ray ray = start;
        ray_advance(ray);
        ray_advance(ray);
        const coord_def one_step = steps(start, 1)[0];
        ray_regress(ray);
        EXPECT_EQ(ray_cell(ray), one_step);
        ray_regress(ray);
        EXPECT_EQ(ray_cell(ray), ray_cell(start));
        EXPECT_EQ(ray.quadrant, start.quadrant);
    }
}

TEST(LosRay, AnglesBothWays)
{
    const struct
    {
        double slope;
        int quadrant;
        double angle;
    } to_angle[] = {{1000.0, 0, 270.0}, {1000.0, 2, 90.0}, {0.0, 1, 180.0}, {0.0, 3, 0.0},
                    {1.0, 0, 315.0},    {1.0, 1, 225.0},   {1.0, 2, 135.0}, {1.0, 3, 45.0}};
    for (const auto& c : to_angle)
        EXPECT_NEAR(ray_angle(make_ray(0, 0, c.slope, c.quadrant)), c.angle, 1e-9)
            << c.slope << " " << c.quadrant;

    const struct
    {
        double degrees;
        int quadrant;
        double slope;
    } from_angle[] = {{90.0, 3, 1000.0}, {270.0, 1, 1000.0}, {-90.0, 1, 1000.0}, {0.0, 0, 0.0},
                      {180.0, 1, 0.0},   {45.0, 3, 1.0},     {135.0, 2, 1.0},    {225.0, 1, 1.0},
                      {315.0, 0, 1.0},   {405.0, 3, 1.0}};
    for (const auto& c : from_angle)
    {
        los_ray ray = make_ray(3.5, 4.5, 7.0, 2);
        set_ray_angle(ray, c.degrees);
        EXPECT_EQ(ray.quadrant, c.quadrant) << c.degrees;
        EXPECT_NEAR(ray.slope, c.slope, 1e-9) << c.degrees;
        EXPECT_EQ(ray.x, 3.5);
        EXPECT_EQ(ray.y, 4.5);
    }

    // Turning a ray to its own angle keeps its direction.
    for (int q = 0; q < 4; ++q)
    {
        los_ray ray = make_ray(0, 0, 0.6, q);
        los_ray turned = ray;
        set_ray_angle(turned, ray_angle(ray));
        EXPECT_EQ(turned.quadrant, q);
        EXPECT_NEAR(turned.slope, 0.6, 1e-9);
    }
}

TEST(LosRay, IllegalQuadrantAngleFails)
{
    EXPECT_DEATH(ray_angle(make_ray(0, 0, 1.0, 5)), "ray has illegal quadrant");
}

class RayBounceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        reset_level();
        grd.init(DNGN_FLOOR);
    }
    void TearDown() override { reset_level(); }
};

TEST_F(RayBounceTest, BounceKinds)
{
    // A horizontal ray into a wall goes straight back (kind 2) with its y
    // reflected about the middle of its cell.
    grd[11][10] = DNGN_ROCK_WALL;
    los_ray ray = make_ray(10.5, 10.3, 0.0, 0);
    ray_bounce(ray);
    EXPECT_EQ(ray.quadrant, 2);
    EXPECT_EQ(ray.x, 10.5);
    EXPECT_DOUBLE_EQ(ray.y, 10.7);
    ray = make_ray(10.5, 10.5, 0.0, 0);
    ray_bounce(ray);
    EXPECT_DOUBLE_EQ(ray.y, 10.5);

    // A shallow ray that meets a wall on its x move flips its x direction.
    grd.init(DNGN_FLOOR);
    for (int y = 0; y < GYM; ++y)
        grd[11][y] = DNGN_ROCK_WALL;
    ray = make_ray(10.5, 10.5, 0.3, 0);
    ray_bounce(ray);
    EXPECT_EQ(ray.quadrant, 1);
    EXPECT_EQ(ray_cell(ray), coord_def(10, 10));

    // A steep ray that meets a floor-to-ceiling wall on its y move flips its
    // y direction.
    grd.init(DNGN_FLOOR);
    for (int x = 0; x < GXM; ++x)
        grd[x][11] = DNGN_ROCK_WALL;
    ray = make_ray(10.5, 10.5, 3.0, 0);
    ray_bounce(ray);
    EXPECT_EQ(ray.quadrant, 3);
    EXPECT_EQ(ray_cell(ray), coord_def(10, 10));

    // Into an inner corner (both neighbours solid) it comes straight back.
    grd.init(DNGN_FLOOR);
    grd[11][11] = grd[10][11] = grd[11][10] = DNGN_ROCK_WALL;
    ray = make_ray(10.999999, 10.999999, 1.0, 0);
    ray_bounce(ray);
    EXPECT_EQ(ray.quadrant, 2);
    EXPECT_EQ(ray_cell(ray), coord_def(10, 10));

    // Off a lone corner cell only the x direction flips.
    grd.init(DNGN_FLOOR);
    grd[11][11] = DNGN_ROCK_WALL;
    ray = make_ray(10.999999, 10.999999, 1.0, 0);
    ray_bounce(ray);
    EXPECT_EQ(ray.quadrant, 1);
}

TEST_F(RayBounceTest, BounceIntoFloorFails)
{
    los_ray ray = make_ray(10.5, 10.5, 0.0, 0);
    EXPECT_DEATH(ray_bounce(ray), "grid_is_solid");
}
