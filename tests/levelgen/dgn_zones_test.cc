/*
 * Checks how the level's connected zones are counted, numbered and filled, and which features
 * count as a way out. The tests carve rooms into solid rock, place stairs or hatches in some and
 * compare the results. Counting writes zone numbers into travel_distance_grid, which travel also
 * uses, so a check on that grid must follow the count it belongs to. The player's level matters
 * too, since it decides whether a down stair is an exit.
 */
#include "levelgen/dgn_zones.h"

#include <gtest/gtest.h>

#include "levelgen_fixture.h"
#include "travel/travel_pathfind.h"
#include "world/branch.h"

using ZoneTest = LevelgenTest;

// Puts the player on the last level of the Dungeon.
static void at_dungeon_bottom() { you.your_level = branches[BRANCH_MAIN_DUNGEON].depth - 1; }

TEST_F(ZoneTest, ExitPredicates)
{
    struct
    {
        int feat;
        // Escape hatches are exits of the general kind yet neither up nor down exits, so the first
        // column cannot be derived from the other two. Branch entrances are no exits at all.
        bool any, up, down;
    } const cases[] = {
        {DNGN_FLOOR, false, false, false},
        {DNGN_EXIT_HELL, true, true, true},
        {DNGN_STONE_STAIRS_DOWN_II, true, false, true},
        {DNGN_ESCAPE_HATCH_DOWN, true, false, false},
        {DNGN_STONE_STAIRS_UP_III, true, true, false},
        {DNGN_ESCAPE_HATCH_UP, true, false, false},
        {DNGN_EXIT_ABYSS, true, true, true},
        {DNGN_TRANSIT_PANDEMONIUM, true, true, true},
        {DNGN_RETURN_FROM_ORCISH_MINES, true, true, false},
        {DNGN_RETURN_FROM_SHOALS, true, true, false},
        {DNGN_ENTER_LAIR, false, false, false},
        {DNGN_ENTER_HELL, false, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.any, is_any_exit_feature(c.feat)) << c.feat;
        EXPECT_EQ(c.up, is_up_exit_feature(c.feat)) << c.feat;
        EXPECT_EQ(c.down, is_down_exit_feature(c.feat)) << c.feat;
    }
}

TEST_F(ZoneTest, CountsZonesAndExits)
{
    solid_rock();
    floor_box(5, 5, 20, 15);
    grd[10][10] = DNGN_STONE_STAIRS_UP_I;
    // Passing true counts only the zones without an exit, passing false counts them all.
    EXPECT_EQ(0, count_disconnected_zones(true));
    EXPECT_EQ(1, count_disconnected_zones(false));
    // The grid now holds zone numbers, not distances.
    EXPECT_EQ(1, travel_distance_grid[5][5]);
    // Rock belongs to no zone and stays 0, so zone numbers start at 1.
    EXPECT_EQ(0, travel_distance_grid[4][4]);

    floor_box(40, 40, 45, 45);
    EXPECT_EQ(1, count_disconnected_zones(true));
    EXPECT_EQ(2, count_disconnected_zones(false));
    EXPECT_EQ(2, travel_distance_grid[45][45]);
}

// One pass gives both counts, as the two counts do one by one, and the same
// numbering on travel's grid.
TEST_F(ZoneTest, TallyGivesBothCountsInOnePass)
{
    solid_rock();
    floor_box(5, 5, 20, 15);
    grd[10][10] = DNGN_STONE_STAIRS_DOWN_I;
    floor_box(40, 40, 45, 45);
    floor_box(60, 5, 62, 7);
    grd[61][6] = DNGN_ESCAPE_HATCH_UP;
    floor_box(30, 50, 33, 52);
    // Four rooms, of which the first has a down stair and the third a hatch, give 4 zones and 2
    // without an exit.
    const int all = count_disconnected_zones(false);
    const int stairless = count_disconnected_zones(true);
    // A copy is needed because the tally writes its own numbers over the same grid.
    const FixedArray<int, GXM, GYM> numbered = travel_distance_grid;
    const zone_tally tally = tally_disconnected_zones();
    EXPECT_EQ(4, tally.zones);
    EXPECT_EQ(all, tally.zones);
    EXPECT_EQ(2, tally.stairless);
    EXPECT_EQ(stairless, tally.stairless);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            ASSERT_EQ(numbered[x][y], travel_distance_grid[x][y]) << x << "," << y;
}

