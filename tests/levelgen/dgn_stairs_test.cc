#include "levelgen/dgn_stairs.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "files/enter_level.h"
#include "files/savefile.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/level_connectivity.h"
#include "levelgen/maps.h"
#include "levelgen_fixture.h"
#include "player/player.h"
#include "player/transform.h"
#include "shipped_maps_fixture.h"
#include "travel/travel_terrain.h"
#include "world/branch.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/travel_terrain_table.h"

namespace
{
constexpr int U1 = DNGN_STONE_STAIRS_UP_I, U2 = DNGN_STONE_STAIRS_UP_II,
              U3 = DNGN_STONE_STAIRS_UP_III, D1 = DNGN_STONE_STAIRS_DOWN_I,
              D2 = DNGN_STONE_STAIRS_DOWN_II, D3 = DNGN_STONE_STAIRS_DOWN_III;

class StairFixupTest : public LevelgenTest
{
protected:
    void SetUp() override
    {
        LevelgenTest::SetUp();
        resize_level_connectivity();
        solid_rock();
        map_mask.init(0);
    }
    void TearDown() override
    {
        for (auto& branch : level_connectivity)
            branch.clear();
        map_mask.init(0);
        env.markers.clear();
        LevelgenTest::TearDown();
    }

    static void put(int x, int y, int feat) { grd[x][y] = static_cast<dungeon_feature_type>(feat); }
    // Every cell holding one of the features, in column order.
    static std::vector<int> features_in(int low, int high)
    {
        std::vector<int> out;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (grd[x][y] >= low && grd[x][y] <= high)
                    out.push_back(grd[x][y]);
        return out;
    }
    static int count_of(int feat)
    {
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += grd[x][y] == feat;
        return n;
    }
    // A closed one-cell room holding the feature.
    static void cell_room(int x, int y, int feat) { put(x, y, feat); }
};
} // namespace

TEST_F(StairFixupTest, SurplusStairsThatReachEachOtherBecomeHatches)
{
    struct
    {
        int branch;
        int replacement;
    } const cases[] = {
        {BRANCH_MAIN_DUNGEON, DNGN_ESCAPE_HATCH_UP},
        {BRANCH_REALM_OF_ZOT, DNGN_GRANITE_STATUE},
    };
    for (const auto& c : cases)
    {
        solid_rock();
        you.branch = static_cast<branch_type>(c.branch);
        you.your_level = 2;
        floor_box(10, 10, 40, 20);
        for (int i = 0; i < 5; ++i)
            put(12 + 2 * i, 12, U1 + i % 3);
        EXPECT_TRUE(fixup_stair_counts(true));
        std::vector<int> ups = features_in(U1, U3);
        std::sort(ups.begin(), ups.end());
        EXPECT_EQ((std::vector<int>{U1, U2, U3}), ups) << c.branch;
        EXPECT_EQ(2, count_of(c.replacement)) << c.branch;
        EXPECT_TRUE(features_in(D1, D3).empty()) << "a kind without staircases gets none";
    }
}

TEST_F(StairFixupTest, MapStairsSurviveWhileOthersCanGo)
{
    you.your_level = 2;
    // Four down staircases that cannot reach each other, three inside a map.
    const coord_def cells[] = {{10, 10}, {20, 10}, {30, 10}, {40, 10}};
    for (const coord_def& c : cells)
        cell_room(c.x, c.y, D1);
    for (int i = 1; i < 4; ++i)
        map_mask(cells[i]) = MMT_VAULT;
    EXPECT_TRUE(fixup_stair_counts(true));
    EXPECT_EQ(DNGN_ESCAPE_HATCH_DOWN, grd(cells[0]));
    std::vector<int> downs = features_in(D1, D3);
    std::sort(downs.begin(), downs.end());
    EXPECT_EQ((std::vector<int>{D1, D2, D3}), downs);

    // Only map staircases in surplus: kept at first, removed without keeping.
    map_mask(cells[0]) = MMT_VAULT;
    put(cells[0].x, cells[0].y, D1);
    EXPECT_FALSE(fixup_stair_counts(true));
    EXPECT_EQ(4u, features_in(D1, D3).size());
    EXPECT_TRUE(fixup_stair_counts(false));
    EXPECT_EQ(3u, features_in(D1, D3).size());
    EXPECT_EQ(1, count_of(DNGN_ESCAPE_HATCH_DOWN));
}

