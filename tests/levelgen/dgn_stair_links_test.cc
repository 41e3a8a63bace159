#include "levelgen/dgn_stair_links.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "levelgen/level_connectivity.h"
#include "levelgen_fixture.h"
#include "world/branch.h"
#include "world/place.h"

class StairLinkTest : public LevelgenTest
{
protected:
    void SetUp() override
    {
        LevelgenTest::SetUp();
        resize_level_connectivity();
        solid_rock();
    }
    void TearDown() override
    {
        for (auto& branch : level_connectivity)
            branch.clear();
        LevelgenTest::TearDown();
    }

    // A Dungeon level at the depth (1-based).
    static void dungeon_depth(int depth) { you.your_level = depth - 1; }
    static stair_connectivity& record(int depth)
    {
        return level_connectivity[you.branch][depth - 1];
    }
    static int stair_at(int x, int y) { return grd[x][y]; }
    static void stair(int x, int y, int feat)
    {
        grd[x][y] = static_cast<dungeon_feature_type>(feat);
    }
    // Up staircases at (x0 + 2i, y) numbered by the list, down ones after.
    static void stairs_in_row(int x0, int y, std::initializer_list<int> feats)
    {
        int x = x0;
        for (int f : feats)
        {
            stair(x, y, f);
            x += 2;
        }
    }
};

static constexpr int U1 = DNGN_STONE_STAIRS_UP_I, U2 = DNGN_STONE_STAIRS_UP_II,
                     U3 = DNGN_STONE_STAIRS_UP_III, D1 = DNGN_STONE_STAIRS_DOWN_I,
                     D2 = DNGN_STONE_STAIRS_DOWN_II, D3 = DNGN_STONE_STAIRS_DOWN_III;

TEST_F(StairLinkTest, OneRegionKeepsAValidNumbering)
{
    dungeon_depth(3);
    floor_box(10, 10, 40, 20);
    stairs_in_row(12, 12, {U1, U2, U3, D1, D2, D3});
    ASSERT_TRUE(assign_up_stairs());
    std::vector<int> ups = {stair_at(12, 12), stair_at(14, 12), stair_at(16, 12)};
    std::sort(ups.begin(), ups.end());
    EXPECT_EQ((std::vector<int>{U1, U2, U3}), ups);
    const stair_connectivity& rec = record(3);
    for (int n = 0; n < 3; ++n)
    {
        EXPECT_EQ(0, rec.region[n]);
        EXPECT_TRUE(rec.connected[n]);
    }
}

TEST_F(StairLinkTest, RefusesBrokenStairSets)
{
    dungeon_depth(3);
    floor_box(10, 10, 40, 20);
    stairs_in_row(12, 12, {U1, U2, U3, D1, D2, D2});
    EXPECT_FALSE(assign_up_stairs()) << "two down staircases II";

    solid_rock();
    floor_box(10, 10, 40, 20);
    stairs_in_row(12, 12, {U1, U2, D1, D2, D3});
    EXPECT_FALSE(assign_up_stairs()) << "no up staircase III";

    // Every up staircase in a region without a way down.
    solid_rock();
    floor_box(10, 10, 20, 20);
    floor_box(30, 10, 40, 20);
    stairs_in_row(12, 12, {U3, U2, U1});
    stairs_in_row(32, 12, {D1, D2, D3});
    EXPECT_FALSE(assign_up_stairs());
    EXPECT_EQ(U3, stair_at(12, 12)); // left as they were
    EXPECT_EQ(U1, stair_at(16, 12));
}

