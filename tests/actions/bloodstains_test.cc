// Bloodstains: which cells take blood, staining and spattering, spreading
// and the random dressing of a level.
#include "actions/bloodstains.h"

#include "world_fixture.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

namespace
{
class BloodTest : public WorldTest
{
protected:
    static int bloody_cells()
    {
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += cell_is_bloody(coord_def(x, y));
        return n;
    }
    static void wipe()
    {
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.remembered_map[x][y].flags &= ~MAP_BLOODY_FLAG;
    }
};

TEST_F(BloodTest, CellsThatCannotTakeBlood)
{
    const coord_def c(30, 30);
    EXPECT_TRUE(cell_can_take_blood(c));
    for (dungeon_feature_type feat : {DNGN_LAVA, DNGN_DEEP_WATER, DNGN_SHALLOW_WATER,
                                      DNGN_WATER_STUCK, DNGN_FOUNTAIN_BLUE,
                                      DNGN_FOUNTAIN_SPARKLING, DNGN_ALTAR_ZIN})
    {
        grd(c) = feat;
        EXPECT_FALSE(cell_can_take_blood(c)) << feat;
    }
    grd(c) = DNGN_ROCK_WALL;
    EXPECT_TRUE(cell_can_take_blood(c));
    grd(c) = DNGN_FLOOR;
    env.remembered_map(c).flags |= MAP_BLOODY_FLAG;
    EXPECT_FALSE(cell_can_take_blood(c));
    env.remembered_map(c).flags = MAP_SANCTUARY_1;
    EXPECT_FALSE(cell_can_take_blood(c));
}

TEST_F(BloodTest, BloodifyStainsAndSpattersByTheAmount)
{
    const coord_def c(30, 30);
    // Amount 20: a certain stain; 14 spatters nothing (14 / 15 is 0).
    bloodify_cell(c, 14 + 6, true, false);
    EXPECT_TRUE(cell_is_bloody(c));
    EXPECT_EQ(bloody_cells(), 1);
    bloodify_cell(c, 0, true, false);
    EXPECT_EQ(bloody_cells(), 1);

    // Amount 300: the neighbours get 20, a certain stain each on floor; an
    // already bloody cell still spatters.
    bloodify_cell(c, 300, true, false);
    EXPECT_EQ(bloody_cells(), 9);

    // Without spatter a cell that cannot take blood gets nothing.
    wipe();
    grd(c) = DNGN_LAVA;
    bloodify_cell(c, 300, false, false);
    EXPECT_EQ(bloody_cells(), 0);
    // With spatter the lava is skipped but its neighbours are stained.
    bloodify_cell(c, 300, true, false);
    EXPECT_FALSE(cell_is_bloody(c));
    EXPECT_EQ(bloody_cells(), 8);
}

TEST_F(BloodTest, SpreadingAndScattering)
{
    // Chance 1: every step succeeds, so blood runs over the whole open level.
    spread_blood_around(coord_def(30, 30), 1);
    EXPECT_GT(bloody_cells(), 8);
    wipe();

    // A scattered level has between 7 and 15 patches' worth of blood, never
    // on water.
    for (int x = 1; x < GXM - 1; ++x)
        grd[x][35] = DNGN_DEEP_WATER;
    for (int round = 0; round < 20; ++round)
    {
        wipe();
        scatter_level_blood();
        const int n = bloody_cells();
        EXPECT_GE(n, 1);
        for (int x = 1; x < GXM - 1; ++x)
            ASSERT_FALSE(cell_is_bloody(coord_def(x, 35)));
    }
}
} // namespace
