// The travel feature classes and the path search's next step.
#include <gtest/gtest.h>

#include "../frontend/tile_fixture.h"
#include "foundation/stuff.h"
#include "travel/travel.h"
#include "travel/travel_pathfind.h"
#include "world/env.h"

TEST(TravelFeatures, GatesAndAltars)
{
    int gates = 0;
    for (int f = 0; f < 208; ++f)
        gates += is_gate(f);
    EXPECT_EQ(gates, 15);
    for (int f : {71, 81, 92, 95, 96, 97, 99, 100, 101, 117, 137, 160, 161})
        EXPECT_TRUE(is_gate(f)) << f;
    for (int f : {70, 80, 82, 110, 130, 180})
        EXPECT_FALSE(is_gate(f)) << f;
    EXPECT_TRUE(is_altar(DNGN_ALTAR_ZIN));
    EXPECT_TRUE(is_altar(DNGN_ALTAR_BEOGH));
    EXPECT_FALSE(is_altar(DNGN_ALTAR_BEOGH + 1));
    EXPECT_FALSE(is_altar(DNGN_FLOOR));
}

class TravelPathTest : public TileLevelTest
{
protected:
    static coord_def next_step(const coord_def& to)
    {
        travel_pathfind path;
        path.set_endpoints(you.pos(), to);
        return path.pathfind(-1);
    }
};

TEST_F(TravelPathTest, TheNextStepAlongAShortestPath)
{
    const coord_def me = you.pos();
    // On open floor any neighbour one step nearer lies on a shortest way.
    for (const coord_def to : {me + coord_def(5, 0), me + coord_def(0, -4), me + coord_def(-6, 2)})
    {
        const coord_def step = next_step(to);
        EXPECT_EQ(grid_distance(step, me), 1) << to.x << "," << to.y;
        EXPECT_EQ(grid_distance(step, to), grid_distance(me, to) - 1) << to.x << "," << to.y;
    }
    EXPECT_EQ(next_step(me + coord_def(3, 3)), me + coord_def(1, 1));
    EXPECT_EQ(next_step(me + coord_def(1, 0)), me + coord_def(1, 0));

    // Round a wall in the way.
    for (int y = 30; y <= 40; ++y)
        grd[41][y] = DNGN_ROCK_WALL;
    const coord_def step = next_step(me + coord_def(4, 0));
    EXPECT_EQ(step.x, me.x);
    EXPECT_EQ(std::abs(step.y - me.y), 1);

    // Not through lava, deep water or a known trap.
    grd[40][34] = DNGN_LAVA;
    grd[40][36] = DNGN_DEEP_WATER;
    grd[39][34] = DNGN_TRAP_MECHANICAL;
    EXPECT_EQ(next_step(me + coord_def(4, 0)), me + coord_def(-1, 1));

    // No way, the player's own cell, or off the playable area: (0, 0).
    for (int y = 1; y < GYM - 1; ++y)
        grd[41][y] = DNGN_ROCK_WALL;
    EXPECT_EQ(next_step(me + coord_def(4, 0)), coord_def(0, 0));
    EXPECT_EQ(next_step(me), coord_def(0, 0));
    EXPECT_EQ(next_step(coord_def(0, 35)), coord_def(0, 0));
}