TEST_F(StairFixupTest, MissingStairsAreAddedExceptUpOnTheFirstLevel)
{
    floor_box(10, 10, 40, 20);
    put(12, 12, U1);
    put(14, 12, D1);
    you.your_level = 0; // the Dungeon's first level
    EXPECT_TRUE(fixup_stair_counts(true));
    EXPECT_EQ((std::vector<int>{U1}), features_in(U1, U3));
    std::vector<int> downs = features_in(D1, D3);
    std::sort(downs.begin(), downs.end());
    EXPECT_EQ((std::vector<int>{D1, D2, D3}), downs);

    you.your_level = 1;
    EXPECT_TRUE(fixup_stair_counts(true));
    EXPECT_EQ(3u, features_in(U1, U3).size());
    EXPECT_FALSE(level_vetoed);
}

TEST_F(StairFixupTest, RenumbersRepeatedNumbers)
{
    struct
    {
        std::vector<int> given;
        std::vector<int> expected; // staircases in scan order
    } const cases[] = {
        {{U1, U1, U2}, {U1, U2, U3}},
        {{U1, U1, U1}, {U2, U3, U1}},
        {{U2, U2, U2}, {U3, U1, U2}},
        {{U1, U2, U3}, {U1, U2, U3}},
    };
    you.your_level = 3;
    for (const auto& c : cases)
    {
        solid_rock();
        for (size_t i = 0; i < c.given.size(); ++i)
            cell_room(10 + 10 * static_cast<int>(i), 10, c.given[i]);
        fixup_stair_counts(true);
        std::vector<int> got = features_in(U1, U3);
        EXPECT_EQ(c.expected, got);
        EXPECT_EQ(3u, std::set<int>(got.begin(), got.end()).size());
    }
}

TEST_F(StairFixupTest, NoFloorForAMissingStairVetoes)
{
    you.your_level = 3;
    cell_room(10, 10, D1);
    fixup_stair_counts(true);
    EXPECT_TRUE(level_vetoed);
}

// At the bottom of a branch the numbering leads staircase II above into
// the region of staircase I, which marks it reached, and then fails: the
// region of up staircase III is reached by no route. The rejected attempt
// gives the mark back, so that no later attempt counts on a route through
// a layout that is gone.
TEST_F(StairFixupTest, ARejectedAttemptLeavesTheLevelAboveAsItWas)
{
    const int bottom = branches[BRANCH_MAIN_DUNGEON].depth;
    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_DUNGEON;
    you.your_level = bottom - 1;
    ASSERT_TRUE(at_branch_bottom());
    floor_box(10, 10, 20, 20);
    floor_box(30, 10, 40, 20);
    put(12, 12, U1);
    put(14, 12, U2);
    put(32, 12, U3);
    stair_connectivity& above = level_connectivity[BRANCH_MAIN_DUNGEON][bottom - 2];
    above = stair_connectivity{{0, 1, 2}, {true, false, false}};
    verify_level_connectivity(0);
    EXPECT_TRUE(level_vetoed);
    EXPECT_TRUE(above.connected[0]);
    EXPECT_FALSE(above.connected[1]);
    EXPECT_FALSE(above.connected[2]);
}

class ConnectivityCheckTest : public StairFixupTest
{
protected:
    // A room with the six staircases, in a level at depth 3 of the Dungeon.
    void SetUp() override
    {
        StairFixupTest::SetUp();
        you.your_level = 2;
        floor_box(10, 10, 40, 20);
        int x = 12;
        for (int f : {U1, U2, U3, D1, D2, D3})
        {
            put(x, 12, f);
            x += 2;
        }
    }
};

TEST_F(ConnectivityCheckTest, AWholeLevelPasses)
{
    verify_level_connectivity(static_cast<int>(placed_maps.size()));
    EXPECT_FALSE(level_vetoed);
    EXPECT_EQ(1, count_of(U1));
}

