// The dungeon cards on the open test level: Water and the Minefield change
// the cells around the player but not his own, the Trowel refuses on stairs
// and raises an altar or statues, the Stairs pull and push staircases in
// turn, the Map, Dowsing and Vitrification.
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "item_rules/card_effects_dungeon.h"
#include "world/terrain.h"
#include "world/traps.h"

namespace
{
class DungeonCardTest : public CardTest
{
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        seed_random(5);
    }
    // The cells of the feature within the radius (circular), the player's
    // own cell excluded, and whether any lies beyond it.
    static int count_within(dungeon_feature_type feat, int radius, bool& beyond)
    {
        int n = 0;
        beyond = false;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                const coord_def c(x, y);
                if (grd(c) != feat || c == you.pos())
                    continue;
                const coord_def d = c - you.pos();
                if (d.x * d.x + d.y * d.y <= radius * radius)
                    ++n;
                else
                    beyond = true;
            }
        return n;
    }
    // The first message of a draw.
    static std::string messages_of(int card, int level)
    {
        draw(card, level);
        const std::string said = stored_texts();
        return said.substr(0, said.find('\n') + 1);
    }
};
} // namespace

TEST_F(DungeonCardTest, WaterMakesAPondATideOrAFloodAroundThePlayer)
{
    bool beyond = false;
    EXPECT_EQ(messages_of(CARD_WATER, 0), "You create a pond!\n");
    EXPECT_GT(count_within(DNGN_SHALLOW_WATER, 4, beyond), 0);
    EXPECT_FALSE(beyond);
    EXPECT_EQ(count_within(DNGN_DEEP_WATER, 8, beyond), 0);
    EXPECT_EQ(grd(you.pos()), DNGN_FLOOR);

    grd.init(DNGN_FLOOR);
    EXPECT_EQ(messages_of(CARD_WATER, 1), "You feel the tide rushing in!\n");
    EXPECT_GT(count_within(DNGN_DEEP_WATER, 6, beyond), 0);
    EXPECT_FALSE(beyond);
    EXPECT_NE(grd(you.pos()), DNGN_DEEP_WATER);

    // The flood covers every floor cell in sight within 8, traps washed
    // away, and leaves the player only shallow water.
    grd.init(DNGN_FLOOR);
    put_trap(TRAP_DART, you.pos() + coord_def(2, 0), true);
    EXPECT_EQ(messages_of(CARD_WATER, 2), "Water floods your area!\n");
    EXPECT_EQ(grd(you.pos()), DNGN_SHALLOW_WATER);
    EXPECT_EQ(trap_on_square(you.pos() + coord_def(2, 0)), nullptr);
    EXPECT_EQ(count_within(DNGN_FLOOR, 8, beyond), 0);
    grd(you.pos()) = DNGN_FLOOR;
}

TEST_F(DungeonCardTest, TheMinefieldLaysTrapsOrPoolsButNotUnderThePlayer)
{
    for (int level = 0; level <= 2; ++level)
    {
        reset_level();
        grd.init(DNGN_FLOOR);
        update_player_los();
        EXPECT_EQ(messages_of(CARD_MINEFIELD, level), "");
        bool beyond = false;
        EXPECT_GT(count_within(DNGN_UNDISCOVERED_TRAP, 2 * level + 2, beyond), 0) << level;
        EXPECT_FALSE(beyond) << level;
        EXPECT_EQ(grd(you.pos()), DNGN_FLOOR);
        EXPECT_EQ(trap_on_square(you.pos()), nullptr);
    }

    // In the Abyss the field is of deep water and lava.
    reset_level();
    grd.init(DNGN_FLOOR);
    you.level_type = LEVEL_ABYSS;
    draw(CARD_MINEFIELD, 0);
    you.level_type = LEVEL_DUNGEON;
    bool beyond = false;
    EXPECT_EQ(count_within(DNGN_UNDISCOVERED_TRAP, 8, beyond), 0);
    EXPECT_GT(count_within(DNGN_DEEP_WATER, 2, beyond) + count_within(DNGN_LAVA, 2, beyond), 0);
    EXPECT_EQ(grd(you.pos()), DNGN_FLOOR);
}

TEST_F(DungeonCardTest, TheTrowelRefusesOnStairsAndAltars)
{
    for (dungeon_feature_type feat : {DNGN_STONE_STAIRS_DOWN_I, DNGN_ALTAR_ZIN})
    {
        grd(you.pos()) = feat;
        at_level(1);
        EXPECT_FALSE(card_effect(CARD_TROWEL, DECK_RARITY_RARE, false));
        EXPECT_EQ(stored_texts(), "The dungeon trembles momentarily.\n"
                                  "Rovirav Ezidi seems disappointed in you.\n");
        EXPECT_EQ(grd(you.pos()), feat);
    }
    grd(you.pos()) = DNGN_FLOOR;
}

