// Whole games' worth of levels from fixed seeds: every level of every
// branch in order, the used maps carrying over from level to level as in
// play, and a Labyrinth per game. No level fails, every rune level holds
// its rune, every monster stands where it can live, and some games meet a
// way into a Labyrinth.
#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "level_walk.h"
#include "monsters/monster_record.h"
#include "shipped_levels_fixture.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
bool has_rune()
{
    for (const item_record& item : mitm)
        if (item.quantity > 0 && item.base_type == OBJ_MISCELLANY
            && item.sub_type == MISC_RUNE_OF_ZOT)
        {
            return true;
        }
    return false;
}

// Every monster stands on a cell it can live on.
int misplaced_monsters()
{
    int n = 0;
    for (const monsters& mon : menv)
        if (mon.type != -1 && in_bounds(mon.pos()) && !monster_habitable_grid(mon, grd(mon.pos())))
            ++n;
    return n;
}

bool has_feature(int feat)
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (grd[x][y] == feat)
                return true;
    return false;
}
} // namespace

TEST_F(ShippedLevelsTest, SeededGamesThroughEveryBranch)
{
    const int rune_branches[] = {
        BRANCH_SWAMP, BRANCH_SHOALS, BRANCH_SNAKE_PIT, BRANCH_SLIME_PITS, BRANCH_VAULTS,
        BRANCH_TOMB,  BRANCH_DIS,    BRANCH_GEHENNA,   BRANCH_COCYTUS,    BRANCH_TARTARUS};
    int games_with_labyrinth = 0;
    for (int game = 0; game < 8; ++game)
    {
        new_game(77000 + game);
        bool labyrinth = false;
        for (int branch = 0; branch < NUM_BRANCHES; ++branch)
            for (int depth = 1; depth <= branches[branch].depth; ++depth)
            {
                SCOPED_TRACE(
                    make_stringf("game %d %s:%d", game, branches[branch].abbreviation, depth));
                ASSERT_TRUE(build(branch, depth));
                labyrinth = labyrinth || has_feature(DNGN_ENTER_LABYRINTH);
                EXPECT_EQ(0, misplaced_monsters());
                if (depth == branches[branch].depth
                    && std::find(std::begin(rune_branches), std::end(rune_branches), branch)
                           != std::end(rune_branches))
                {
                    EXPECT_TRUE(has_rune());
                }
            }
        games_with_labyrinth += labyrinth;
        SCOPED_TRACE(make_stringf("game %d Labyrinth", game));
        ASSERT_TRUE(build(BRANCH_MAIN_DUNGEON, 14, LEVEL_LABYRINTH));
        EXPECT_TRUE(has_feature(DNGN_ESCAPE_HATCH_UP));
    }
    EXPECT_GE(games_with_labyrinth, 1);
    RecordProperty("games_with_labyrinth_entrance", games_with_labyrinth);
}

TEST_F(ShippedLevelsTest, EveryShoalsLastLevelHoldsItsRune)
{
    // The rune map floats onto an island and may fail to fit; such an
    // attempt is tried again.
    for (int seed = 1; seed <= 150; ++seed)
    {
        SCOPED_TRACE(make_stringf("seed %d", seed));
        new_game(seed);
        ASSERT_TRUE(build(BRANCH_SHOALS, branches[BRANCH_SHOALS].depth));
        EXPECT_TRUE(has_rune());
    }
}

// Pandemonium's ordinary levels each take one of the demon-realm maps, which
// may stand on any number of them: a game builds as many as it visits.
TEST_F(ShippedLevelsTest, TenPandemoniumLevelsInARow)
{
    new_game(7031714);
    int ordinary = 0;
    for (int level = 0; level < 10; ++level)
    {
        SCOPED_TRACE(make_stringf("Pandemonium level %d", level + 1));
        ASSERT_TRUE(build(BRANCH_MAIN_DUNGEON, 27, LEVEL_PANDEMONIUM));
        ordinary += placed("pan_");
    }
    EXPECT_GT(ordinary, 4);
}

// Games of the sweep that `make bench` runs over many: every level of
// every branch, the Labyrinth, the Abyss, a bazaar and Pandemonium build, and
// routes from where a player comes into each branch reach every entrance
// and every rune outside the branches whose levels may lie in islands. Game 7163 once put the Snake
// Pit's entrance on Lair:7 in a part of the level whose only up staircase
// no route from above leads to, and game 7466 the Elven Halls' entrance on
// Orc:4 behind a staircase that only a rejected attempt had reached. Games
// 20177 and 20195 put it on Orc:4, and game 40432 the Swamp's on Lair:3,
// behind staircases that only a way up of the branch's first level reached,
// where no player coming down into the branch lands. Game 50012 builds a
// Pandemonium level whose map walls in floor, where an arrival once landed.
TEST_F(ShippedLevelsTest, GamesOfTheSweepReachEveryEntranceAndRune)
{
    for (const uint32_t seed : {1u, 7163u, 7466u, 20177u, 20195u, 40432u, 50012u})
    {
        SCOPED_TRACE(make_stringf("game seed %u", seed));
        sweep_counts counts;
        sweep_game(seed, counts);
        std::string examples;
        for (const std::string& e : counts.examples)
            examples += e + "\n";
        EXPECT_EQ(0, counts.failed) << examples;
        EXPECT_EQ(0, counts.unreached_entrances) << examples;
        EXPECT_EQ(0, counts.unreached_runes) << examples;
        EXPECT_EQ(0, counts.walled_in_arrivals) << examples;
        EXPECT_GT(counts.entrances, 10);
        EXPECT_GE(counts.runes, 10);
    }
}