TEST_F(ConnectivityCheckTest, VetoesBrokenLevels)
{
    // A room without any way out.
    floor_box(50, 10, 60, 20);
    verify_level_connectivity(0);
    EXPECT_TRUE(level_vetoed);

    // A branch entrance inside a map that no walk from a way up reaches
    // (the entrance of a map stays where the map put it).
    level_vetoed = false;
    solid_rock();
    SetUp();
    put(60, 40, DNGN_ENTER_LAIR);
    map_mask[60][40] = MMT_VAULT;
    put(61, 40, DNGN_FLOOR);
    put(62, 40, DNGN_ESCAPE_HATCH_UP); // an exit, so only the entrance test fails
    verify_level_connectivity(0);
    EXPECT_TRUE(level_vetoed);

    // A veto from before is left alone.
    level_vetoed = true;
    verify_level_connectivity(0);
    EXPECT_TRUE(level_vetoed);
}

TEST_F(ConnectivityCheckTest, ADeadEndGetsAHatchAndItsStairIsRenumbered)
{
    // Up staircase II moves into a room whose only way out is up.
    put(14, 12, DNGN_FLOOR);
    floor_box(50, 10, 60, 20);
    put(52, 12, U2);
    verify_level_connectivity(0);
    EXPECT_FALSE(level_vetoed);
    EXPECT_EQ(1, count_of(DNGN_ESCAPE_HATCH_DOWN));
    int hatch_x = 0;
    for (int x = 50; x <= 60; ++x)
        for (int y = 10; y <= 20; ++y)
            if (grd[x][y] == DNGN_ESCAPE_HATCH_DOWN)
                hatch_x = x;
    EXPECT_NE(0, hatch_x) << "the hatch is in the dead end";
    // Staircase II above leads into the dead end, which the hatch now leads
    // on from; the numbering needs no change.
    EXPECT_EQ(U2, grd[52][12]);
}

// Branch entrances, the Hell, Abyss and Pandemonium entrances, Labyrinth
// gates and portals each need a walk from a way up. One outside maps in a
// room that only a down staircase or nothing at all opens on moves into
// the room of the stairs.
TEST_F(ConnectivityCheckTest, EveryKindOfEntranceIsWalkedToFromAWayUp)
{
    for (const int feat : {DNGN_ENTER_LAIR, DNGN_ENTER_HELL, DNGN_ENTER_ABYSS,
                           DNGN_ENTER_PANDEMONIUM, DNGN_ENTER_LABYRINTH, DNGN_ENTER_PORTAL_VAULT})
        for (const bool down_stair_beside : {false, true})
        {
            SCOPED_TRACE(make_stringf("feature %d, down staircase beside it: %d", feat,
                                      down_stair_beside));
            solid_rock();
            SetUp();
            level_vetoed = false;
            // A hatch up keeps the room from being one without any way out.
            floor_box(50, 30, 56, 34);
            put(52, 32, feat);
            put(50, 30, DNGN_ESCAPE_HATCH_UP);
            if (down_stair_beside)
            {
                // The down staircase II of the main room moves there.
                put(20, 12, DNGN_FLOOR);
                put(54, 32, D2);
            }
            verify_level_connectivity(0);
            ASSERT_FALSE(level_vetoed);
            ASSERT_EQ(1, count_of(feat));
            for (int x = 50; x <= 56; ++x)
                for (int y = 30; y <= 34; ++y)
                    EXPECT_NE(feat, grd[x][y]) << "still in the room apart";
        }
}

// Every zone without a way down (here rooms whose only way out is a hatch
// up) gets its own hatch, not only the first.
TEST_F(ConnectivityCheckTest, EveryDeadEndGetsItsOwnHatch)
{
    floor_box(50, 10, 56, 14);
    put(50, 10, DNGN_ESCAPE_HATCH_UP);
    floor_box(50, 30, 56, 34);
    put(50, 30, DNGN_ESCAPE_HATCH_UP);
    floor_box(20, 40, 26, 44);
    put(20, 40, DNGN_ESCAPE_HATCH_UP);
    verify_level_connectivity(0);
    EXPECT_FALSE(level_vetoed);
    EXPECT_EQ(3, count_of(DNGN_ESCAPE_HATCH_DOWN));

    // A dead end that holds a hatch down already needs no other.
    solid_rock();
    SetUp();
    floor_box(50, 10, 56, 14);
    put(52, 12, DNGN_ESCAPE_HATCH_DOWN);
    floor_box(50, 30, 56, 34);
    put(50, 30, DNGN_ESCAPE_HATCH_UP);
    verify_level_connectivity(0);
    EXPECT_FALSE(level_vetoed);
    EXPECT_EQ(2, count_of(DNGN_ESCAPE_HATCH_DOWN));
}