TEST_F(DungeonCardTest, TheTrowelRaisesAnAltarOrBuildsStatues)
{
    int altars = 0, nothing = 0;
    for (int seed = 1; seed <= 40; ++seed)
    {
        seed_random(seed);
        grd(you.pos()) = DNGN_FLOOR;
        const bool counted = draw(CARD_TROWEL, 0);
        const std::string said = stored_texts();
        if (grd(you.pos()) == DNGN_FLOOR)
        {
            ++nothing;
            EXPECT_FALSE(counted);
            EXPECT_EQ(said, "Nothing appears to happen.\n");
        }
        else
        {
            ++altars;
            EXPECT_TRUE(counted);
            EXPECT_EQ(said.substr(0, 12), "An altar to ") << said;
        }
    }
    grd(you.pos()) = DNGN_FLOOR;
    EXPECT_GT(altars, 0);
    EXPECT_GT(nothing, 0);

    // Level 1: a statue feature beside the player, or constructs.
    for (int seed = 1; seed <= 6; ++seed)
    {
        seed_random(seed);
        EXPECT_TRUE(draw(CARD_TROWEL, 1));
        const std::string said = seen();
        EXPECT_TRUE(said_contains(said, "A statue takes form beside you.")
                    || said_contains(said, "A menacing statue appears!")
                    || said_contains(said, "You construct a golem!"))
            << said;
    }
}

TEST_F(DungeonCardTest, TheStairsPullThenPushAStaircaseAlongTheLineOfSight)
{
    const coord_def stair = you.pos() + coord_def(4, 0);
    grd(stair) = DNGN_STONE_STAIRS_DOWN_I;
    const auto where_is_it = []
    {
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (grd[x][y] == DNGN_STONE_STAIRS_DOWN_I)
                    return coord_def(x, y);
        return coord_def(-1, -1);
    };

    draw(CARD_STAIRS, 0);
    EXPECT_TRUE(said_contains(seen(), "slides towards you!"));
    EXPECT_EQ(where_is_it(), you.pos() + coord_def(1, 0));
    EXPECT_EQ(you.duration[DUR_REPEL_STAIRS_MOVE], 1000);

    draw(CARD_STAIRS, 0);
    EXPECT_TRUE(said_contains(seen(), "slides away from you!"));
    const coord_def pushed = where_is_it();
    EXPECT_EQ(pushed.y, you.pos().y);
    EXPECT_GT(pushed.x - you.pos().x, 4);

    // Nothing in view: the next draw still pulls.
    grd(pushed) = DNGN_FLOOR;
    EXPECT_EQ(messages_of(CARD_STAIRS, 0), "No stairs available to move.\n");
    grd(stair) = DNGN_STONE_STAIRS_DOWN_I;
    draw(CARD_STAIRS, 0);
    EXPECT_TRUE(said_contains(seen(), "slides towards you!"));

    // A staircase already next to the player is not pulled; standing on one
    // repels climbing instead.
    EXPECT_EQ(where_is_it(), you.pos() + coord_def(1, 0));
    reset_stairs_card_count();
    grd(you.pos()) = DNGN_STONE_STAIRS_DOWN_II;
    draw(CARD_STAIRS, 0);
    EXPECT_EQ(where_is_it(), you.pos() + coord_def(1, 0)) << seen();
    EXPECT_EQ(you.duration[DUR_REPEL_STAIRS_CLIMB], 500);
    EXPECT_EQ(you.duration[DUR_REPEL_STAIRS_MOVE], 0);
}

TEST_F(DungeonCardTest, DowsingAtLevelTwoRunsAllThreeSenses)
{
    // A hidden trap close by comes to light.
    const coord_def near = you.pos() + coord_def(3, 1);
    put_trap(TRAP_DART, near, false);
    draw(CARD_DOWSING, 2);
    EXPECT_TRUE(said_contains(seen(), "You feel telepathic!"));
    EXPECT_EQ(grd(near), DNGN_TRAP_MECHANICAL);
    EXPECT_LE(you.duration[DUR_TELEPATHY], power_at(2) / 4);
}

TEST_F(DungeonCardTest, VitrificationClearsTheWallsAround)
{
    grd(you.pos() + coord_def(1, 0)) = DNGN_ROCK_WALL;
    draw(CARD_VITRIFICATION, 2);
    EXPECT_EQ(grd(you.pos() + coord_def(1, 0)), DNGN_CLEAR_ROCK_WALL);
}
