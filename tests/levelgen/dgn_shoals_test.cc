// The Shoals at every depth of the branch: the sea and its islands, the
// shores, the stairs, the surviving shops and entrances, and the last
// level's up stairs and rune map.
#include <gtest/gtest.h>

#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "levelgen/dgn_layout.h"
#include "levelgen/dgn_shoals.h"
#include "levelgen/dgn_support.h"
#include "special_level_fixture.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
class ShoalsTest : public SpecialLevelTest
{
protected:
    void SetUp() override
    {
        SpecialLevelTest::SetUp();
        you.branch = BRANCH_SHOALS;
        options.show_more_prompt = false;
    }

    // A fresh basic level at the depth of the branch, then the shoals.
    void build_at(int depth, int seed)
    {
        you.your_level = branch_absolute_depth(BRANCH_SHOALS, depth);
        seed_random(seed);
        reset_level_monsters();
        clear_placed_maps();
        forget_used_maps();
        reset_level_state();
        build_basic_level(you.your_level);
        dgn_Build_Method.clear();
        shoals_level(you.your_level);
    }

    // Land masses over the sea's area, counted 8-connected as the builder
    // counts them.
    static int land_masses()
    {
        area_marks marks;
        marks.init(0);
        for (int x = 6; x <= 73; ++x)
            for (int y = 6; y <= 63; ++y)
                marks[x][y] = is_water_feature(grd[x][y]);
        int n = 0;
        for (int x = 6; x <= 73; ++x)
            for (int y = 6; y <= 63; ++y)
                if (!marks[x][y])
                {
                    ++n;
                    mark_connected_area(6, x, y, marks);
                }
        return n;
    }

    static int down_stairs()
    {
        int n = 0;
        for (int f = DNGN_STONE_STAIRS_DOWN_I; f <= DNGN_STONE_STAIRS_DOWN_III; ++f)
            n += count_all(f);
        return n;
    }
};
} // namespace

TEST_F(ShoalsTest, EveryUpperDepthFloodsRaisesIslandsAndPlacesSixStairs)
{
    const int bottom = branches[BRANCH_SHOALS].depth;
    for (int depth = 1; depth < bottom; ++depth)
    {
        int matched = 0;
        for (int seed = 0; seed < 5; ++seed)
        {
            SCOPED_TRACE(testing::Message() << "depth " << depth << " seed " << seed);
            build_at(depth, seed);
            EXPECT_EQ(make_stringf(" shoals [%d]", you.your_level), dgn_Build_Method);
            EXPECT_EQ("shoals", dgn_Layout_Type);
            // The marks of the shore growth are gone.
            EXPECT_EQ(0, count_all(DNGN_WATER_STUCK));
            EXPECT_EQ(0, count_all(DNGN_LAVA));
            EXPECT_GT(count_all(DNGN_SHALLOW_WATER), 0);
            // Stairs of the laid-out level outside the sea stay; the fix-ups
            // of the attempt settle the counts later.
            for (int k = 0; k < 3; ++k)
            {
                EXPECT_GE(count_all(DNGN_STONE_STAIRS_DOWN_I + k), 1);
                EXPECT_GE(count_all(DNGN_STONE_STAIRS_UP_I + k), 1);
            }
            // Shores only turn deep water shallow, so the land masses are
            // those counted, unless every round missed the count.
            matched += land_masses() == depth + 1;
        }
        EXPECT_GE(matched, 4) << depth;
    }
}

// The big islands of the first depths leave specks of land off their ragged
// shores in nearly every round; those sink, so each level has exactly its
// islands (the rounds used to run out on specks, leaving extra masses).
TEST_F(ShoalsTest, SpecksSinkSoTheFirstDepthsHaveExactlyTheirIslands)
{
    for (int depth = 1; depth <= 2; ++depth)
        for (int seed = 0; seed < 40; ++seed)
        {
            SCOPED_TRACE(testing::Message() << "depth " << depth << " seed " << seed);
            build_at(depth, seed);
            EXPECT_EQ(depth + 1, land_masses());
        }
}

