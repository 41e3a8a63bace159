// Travel exclusions: their area, the commands and where they do nothing.
#include <gtest/gtest.h>

#include "travel/travel_cache.h"
#include "travel_fixture.h"
#include "world/branch.h"

// Checks exclusions through the global list travel_exclusions, which the commands change and
// is_excluded reads back as an area. The fixture clears the travel cache around each test, since
// exclusions are also recorded there by level and would otherwise carry over. The tests cover the
// shape of the area, the toggle, cycle and clear commands, the places where these do nothing, and
// the reload on entering a level.
class TravelExcludeTest : public TravelTest
{
protected:
    void SetUp() override
    {
        TravelTest::SetUp();
        travel_cache.clear();
    }
    void TearDown() override
    {
        travel_cache.clear();
        // A failed ASSERT leaves a test early, so the flag is reset here and not only in the test
        // that sets it.
        env.level_flags = 0;
        TravelTest::TearDown();
    }
};

TEST_F(TravelExcludeTest, AreaIsTheRadiusBoundWhateverTheWalls)
{
    const coord_def centre(40, 30);
    // Walls all round the centre do not limit the area.
    for (int x = 30; x <= 50; ++x)
        for (int y = 20; y <= 40; ++y)
            grd[x][y] = (x + y) % 2 ? DNGN_ROCK_WALL : DNGN_FLOOR;
    toggle_exclude(centre);
    ASSERT_EQ(exclude_radius_at(centre), 8);

    const struct
    {
        int dx, dy;
        bool excluded;
    } cases[] = {{0, 0, true},   {8, 1, true},  {-8, -1, true}, {1, 8, true},
                 {7, 4, true},   {8, 2, false}, {6, 6, false},  {9, 0, false},
                 {0, -9, false}, {-4, 7, true}, {5, 6, true},   {0, 8, true}};
    for (const auto& c : cases)
        EXPECT_EQ(is_excluded(centre + coord_def(c.dx, c.dy)), c.excluded) << c.dx << "," << c.dy;

    // Radius 1 covers only the centre.
    cycle_exclude_radius(centre);
    EXPECT_EQ(exclude_radius_at(centre), 1);
    EXPECT_TRUE(is_excluded(centre));
    for (const coord_def d : {coord_def(1, 0), coord_def(0, 1), coord_def(1, 1), coord_def(-1, 0)})
        EXPECT_FALSE(is_excluded(centre + d)) << d.x << "," << d.y;
    // Cycling goes from 8 to 1 and then removes the exclusion.
    cycle_exclude_radius(centre);
    EXPECT_FALSE(is_exclude_root(centre));
    EXPECT_TRUE(travel_exclusions.empty());
}

TEST_F(TravelExcludeTest, NearTheMapEdgeOnlyTheMapIsCovered)
{
    toggle_exclude(coord_def(2, 3));
    EXPECT_TRUE(is_excluded(coord_def(1, 1)));
    EXPECT_TRUE(is_excluded(coord_def(9, 3)));
    // Only 3 squares from the centre, so it is the map bound that rules it out, not the radius.
    EXPECT_FALSE(is_excluded(coord_def(-1, 3)));
    EXPECT_FALSE(is_excluded(coord_def(-5, -2)));
}

TEST_F(TravelExcludeTest, ToggleCycleAndClear)
{
    const coord_def a(20, 20), b(23, 20);
    toggle_exclude(a);
    // Inside another exclusion a toggle adds one of its own.
    toggle_exclude(b);
    ASSERT_EQ(travel_exclusions.size(), 2u);
    EXPECT_EQ(travel_exclusions[1].pos, b);
    EXPECT_EQ(travel_exclusions[1].radius, 8);
    toggle_exclude(a);
    ASSERT_EQ(travel_exclusions.size(), 1u);
    EXPECT_TRUE(is_excluded(a)) << "still inside b";
    EXPECT_FALSE(is_exclude_root(a));

    // Cycling where nothing is centred does nothing.
    cycle_exclude_radius(a);
    EXPECT_EQ(travel_exclusions.size(), 1u);

    // With a toggled back on there are three exclusions to clear, two of them overlapping.
    toggle_exclude(a);
    toggle_exclude(coord_def(60, 50));
    clear_excludes();
    EXPECT_TRUE(travel_exclusions.empty());
    EXPECT_FALSE(is_excluded(b));

    // The travel cache keeps the level's record up to date.
    EXPECT_EQ(travel_cache.levels.count(current_level_id()), 1u);
}

TEST_F(TravelExcludeTest, NothingOffTheMapOrWhereMappingIsForbidden)
{
    // The outermost rows and columns cannot be a centre either, though they lie within the grid.
    for (const coord_def c : {coord_def(0, 10), coord_def(10, 0), coord_def(GXM - 1, 10),
                              coord_def(10, GYM - 1), coord_def(-3, 4)})
    {
        set_exclude(c, 8);
        EXPECT_TRUE(travel_exclusions.empty()) << c.x << "," << c.y;
    }

    // Set before the flag, so that cycling and clearing have something to leave alone; a cycle
    // that worked would make the radius 1.
    toggle_exclude(coord_def(30, 30));
    env.level_flags |= BFLAG_NOT_MAPPABLE;
    toggle_exclude(coord_def(40, 40));
    cycle_exclude_radius(coord_def(30, 30));
    clear_excludes();
    ASSERT_EQ(travel_exclusions.size(), 1u);
    EXPECT_EQ(exclude_radius_at(coord_def(30, 30)), 8);
    env.level_flags = 0;
    clear_excludes();
    EXPECT_TRUE(travel_exclusions.empty());
}

TEST_F(TravelExcludeTest, EnteringALevelTakesTheExclusionsItWasLeftWith)
{
    toggle_exclude(coord_def(30, 30));
    const int depth = you.your_level;
    // Only the depth changes, which is enough to select another level's record; this one has no
    // exclusions.
    you.your_level = depth + 1;
    travel_init_new_level();
    EXPECT_TRUE(travel_exclusions.empty());
    you.your_level = depth;
    travel_init_new_level();
    ASSERT_EQ(travel_exclusions.size(), 1u);
    EXPECT_EQ(travel_exclusions[0].pos, coord_def(30, 30));
}
