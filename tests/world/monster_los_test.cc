// A monster's sight along the eight lines out of a centre.
#include <gtest/gtest.h>

#include "monster_fixture.h"
#include "world/monster_los.h"

// Writes single features into the level grid, has a monster_los fill its field around a centre,
// and reads entries back as 1 for seen, -1 for blocked or too far and 0 for unknown. The centre
// comes from set_centre or from an attached monster, and must be in place before fill_sight_field
// runs. Walls placed by one test would change the spokes of another, so reset_level runs after
// each test, ahead of the base fixture's own teardown.
class MonsterLosTest : public MonsterWorldTest
{
protected:
    void TearDown() override
    {
        reset_level();
        MonsterWorldTest::TearDown();
    }
};

TEST_F(MonsterLosTest, NewObjectKnowsNothing)
{
    monster_los los;
    EXPECT_EQ(los.sight_value_at(8, 1), -1); // 65 > 64
    EXPECT_EQ(los.sight_value_at(9, 0), -1);
    EXPECT_EQ(los.sight_value_at(8, 0), 0);
    EXPECT_EQ(los.sight_value_at(0, 0), 0);
    EXPECT_TRUE(los.unknown_at(4, 4));

    los.set_centre(0, 5); // outside in_bounds
    // From (0, 5) this cell would be out of reach, 64 + 25 = 89 > 64; reading 0 shows that the
    // refused centre left (0, 0) in place.
    EXPECT_EQ(los.sight_value_at(8, 0), 0);
    EXPECT_EQ(los.sight_value_at(0, 8), 0);
    EXPECT_EQ(los.sight_value_at(0, 9), -1);
}

TEST_F(MonsterLosTest, SpokesStopAtWallsAndTheRange)
{
    const coord_def c(40, 35);
    grd(c + coord_def(2, 0)) = DNGN_ROCK_WALL;
    grd(c + coord_def(0, -1)) = DNGN_CLOSED_DOOR;
    monster_los los;
    los.set_centre(c.x, c.y);
    los.set_range(3);
    los.fill_sight_field();

    EXPECT_EQ(los.sight_value_at(c.x + 1, c.y), 1);
    EXPECT_EQ(los.sight_value_at(c.x + 2, c.y), -1);
    // Behind the wall the spoke stays blocked, floor or not.
    EXPECT_EQ(los.sight_value_at(c.x + 3, c.y), -1);
    EXPECT_FALSE(los.sees_cell(c + coord_def(3, 0)));
    EXPECT_TRUE(los.blocked_at(c.x, c.y - 3));
    // Out of range, off the spokes and the centre stay unknown.
    EXPECT_EQ(los.sight_value_at(c.x + 4, c.y), 0);
    // On a diagonal spoke but 4 steps out, past the range of 3. Its squared distance 32 is within
    // 64, so it reads 0, not -1.
    EXPECT_EQ(los.sight_value_at(c.x - 4, c.y + 4), 0);
    EXPECT_EQ(los.sight_value_at(c.x + 2, c.y + 1), 0);
    EXPECT_EQ(los.sight_value_at(c.x, c.y), 0);
    EXPECT_TRUE(los.sees_cell(c + coord_def(-3, 3)));
    EXPECT_TRUE(los.sees_cell(c + coord_def(0, 3)));
}

TEST_F(MonsterLosTest, WaterBlocksByTheMonstersAbility)
{
    const coord_def c(40, 35);
    grd(c + coord_def(0, 2)) = DNGN_DEEP_WATER;
    monsters& newt = put_monster(MONS_GIANT_NEWT, c);
    monsters& snake = put_monster(MONS_LAVA_SNAKE, c + coord_def(1, 1));
    // The snake is created one cell away because the newt stands on c, then given the same
    // position so that both look along the same spokes.
    snake.position = c;

    monster_los wader;
    wader.attach_monster(newt);
    wader.fill_sight_field();
    EXPECT_EQ(wader.sight_value_at(c.x, c.y + 2), 1);
    EXPECT_EQ(wader.sight_value_at(c.x, c.y + 3), 1);

    monster_los lava;
    lava.attach_monster(snake);
    lava.fill_sight_field();
    EXPECT_EQ(lava.sight_value_at(c.x, c.y + 2), -1);
    EXPECT_EQ(lava.sight_value_at(c.x, c.y + 3), -1);

    EXPECT_TRUE(monster_los::feature_blocks(nullptr, DNGN_ROCK_WALL));
    EXPECT_FALSE(monster_los::feature_blocks(nullptr, DNGN_DEEP_WATER));
}

TEST_F(MonsterLosTest, SetSightValueKeepsKnownEntries)
{
    monster_los los;
    los.set_centre(10, 10);
    los.set_sight_value(12, 10, false, false);
    // Without the last flag a known entry is kept, so the 1 from the first call survives; with it,
    // the entry is overwritten.
    los.set_sight_value(12, 10, true, false);
    EXPECT_EQ(los.sight_value_at(12, 10), 1);
    los.set_sight_value(12, 10, true, true);
    EXPECT_EQ(los.sight_value_at(12, 10), -1);
}

TEST_F(MonsterLosTest, RangeOutsideOneToEightFails)
{
    monster_los los;
    EXPECT_DEATH(los.set_range(0), "r >= 1 && r <= LOS_RADIUS");
    EXPECT_DEATH(los.set_range(9), "r >= 1 && r <= LOS_RADIUS");
}