// A room apart whose up staircase is fed only by a staircase above that no
// route from the top of the branch reaches: a walk from its entrance meets
// a way up, yet no player arrives there. The level above has its down
// staircases in three regions, only the first one reached.
TEST_F(ConnectivityCheckTest, EntrancesAndRunesMustLieWhereAPlayerArrives)
{
    enum class in_room
    {
        entrance,
        entrance_in_map,
        rune,
    };
    for (const in_room what : {in_room::entrance, in_room::entrance_in_map, in_room::rune})
        for (const bool above_reached : {false, true})
        {
            SCOPED_TRACE(make_stringf("case %d, every staircase above reached: %d",
                                      static_cast<int>(what), above_reached));
            solid_rock();
            SetUp();
            level_vetoed = false;
            stair_connectivity& above = level_connectivity[BRANCH_MAIN_DUNGEON][1];
            above.region[0] = 0;
            above.region[1] = 1;
            above.region[2] = 2;
            above.connected[0] = true;
            above.connected[1] = above.connected[2] = above_reached;
            // Up staircase II and down staircase II move into the room apart.
            put(14, 12, DNGN_FLOOR);
            put(20, 12, DNGN_FLOOR);
            floor_box(50, 30, 58, 36);
            put(51, 31, U2);
            put(57, 35, D2);
            const coord_def in_room_at(54, 33);
            if (what == in_room::rune)
            {
                item_record& rune = mitm[0];
                rune.base_type = OBJ_MISCELLANY;
                rune.sub_type = MISC_RUNE_OF_ZOT;
                rune.quantity = 1;
                rune.pos = in_room_at;
            }
            else
            {
                put(in_room_at.x, in_room_at.y, DNGN_ENTER_SNAKE_PIT);
                if (what == in_room::entrance_in_map)
                    map_mask(in_room_at) = MMT_VAULT;
            }

            verify_level_connectivity(0);
            if (above_reached)
            {
                EXPECT_FALSE(level_vetoed) << "a route arrives in the room";
                if (what != in_room::rune)
                {
                    EXPECT_EQ(DNGN_ENTER_SNAKE_PIT, grd(in_room_at));
                }
            }
            else if (what == in_room::entrance)
            {
                ASSERT_FALSE(level_vetoed);
                ASSERT_EQ(1, count_of(DNGN_ENTER_SNAKE_PIT));
                int in_main_room = 0;
                for (int x = 10; x <= 40; ++x)
                    for (int y = 10; y <= 20; ++y)
                        in_main_room += grd[x][y] == DNGN_ENTER_SNAKE_PIT;
                EXPECT_EQ(1, in_main_room) << "moved into the room of the stairs";
                EXPECT_EQ(DNGN_FLOOR, grd(in_room_at));
            }
            else
            {
                EXPECT_TRUE(level_vetoed) << "what a map put in the room cannot move";
                // The numbering led staircase II above into the room of the
                // stairs; the rejected attempt gives that back.
                EXPECT_FALSE(above.connected[1]);
            }
            mitm[0].clear();
        }
}

TEST_F(ConnectivityCheckTest, IslandedBranchesSkipTheExitChecks)
{
    you.branch = BRANCH_SWAMP;
    floor_box(50, 10, 60, 20); // an island without a way out
    verify_level_connectivity(0);
    EXPECT_FALSE(level_vetoed);
    EXPECT_EQ(0, count_of(DNGN_ESCAPE_HATCH_DOWN));
}

TEST_F(ConnectivityCheckTest, MapsPlacedLateMustNotSplitTheLevel)
{
    dgn_zones = 1;
    // Two zones now, one placed map since the count was taken.
    floor_box(10, 15, 40, 15, DNGN_ROCK_WALL);
    placed_maps.emplace_back();
    verify_level_connectivity(0);
    EXPECT_TRUE(level_vetoed);
    placed_maps.clear();
    dgn_zones = 0;
}