TEST_F(ZoneTest, DownStairAloneIsNoExitAtTheBottom)
{
    solid_rock();
    floor_box(5, 5, 20, 15);
    grd[10][10] = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ(0, count_disconnected_zones(true));
    // The map stays as it was and only the player's level changes, so the new count comes from the
    // exit rule alone.
    at_dungeon_bottom();
    ASSERT_TRUE(at_branch_bottom());
    EXPECT_EQ(1, count_disconnected_zones(true));
    // A way back to the parent branch still counts at the bottom, so the zone has an exit again.
    grd[12][12] = DNGN_RETURN_FROM_LAIR;
    EXPECT_EQ(0, count_disconnected_zones(true));
}

TEST_F(ZoneTest, OpaqueMapsSplitZonesAndSecretDoorsJoinThem)
{
    struct
    {
        int middle;
        unsigned mask;
        int zones;
    } const cases[] = {
        {DNGN_FLOOR, 0, 1},         {DNGN_FLOOR, MMT_OPAQUE, 2},
        {DNGN_FLOOR, MMT_VAULT, 1}, // a transparent map
        {DNGN_SECRET_DOOR, 0, 1},   {DNGN_ROCK_WALL, 0, 2},
        {DNGN_DEEP_WATER, 0, 2},
    };
    for (const auto& c : cases)
    {
        solid_rock();
        map_mask.init(0);
        // The corridor is one cell high, so the cell at x 20 is the only link between its halves.
        // A result of 2 rather than 3 also shows that a blocking cell is not a zone of its own.
        floor_box(10, 10, 30, 10);
        grd[20][10] = static_cast<dungeon_feature_type>(c.middle);
        map_mask[20][10] = static_cast<uint16_t>(c.mask);
        EXPECT_EQ(c.zones, count_disconnected_zones(false)) << c.middle << " " << c.mask;
    }
    // The mask is shared state, so the last case's mark is wiped before the test ends.
    map_mask.init(0);
}

TEST_F(ZoneTest, FillsExitlessZonesInsideTheRectangleOnly)
{
    solid_rock();
    floor_box(10, 10, 30, 12); // exitless, crosses the rectangle's right edge
    floor_box(10, 20, 15, 22);
    grd[12][21] = DNGN_STONE_STAIRS_UP_I;

    // The right edge is inclusive: the zone is filled up to x 20 and keeps its floor from x 21 on.
    // The return value counts zones, not cells.
    EXPECT_EQ(1, fill_disconnected_zones(0, 0, 20, 30, true, DNGN_ROCK_WALL));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[20][11]);
    EXPECT_EQ(DNGN_FLOOR, grd[21][11]); // outside the rectangle
    EXPECT_EQ(DNGN_FLOOR, grd[10][20]); // the zone with the stair stays

    // Without stairless-only, every zone the rectangle starts is filled.
    EXPECT_EQ(2, fill_disconnected_zones(0, 0, 25, 30, false, DNGN_LAVA));
    EXPECT_EQ(DNGN_LAVA, grd[21][11]);
    EXPECT_EQ(DNGN_LAVA, grd[10][20]);
    EXPECT_EQ(DNGN_LAVA, grd[12][21]);
    EXPECT_EQ(DNGN_FLOOR, grd[26][11]);
}

// The callbacks report through these file-level counters, which the test has to reset before each
// fill it measures.
static int action_calls;
static void count_action(const coord_def&) { ++action_calls; }
static int target_checks;
// Matches the first up staircase, not floor. It counts before comparing, so cells that do not
// match are counted too.
static bool floor_target(const coord_def& c)
{
    ++target_checks;
    return grd(c) == DNGN_STONE_STAIRS_UP_I;
}

TEST_F(ZoneTest, FillZoneSeesEveryCellAndGoesOnPastTheTarget)
{
    solid_rock();
    floor_box(10, 10, 14, 11); // ten cells
    grd[10][10] = DNGN_STONE_STAIRS_UP_I;
    // The grid starts at zero so that the 7s checked below can only come from this fill.
    borrow_travel_distance_grid().init(0);
    action_calls = target_checks = 0;
    // The start is itself the target, so a fill that stopped on success would make one check
    // instead of ten.
    EXPECT_TRUE(fill_zone(coord_def(10, 10), 7, count_action, zone_passable, floor_target));
    EXPECT_EQ(9, action_calls); // not the start
    EXPECT_EQ(10, target_checks);
    EXPECT_EQ(7, travel_distance_grid[14][11]);
    EXPECT_EQ(7, travel_distance_grid[10][10]);

    borrow_travel_distance_grid().init(0);
    // Without a target function there is nothing to find and the result is false; the action may
    // be null as well.
    EXPECT_FALSE(fill_zone(coord_def(14, 11), 1, nullptr, zone_passable, nullptr));
}