TEST_F(StairLinkTest, OnlySomeLevelsAreNumbered)
{
    struct
    {
        int branch, level_type;
    } const cases[] = {
        {BRANCH_MAIN_DUNGEON, LEVEL_LABYRINTH}, {BRANCH_MAIN_DUNGEON, LEVEL_PORTAL_VAULT},
        {BRANCH_MAIN_DUNGEON, LEVEL_ABYSS},     {BRANCH_MAIN_DUNGEON, LEVEL_PANDEMONIUM},
        {BRANCH_SWAMP, LEVEL_DUNGEON},          {BRANCH_SHOALS, LEVEL_DUNGEON},
        {BRANCH_TOMB, LEVEL_DUNGEON},           {BRANCH_GEHENNA, LEVEL_DUNGEON},
    };
    floor_box(10, 10, 40, 20);
    stairs_in_row(12, 12, {U1, U1, U1, D2, D2});
    for (const auto& c : cases)
    {
        you.branch = static_cast<branch_type>(c.branch);
        you.level_type = static_cast<level_kind_type>(c.level_type);
        EXPECT_TRUE(assign_up_stairs()) << c.branch << " " << c.level_type;
        EXPECT_EQ(U1, stair_at(14, 12));
    }
}

TEST_F(StairLinkTest, FirstLevelTreatsEveryStairAboveAsReachable)
{
    floor_box(10, 10, 40, 20);
    stairs_in_row(12, 12, {U1, U2, U3, D1, D2, D3});
    // Nothing above the second level is reachable, so no route continues.
    dungeon_depth(2);
    record(1) = stair_connectivity{{0, 1, 2}, {false, false, false}};
    EXPECT_FALSE(assign_up_stairs());

    // The first level has no stored level above.
    dungeon_depth(1);
    EXPECT_TRUE(assign_up_stairs());
    EXPECT_TRUE(record(1).connected[0]);
}

