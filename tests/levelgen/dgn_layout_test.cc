/*
 * Checks which layout a new level gets and what the basic and bigger-room layouts leave in the
 * grid. A test seeds the random generator, clears the level state, runs one builder step and then
 * reads the global grid and the build notes. The state has to be cleared before a build, because
 * the notes are compared from their first character on. Random outcomes are judged over loops of
 * fixed seeds, so the same code gives the same verdict on every run.
 */
#include "levelgen/dgn_layout.h"

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "levelgen/dgn_grid.h"
#include "levelgen_fixture.h"
#include "world/env.h"

using LevelLayoutTest = LevelgenTest;

// The far edges of the box are exclusive, so GXM and GYM take in the last column and row.
static int count_all(int feat) { return count_feature_in_box(0, 0, GXM, GYM, feat); }

TEST_F(LevelLayoutTest, BasicLevelPutsEachStaircaseOnceAndHatchesSometimes)
{
    int hatches_down = 0, hatches_up = 0;
    for (int seed = 0; seed < 200; ++seed)
    {
        seed_random(seed);
        reset_level_state();
        build_basic_level(4);
        // Octagon rooms add their own notes after the level's.
        ASSERT_EQ(" basic [4]", dgn_Build_Method.substr(0, 10));
        ASSERT_EQ("basic", dgn_Layout_Type);
        for (int f = DNGN_STONE_STAIRS_DOWN_I; f <= DNGN_STONE_STAIRS_UP_III; ++f)
            if (f != DNGN_ESCAPE_HATCH_DOWN)
            {
                ASSERT_EQ(1, count_all(f)) << "seed " << seed << " feature " << f;
            }
        // 200 levels at one chance in four give about 50 hatches of a kind; the limits below
        // accept 26 to 79.
        hatches_down += count_all(DNGN_ESCAPE_HATCH_DOWN);
        hatches_up += count_all(DNGN_ESCAPE_HATCH_UP);
        ASSERT_GT(count_all(DNGN_FLOOR), 200);
    }
    // One chance in four each.
    EXPECT_GT(hatches_down, 25);
    EXPECT_LT(hatches_down, 80);
    EXPECT_GT(hatches_up, 25);
    EXPECT_LT(hatches_up, 80);
}

TEST_F(LevelLayoutTest, SwampAndShoalsAlwaysStartAsBasicLevels)
{
    for (branch_type branch : {BRANCH_SWAMP, BRANCH_SHOALS})
        for (int seed = 0; seed < 60; ++seed)
        {
            seed_random(seed);
            // The layout choice takes depth and level type as arguments, but the branch has to be
            // in you before the call.
            you.branch = branch;
            reset_level_state();
            special_room_record sr;
            choose_level_layout(12, LEVEL_DUNGEON, sr);
            EXPECT_EQ(" basic [12]", dgn_Build_Method.substr(0, 11)) << branch << " seed " << seed;
        }
}

TEST_F(LevelLayoutTest, BiggerRoomOpensTheMiddleAndPlacesItsStairs)
{
    bool found = false;
    for (int seed = 0; seed < 400 && !found; ++seed)
    {
        seed_random(seed);
        reset_level_state();
        special_room_record sr;
        choose_level_layout(10, LEVEL_DUNGEON, sr);
        // The whole text is compared, so a level whose notes say anything more is passed over and
        // the search goes on.
        if (dgn_Build_Method != " bigger_room")
            continue;
        found = true;
        EXPECT_EQ("open", dgn_Layout_Type);
        int pairs = 0;
        // Offsets 0 to 2 are the stone stairs and 3 is the hatch. A kind counts as a pair when its
        // way down and its way up both occur exactly once.
        for (int i = 0; i < 4; ++i)
            pairs += count_all(DNGN_STONE_STAIRS_DOWN_I + i) == 1
                     && count_all(DNGN_STONE_STAIRS_UP_I + i) == 1;
        EXPECT_TRUE(pairs == 3 || pairs == 4) << pairs;
        // The open area less the stairs, floor or the pools' water (a
        // river or lake may add shallow water), and rock or river outside.
        EXPECT_EQ(60 * 50 - 2 * pairs,
                  count_feature_in_box(10, 10, 70, 60, DNGN_FLOOR)
                      + count_feature_in_box(10, 10, 70, 60, DNGN_DEEP_WATER)
                      + count_feature_in_box(10, 10, 70, 60, DNGN_SHALLOW_WATER));
        EXPECT_GT(count_feature_in_box(10, 10, 70, 60, DNGN_DEEP_WATER), 0);
        // Columns 9 and 70 lie just outside the box, which covers x 10 to 69.
        for (int x : {9, 70})
            EXPECT_TRUE(grd[x][30] == DNGN_ROCK_WALL || grd[x][30] == DNGN_DEEP_WATER
                        || grd[x][30] == DNGN_SHALLOW_WATER)
                << grd[x][30];
    }
    EXPECT_TRUE(found);
}

TEST_F(LevelLayoutTest, NoBiggerRoomOutsideItsDepths)
{
    // Outside the room plans' depths too, which would need their layout maps.
    for (int level : {0, 2, 23, 26})
        for (int seed = 0; seed < 150; ++seed)
        {
            seed_random(seed);
            reset_level_state();
            special_room_record sr;
            choose_level_layout(level, LEVEL_DUNGEON, sr);
            ASSERT_EQ(std::string::npos, dgn_Build_Method.find("bigger_room")) << seed;
        }
}

TEST_F(LevelLayoutTest, RandomMapsWithoutMapsDrawNothing)
{
    // With low -1 no count is drawn, and there are no maps to draw from.
    seed_random(3);
    // The first number after seeding is the probe: if one of the calls below drew a number, the
    // later draw would come from further along the sequence.
    const int expected = random2(1000);
    seed_random(3);
    place_minivaults("", -1, -1);
    place_minivaults("minotaur", -1, -1);
    you.branch = BRANCH_LAIR;
    place_extra_vaults();
    EXPECT_EQ(expected, random2(1000));
    EXPECT_TRUE(can_create_vault);

    // A tag with a range draws the count once.
    seed_random(3);
    // Spends the one draw that the count costs, so the next number is the one that must follow
    // place_minivaults.
    random_range(2, 5);
    const int after_count = random2(1000);
    seed_random(3);
    place_minivaults("lab", 2, 5);
    EXPECT_EQ(after_count, random2(1000));
}