using ArrivalTest = StairFixupTest;

TEST_F(ArrivalTest, MarkersNameTheSpecialWaysIn)
{
    floor_box(10, 10, 40, 20);
    put(30, 15, DNGN_EXIT_PORTAL_VAULT);
    env.markers.add_marker(new map_feature_marker(coord_def(30, 15), DNGN_EXIT_PORTAL_VAULT));
    EXPECT_EQ(coord_def(30, 15), find_arrival_position(DNGN_EXIT_PORTAL_VAULT, 11, 11, true));
    EXPECT_EQ(0u, env.markers.size()) << "the marker is used up";
    // Without it, the nearest floor to the old position.
    EXPECT_EQ(coord_def(11, 11), find_arrival_position(DNGN_EXIT_PORTAL_VAULT, 11, 11, true));

    put(20, 12, DNGN_STONE_ARCH);
    env.markers.add_marker(new map_feature_marker(coord_def(20, 12), DNGN_STONE_ARCH));
    put(11, 12, DNGN_STONE_ARCH);
    EXPECT_EQ(coord_def(20, 12), find_arrival_position(DNGN_STONE_ARCH, 11, 11, true));

    env.markers.add_marker(new map_feature_marker(coord_def(25, 18), DNGN_ENTER_LABYRINTH));
    EXPECT_EQ(coord_def(25, 18), find_arrival_position(DNGN_ENTER_LABYRINTH, 11, 11, true));
}

TEST_F(ArrivalTest, BranchExitStairsPreferTheMarkedOne)
{
    you.branch = BRANCH_LAIR;
    const int exit = branches[BRANCH_LAIR].exit_stairs;
    floor_box(10, 10, 40, 20);
    put(11, 11, exit);
    put(39, 19, exit);
    env.markers.add_marker(new map_feature_marker(coord_def(39, 19), DNGN_STONE_STAIRS_UP_I));
    EXPECT_EQ(coord_def(39, 19), find_arrival_position(exit, 11, 11, true));
}

TEST_F(ArrivalTest, HatchesLandNearTheOldPlaceWhereStairsReach)
{
    floor_box(10, 10, 20, 20); // with a staircase
    put(10, 10, D1);
    floor_box(30, 10, 40, 20); // cut off, but nearer the old place
    EXPECT_EQ(coord_def(20, 15), find_arrival_position(DNGN_ESCAPE_HATCH_DOWN, 35, 15, true));

    // No stone staircase: the hatch itself, then any way of the same
    // direction.
    solid_rock();
    floor_box(30, 10, 40, 20);
    put(40, 20, DNGN_ESCAPE_HATCH_DOWN);
    EXPECT_EQ(coord_def(40, 20), find_arrival_position(DNGN_ESCAPE_HATCH_DOWN, 35, 15, true));
    // Staircases that reach no floor are no landing for the hatch, but
    // they are the ways of its direction.
    put(40, 20, DNGN_FLOOR);
    put(50, 50, D1);
    put(52, 52, U1);
    EXPECT_EQ(coord_def(50, 50), find_arrival_position(DNGN_ESCAPE_HATCH_DOWN, 35, 15, true));
    EXPECT_EQ(coord_def(52, 52), find_arrival_position(DNGN_ESCAPE_HATCH_UP, 35, 15, true));
}

TEST_F(ArrivalTest, ClosestTakesOnlyCloserCellsButStairsOfTheDirectionMayBeRandom)
{
    floor_box(10, 10, 70, 20);
    put(20, 15, U1);
    put(60, 15, U1);
    put(30, 15, D2);
    put(50, 15, D2);
    std::set<int> pass_one, pass_two;
    for (int seed = 1; seed <= 30; ++seed)
    {
        seed_random(seed);
        pass_one.insert(find_arrival_position(U1, 23, 15, true).x);
        pass_two.insert(find_arrival_position(D3, 33, 15, true).x);
    }
    EXPECT_EQ((std::set<int>{20}), pass_one);
    EXPECT_EQ((std::set<int>{30, 50}), pass_two);

    // Without find closest, any matching cell may be chosen.
    std::set<int> random_pick;
    for (int seed = 1; seed <= 30; ++seed)
    {
        seed_random(seed);
        random_pick.insert(find_arrival_position(U1, 23, 15, false).x);
    }
    EXPECT_EQ((std::set<int>{20, 60}), random_pick);
}