// Coming down into a branch the player lands at the way up numbered I and
// nowhere else: only its zone is arrived in. It is put beside a way down;
// another way up's zone counts only when it is the same zone.
TEST_F(StairLinkTest, ABranchsFirstLevelIsArrivedInAtItsWayInAlone)
{
    struct
    {
        const char* what;
        int room_of_up[3]; // which of three rooms holds each way up
    } const cases[] = {
        {"a way up in each room", {0, 1, 2}},
        {"two ways up in one room", {0, 0, 1}},
        {"every way up in the middle room", {1, 1, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        solid_rock();
        const int room_x[3] = {5, 30, 55};
        for (int r = 0; r < 3; ++r)
            floor_box(room_x[r], 10, room_x[r] + 15, 20);
        int used[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
        {
            const int r = c.room_of_up[i];
            stair(room_x[r] + 2 + 2 * used[r]++, 12, U1 + i);
        }
        for (int n = 0; n < 3; ++n)
            stair(room_x[n] + 2, 18, D1 + n);
        you.branch = BRANCH_ORCISH_MINES;
        you.your_level = branch_absolute_depth(BRANCH_ORCISH_MINES, 1);
        std::vector<bool> zones;
        ASSERT_TRUE(assign_up_stairs(&zones));

        int way_in_room = -1;
        for (int r = 0; r < 3; ++r)
            for (int x = room_x[r]; x <= room_x[r] + 15; ++x)
                if (stair_at(x, 12) == U1)
                    way_in_room = r;
        ASSERT_NE(-1, way_in_room);
        const stair_connectivity& rec = record(1);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(n == way_in_room, rec.connected[n]) << "down staircase " << n;
        EXPECT_EQ(1, std::count(zones.begin(), zones.end(), true));
    }
}

TEST_F(StairLinkTest, RoutesFromAboveLeadIntoRegionsThatGoOn)
{
    // Up staircase III alone in a dead end, I and II beside the way down;
    // only staircase I above is reachable.
    dungeon_depth(4);
    floor_box(10, 10, 20, 20);
    floor_box(30, 10, 40, 20);
    stair(12, 12, U3);
    stairs_in_row(32, 12, {U1, U2, D1, D2, D3});
    record(3) = stair_connectivity{{0, 1, 2}, {true, false, false}};
    ASSERT_TRUE(assign_up_stairs());
    // The reachable staircase above meets a region that goes on: number I
    // is one of the two beside the way down, and the dead end keeps III.
    EXPECT_EQ(U3, stair_at(12, 12));
    // Staircase II above, unreachable, was led into the reached region and
    // became reachable; III, led into the dead end, did not.
    EXPECT_TRUE(record(3).connected[1]);
    EXPECT_FALSE(record(3).connected[2]);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(record(4).connected[n]) << n;
}

TEST_F(StairLinkTest, BranchBottomNeedsEveryUpRegionReached)
{
    const int bottom = branches[BRANCH_MAIN_DUNGEON].depth;
    dungeon_depth(bottom);
    ASSERT_TRUE(at_branch_bottom());
    floor_box(10, 10, 20, 20);
    floor_box(30, 10, 40, 20);
    floor_box(50, 10, 60, 20);
    stair(12, 12, U1);
    stair(32, 12, U2);
    stair(52, 12, U3);

    record(bottom - 1) = stair_connectivity{{0, 1, 2}, {true, true, true}};
    EXPECT_TRUE(assign_up_stairs());

    // Staircase III above is unreachable and stands in a region of its own,
    // so one up region here is reached by no route.
    stair(12, 12, U1);
    stair(32, 12, U2);
    stair(52, 12, U3);
    record(bottom - 1) = stair_connectivity{{0, 1, 2}, {true, false, false}};
    EXPECT_FALSE(assign_up_stairs());
    EXPECT_EQ(U1, stair_at(12, 12));
    EXPECT_EQ(U2, stair_at(32, 12));
    EXPECT_EQ(U3, stair_at(52, 12));
}

TEST_F(StairLinkTest, FailureKeepsTheGrownFlagsAbove)
{
    const int bottom = branches[BRANCH_MAIN_DUNGEON].depth;
    dungeon_depth(bottom);
    floor_box(10, 10, 20, 20);
    floor_box(30, 10, 40, 20);
    stairs_in_row(12, 12, {U1, U2});
    stair(32, 12, U3);
    record(bottom - 1) = stair_connectivity{{0, 1, 2}, {true, false, false}};
    EXPECT_FALSE(assign_up_stairs());
    // Staircase II above was led into the reached region: it stays reachable
    // for the next attempt.
    EXPECT_TRUE(record(bottom - 1).connected[1]);
    EXPECT_FALSE(record(bottom - 1).connected[2]);
}

TEST_F(StairLinkTest, StoredRegionsAreRenumberedInOrderOfAppearance)
{
    // 140 one-cell zones come first, so the staircases' zones lie above 127.
    for (int i = 0; i < 140; ++i)
        grd[2 + (i % 35) * 2][2 + (i / 35) * 2] = DNGN_FLOOR;
    dungeon_depth(3);
    floor_box(10, 20, 20, 30);
    floor_box(30, 20, 40, 30);
    stairs_in_row(12, 22, {U1, U2, U3, D3});
    stairs_in_row(32, 22, {D2, D1});
    ASSERT_TRUE(assign_up_stairs());
    const stair_connectivity& rec = record(3);
    // Down staircase I and II share the second region, III is in the first.
    EXPECT_EQ(0, rec.region[0]);
    EXPECT_EQ(0, rec.region[1]);
    EXPECT_EQ(1, rec.region[2]);
    EXPECT_FALSE(rec.connected[0]);
    EXPECT_TRUE(rec.connected[2]);
}

TEST_F(StairLinkTest, FirstDungeonLevelMayKeepASingleWayOut)
{
    dungeon_depth(1);
    floor_box(10, 10, 20, 20);
    floor_box(30, 10, 40, 20);
    stairs_in_row(12, 12, {U2, D1, D3});
    stair(32, 12, D2);
    ASSERT_TRUE(assign_up_stairs());
    EXPECT_EQ(U2, stair_at(12, 12));
    const stair_connectivity& rec = record(1);
    EXPECT_TRUE(rec.connected[0]);
    EXPECT_FALSE(rec.connected[1]);
    EXPECT_TRUE(rec.connected[2]);

    // Its way out must still lead somewhere down.
    stair(14, 12, DNGN_FLOOR);
    stair(16, 12, DNGN_FLOOR);
    EXPECT_FALSE(assign_up_stairs());
    // Elsewhere a missing up staircase fails the level.
    dungeon_depth(2);
    stair(14, 12, D1);
    stair(16, 12, D3);
    EXPECT_FALSE(assign_up_stairs());
}