TEST_F(ShoalsTest, ShopsAndEntrancesStandWhereTheyWere)
{
    const coord_def shop(20, 30), lab(50, 40), portal(6, 6);
    you.your_level = branch_absolute_depth(BRANCH_SHOALS, 2);
    for (int seed = 0; seed < 5; ++seed)
    {
        seed_random(seed);
        reset_level_state();
        build_basic_level(you.your_level);
        grd(shop) = DNGN_ENTER_SHOP;
        grd(lab) = DNGN_ENTER_LABYRINTH;
        grd(portal) = DNGN_ENTER_PORTAL_VAULT;
        shoals_level(you.your_level);
        EXPECT_EQ(DNGN_ENTER_SHOP, grd(shop)) << seed;
        EXPECT_EQ(DNGN_ENTER_LABYRINTH, grd(lab)) << seed;
        EXPECT_EQ(DNGN_ENTER_PORTAL_VAULT, grd(portal)) << seed;
    }
}

TEST_F(ShoalsTest, LastLevelHasARowOfUpStairsAndTheRuneMap)
{
    add_map("fixture_shoal_rune", {"...", ".O.", "..."}, "shoal_rune");
    const int bottom = branches[BRANCH_SHOALS].depth;
    for (int seed = 0; seed < 6; ++seed)
    {
        SCOPED_TRACE(seed);
        build_at(bottom, seed);
        EXPECT_EQ(0, down_stairs());
        EXPECT_TRUE(map_was_placed("fixture_shoal_rune"));
        // The three up stairs in a row: III, I, II.
        bool row = false;
        for (int x = 1; x < GXM - 1; ++x)
            for (int y = 0; y < GYM; ++y)
                row |= grd[x - 1][y] == DNGN_STONE_STAIRS_UP_III
                       && grd[x][y] == DNGN_STONE_STAIRS_UP_I
                       && grd[x + 1][y] == DNGN_STONE_STAIRS_UP_II;
        EXPECT_TRUE(row);
        // Islands past the second asked for place maps, found none and
        // stayed bare: only the rune map is on the level.
        EXPECT_EQ(1u, placed_maps.size());
    }
}

TEST_F(ShoalsTest, LastLevelWithoutARuneMapVetoesTheLevel)
{
    level_vetoed = false;
    build_at(branches[BRANCH_SHOALS].depth, 3);
    EXPECT_TRUE(level_vetoed);
    level_vetoed = false;
}

TEST_F(ShoalsTest, WholeShoalsLevelsAtEveryDepth)
{
    add_map("fixture_shoal_rune", {"...", ".O.", "..."}, "shoal_rune");
    for (int depth = 1; depth <= branches[BRANCH_SHOALS].depth; ++depth)
    {
        SCOPED_TRACE(depth);
        you.your_level = branch_absolute_depth(BRANCH_SHOALS, depth);
        seed_random(depth);
        reset_level_monsters();
        forget_used_maps();
        ASSERT_TRUE(generate_level(you.your_level, LEVEL_DUNGEON));
        EXPECT_EQ("shoals", env.properties["layout_type_key"].get_string());
        EXPECT_NE(std::string::npos, env.properties["build_method_key"].get_string().find(
                                         make_stringf("shoals [%d]", you.your_level)));
        EXPECT_GT(count_all(DNGN_DEEP_WATER), 1000);
        EXPECT_EQ(0, count_all(DNGN_WATER_STUCK));
    }
}

TEST_F(ShoalsTest, StairsClobberIslandZeroWhenEveryCentreHoldsAShop)
{
    // Shops on every cell survive the flood, so no island's centre row is
    // free; the up stairs overwrite island 0's and the builder says so.
    add_map("fixture_shoal_rune", {"..."}, "shoal_rune");
    you.your_level = branch_absolute_depth(BRANCH_SHOALS, branches[BRANCH_SHOALS].depth);
    seed_random(11);
    reset_level_state();
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            grd[x][y] = DNGN_ENTER_SHOP;
    clear_message_history();
    shoals_level(you.your_level);

    const std::vector<std::string> said = messages();
    ASSERT_EQ(1u, said.size());
    EXPECT_EQ(std::to_string(MSGCH_ERROR) + ": Clobbering critical features: 80 80 80.", said[0]);
    for (int f = DNGN_STONE_STAIRS_UP_I; f <= DNGN_STONE_STAIRS_UP_III; ++f)
        EXPECT_EQ(1, count_all(f)) << f;
    EXPECT_EQ((GXM - 2) * (GYM - 2) - 3, count_all(DNGN_ENTER_SHOP));
}