TEST_F(ArrivalTest, AnyOpenCellIsTheLastResort)
{
    put(44, 33, DNGN_FLOOR);
    EXPECT_EQ(coord_def(44, 33), find_arrival_position(U2, 10, 10, true));

    // On a portal vault level map cells are not taken, and the way in is
    // its arch.
    you.level_type = LEVEL_PORTAL_VAULT;
    map_mask[44][33] = MMT_VAULT;
    put(45, 33, DNGN_STONE_ARCH);
    map_mask[45][33] = MMT_VAULT;
    env.markers.add_marker(new map_feature_marker(coord_def(45, 33), DNGN_STONE_ARCH));
    EXPECT_EQ(coord_def(45, 33), find_arrival_position(U2, 10, 10, true));
}

TEST_F(ArrivalTest, AWholeLevelMapStillGivesACell)
{
    // One map over the whole level, no arch, no staircase: the player
    // lands on its floor, not on its shop or portal.
    you.level_type = LEVEL_PORTAL_VAULT;
    map_mask.init(MMT_VAULT);
    floor_box(20, 20, 22, 20, DNGN_ENTER_SHOP);
    put(21, 20, DNGN_FLOOR);
    for (int feat : {int(DNGN_STONE_ARCH), U1, int(DNGN_EXIT_PORTAL_VAULT), int(DNGN_FLOOR)})
        EXPECT_EQ(coord_def(21, 20), find_arrival_position(feat, 10, 10, true)) << feat;
    // Without plain floor, any open cell.
    put(21, 20, DNGN_EXIT_PORTAL_VAULT);
    const coord_def p = find_arrival_position(DNGN_STONE_ARCH, 10, 10, true);
    EXPECT_TRUE(p.y == 20 && p.x >= 20 && p.x <= 22) << p.x << "," << p.y;
}

TEST_F(ArrivalTest, NoCandidateIsAnInternalError)
{
    EXPECT_DEATH(find_arrival_position(U1, 10, 10, true), "found");
}

// Whole levels are built with the maps the game ships.
class StairLevelsTest : public StairFixupTest
{
protected:
    void SetUp() override
    {
        StairFixupTest::SetUp();
        prepare_tables();
        maps.reset(new shipped_maps_scope);
    }
    void TearDown() override
    {
        maps.reset();
        StairFixupTest::TearDown();
    }
    std::unique_ptr<shipped_maps_scope> maps;
};

TEST_F(StairLevelsTest, EveryBranchKeepsAWayDownOverConsecutiveLevels)
{
    for (int b = 0; b < NUM_BRANCHES; ++b)
    {
        const branch_info& branch = branches[b];
        if (branch.depth <= 0)
            continue;
        you.branch = static_cast<branch_type>(b);
        const bool islanded = (branch.branch_flags & BFLAG_ISLANDED) != 0;
        for (int depth = 1; depth <= branch.depth; ++depth)
        {
            SCOPED_TRACE(std::string(branch.abbreviation) + ":" + std::to_string(depth));
            you.your_level = branch_absolute_depth(b, depth);
            ASSERT_EQ(depth, player_branch_depth());
            seed_random(100 * b + depth);
            ASSERT_TRUE(generate_level(you.your_level, LEVEL_DUNGEON));
            if (islanded)
                continue;

            const bool bottom = depth == branch.depth;
            // The first level of a branch turns its up staircases into the
            // way back; a one-level branch keeps no staircase at all.
            const bool ups_kept = depth > 1 || branch.exit_stairs == NUM_FEATURES;
            for (int n = 0; n < 3; ++n)
            {
                if (ups_kept && !(depth == 1 && bottom))
                {
                    if (b == BRANCH_MAIN_DUNGEON && depth == 1)
                        EXPECT_GE(1, count_of(U1 + n)) << grid_picture();
                    else
                        EXPECT_EQ(1, count_of(U1 + n)) << grid_picture();
                }
                if (!bottom)
                {
                    EXPECT_EQ(1, count_of(D1 + n)) << grid_picture();
                }
            }
            if (!bottom)
            {
                const stair_connectivity& rec = level_connectivity[b][depth - 1];
                EXPECT_TRUE(rec.connected[0] || rec.connected[1] || rec.connected[2]);
            }
        }
    }
}

// Every bazaar map the game ships, entered through its portal, lands the
// player on the map's arch beside the way back.
TEST_F(StairLevelsTest, EveryBazaarMapHasItsArrival)
{
    std::vector<std::string> names;
    for (const map_def& m : map_list)
        if (m.has_tag("bazaar"))
            names.push_back(m.name);
    ASSERT_GE(names.size(), 2u);
    const std::vector<map_def> all = map_list;
    for (const std::string& name : names)
        for (int seed = 1; seed <= 3; ++seed)
        {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            map_list.clear();
            for (const map_def& m : all)
                if (!m.has_tag("bazaar") || m.name == name)
                    map_list.push_back(m);
            you.used_unique_map_names.clear();
            you.used_unique_map_tags.clear();
            you.branch = BRANCH_MAIN_DUNGEON;
            you.your_level = 12;
            you.level_type = LEVEL_PORTAL_VAULT;
            you.level_type_tag = "bazaar";
            seed_random(seed);
            ASSERT_TRUE(generate_level(you.your_level, LEVEL_PORTAL_VAULT));
            ASSERT_EQ(1u, placed_maps.size());
            ASSERT_EQ(name, placed_maps[0].map.name);

            bool nearest = false;
            const int feature = arrival_feature(DNGN_ENTER_PORTAL_VAULT, LEVEL_DUNGEON, nearest);
            const coord_def p = find_arrival_position(feature, 40, 35, nearest);
            ASSERT_TRUE(in_bounds(p));
            EXPECT_EQ(DNGN_STONE_ARCH, grd(p)) << grid_picture();
            bool beside_exit = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    beside_exit |= grd(p + coord_def(dx, dy)) == DNGN_EXIT_PORTAL_VAULT;
            EXPECT_TRUE(beside_exit) << grid_picture();
        }
    map_list = all;
}

// Travel adapts its terrain table to the player: a bat opens no door and
// flies over deep water. A level built while that table stands is judged
// by the table's defaults (a Temple, whose hall is entered by doors, was
// refused on every attempt), and the player's table comes back.
TEST_F(StairLevelsTest, ALevelIsBuiltWhateverTravelAllowsThePlayer)
{
    struct place
    {
        branch_type branch;
        int depth;
    };
    const place places[] = {
        {BRANCH_ECUMENICAL_TEMPLE, 1}, {BRANCH_VAULTS, 4}, {BRANCH_SNAKE_PIT, 5}};
    // A level that cannot be built returns instead of ending the run.
    const bool kept_stat_gen = yorel_state.map_stat_gen;
    yorel_state.map_stat_gen = true;
    for (const place& p : places)
        for (uint32_t seed = 1; seed <= 3; ++seed)
        {
            SCOPED_TRACE(std::string(branches[p.branch].abbreviation) + ":"
                         + std::to_string(p.depth) + " seed " + std::to_string(seed));
            you.used_unique_map_names.clear();
            you.used_unique_map_tags.clear();
            you.branch = p.branch;
            you.level_type = LEVEL_DUNGEON;
            you.your_level = branch_absolute_depth(p.branch, p.depth);

            you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
            set_travel_terrain_for_player(true);
            ASSERT_EQ(TRAVEL_IMPASSABLE, travel_terrain_at(DNGN_CLOSED_DOOR));
            seed_random(seed);
            const bool built = generate_level(you.your_level, LEVEL_DUNGEON);
            EXPECT_EQ(TRAVEL_IMPASSABLE, travel_terrain_at(DNGN_CLOSED_DOOR));
            EXPECT_EQ(TRAVEL_TRAVERSABLE, travel_terrain_at(DNGN_DEEP_WATER));
            you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
            init_travel_terrain();
            EXPECT_TRUE(built);
        }
    yorel_state.map_stat_gen = kept_stat_gen;
}
