// The escape cards: the Portal's teleports and control, swaps, speed, the
// Banshee's fear, Damnation, dispersal, the Warpwright's trap and Flight.
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/transform.h"
#include "player_rules/transformation.h"
#include "world/level_id.h"
#include "world/traps.h"

namespace
{
class EscapeCardTest : public CardTest
{
protected:
    void TearDown() override
    {
        you.duration[DUR_TELEPORT] = 0;
        you.duration[DUR_CONTROL_TELEPORT] = 0;
        CardTest::TearDown();
    }
    static int traps_around(trap_type type)
    {
        int n = 0;
        for (const trap_record& trap : env.trap)
            n += trap.type == type && is_adjacent(trap.pos, you.pos());
        return n;
    }
};
} // namespace

TEST_F(EscapeCardTest, ThePortalDelaysTeleportsAtLevelZeroAndGrantsControlHigher)
{
    EXPECT_TRUE(draw(CARD_PORTAL, 0));
    EXPECT_GT(you.duration[DUR_TELEPORT], 0);
    EXPECT_EQ(you.duration[DUR_CONTROL_TELEPORT], 0);
    // A second one cancels the pending teleport.
    draw(CARD_PORTAL, 0);
    EXPECT_EQ(you.duration[DUR_TELEPORT], 0);
    EXPECT_TRUE(said_contains(seen(), "You feel strangely stable."));

    // Level 2 teleports at once, with six turns of control: the player
    // answers the control prompt by staying where he is.
    keys(".\r");
    draw(CARD_PORTAL, 2);
    EXPECT_EQ(you.duration[DUR_CONTROL_TELEPORT], 6);
    EXPECT_EQ(you.duration[DUR_TELEPORT], 0);

    // A longer control is never cut down to six.
    you.duration[DUR_CONTROL_TELEPORT] = 9;
    keys(".\r");
    draw(CARD_PORTAL, 2);
    EXPECT_EQ(you.duration[DUR_CONTROL_TELEPORT], 9);
}

TEST_F(EscapeCardTest, SwapTradesPlacesWithAMonsterInSightOrSpins)
{
    EXPECT_TRUE(draw(CARD_SWAP, 0));
    EXPECT_EQ(stored_texts(), "You spin around.\n");

    const coord_def start = you.pos();
    const coord_def there = start + coord_def(3, 2);
    monsters& mon = put_monster(MONS_GOBLIN, there);
    draw(CARD_SWAP, 0);
    EXPECT_EQ(you.pos(), there);
    EXPECT_EQ(mon.pos(), start);
}

TEST_F(EscapeCardTest, TheBansheeFrightensEveryMonsterInView)
{
    monsters& near = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    monsters& far = put_monster(MONS_GOBLIN, you.pos() + coord_def(-4, 3));
    seed_random(7);
    draw(CARD_BANSHEE, 2);
    EXPECT_TRUE(has_enchantment(near, ENCH_FEAR));
    EXPECT_TRUE(has_enchantment(far, ENCH_FEAR));
}

TEST_F(EscapeCardTest, DamnationOnlyWorksInTheDungeon)
{
    for (level_kind_type type :
         {LEVEL_ABYSS, LEVEL_PANDEMONIUM, LEVEL_LABYRINTH, LEVEL_PORTAL_VAULT})
    {
        you.level_type = type;
        draw(CARD_DAMNATION, 0);
        EXPECT_EQ(stored_texts(), "Nothing appears to happen.\n") << type;
    }
    you.level_type = LEVEL_DUNGEON;
    // The player's own banishment, a level change, is tested with the other
    // banishments.
}

TEST_F(EscapeCardTest, TheTombWallsThePlayerInAndSolitudeSendsNeighboursAway)
{
    // Without power no wall rises; with it the open cells around wall the
    // player in, but not the one a monster stands on.
    you.skills[SK_EVOCATIONS] = 0;
    card_effect(CARD_TOMB, DECK_RARITY_COMMON, false);
    EXPECT_EQ(stored_texts(), "Nothing appears to happen.\n");
    const coord_def beside = you.pos() + coord_def(0, 1);
    monsters& goblin = put_monster(MONS_GOBLIN, beside);
    you.skills[SK_EVOCATIONS] = 27;
    card_effect(CARD_TOMB, DECK_RARITY_LEGENDARY, false);
    EXPECT_TRUE(said_contains(stored_texts(), "Walls emerge from the floor!"));
    EXPECT_EQ(grd(beside), DNGN_FLOOR);
    int walls = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            walls += grd(you.pos() + coord_def(dx, dy)) == DNGN_ROCK_WALL;
    EXPECT_GE(walls, 5);
    EXPECT_EQ(grd(you.pos()), DNGN_FLOOR);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            grd(you.pos() + coord_def(dx, dy)) = DNGN_FLOOR;
    mgrd(beside) = NON_MONSTER;
    goblin = monsters();

    draw(CARD_SOLITUDE, 0);
    EXPECT_EQ(stored_texts(), "The air shimmers briefly around you.\n");

    // A neighbour is sent away, or resists with a word.
    for (int seed = 1; seed <= 6; ++seed)
    {
        seed_random(seed);
        const coord_def next = you.pos() + coord_def(1, 0);
        monsters& goblin = put_monster(MONS_GOBLIN, next);
        update_player_los();
        draw(CARD_SOLITUDE, 2);
        const std::string said = stored_texts();
        EXPECT_TRUE(goblin.pos() != next || said_contains(said, "resists.")) << said;
        mgrd(goblin.pos()) = NON_MONSTER;
        goblin = monsters();
    }
}

TEST_F(EscapeCardTest, TheWarpwrightHidesATeleportTrapBesideThePlayer)
{
    // Walled in: nothing happens, and nothing is said.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                grd(you.pos() + coord_def(dx, dy)) = DNGN_ROCK_WALL;
    draw(CARD_WARPWRIGHT, 2);
    EXPECT_EQ(traps_around(TRAP_TELEPORT), 0);
    EXPECT_EQ(stored_texts(), "");

    // One floor cell left: the trap goes there, hidden at level 0...
    const coord_def gap = you.pos() + coord_def(1, 1);
    grd(gap) = DNGN_FLOOR;
    draw(CARD_WARPWRIGHT, 0);
    EXPECT_EQ(traps_around(TRAP_TELEPORT), 1);
    EXPECT_EQ(grd(gap), DNGN_UNDISCOVERED_TRAP);

    // ...and shown at once from level 1.
    trap_record::clear_if_at(gap);
    draw(CARD_WARPWRIGHT, 1);
    EXPECT_EQ(grd(gap), DNGN_TRAP_MAGICAL);

    you.level_type = LEVEL_ABYSS;
    trap_record::clear_if_at(gap);
    draw(CARD_WARPWRIGHT, 1);
    EXPECT_EQ(stored_texts(), "The power of the Abyss blocks your magic.\n");
    EXPECT_EQ(traps_around(TRAP_TELEPORT), 0);
}

TEST_F(EscapeCardTest, SpeedAndFlightByLevel)
{
    draw(CARD_VELOCITY, 0);
    EXPECT_GT(you.duration[DUR_SWIFTNESS], 0);
    EXPECT_EQ(you.duration[DUR_LEVITATION], 0);

    you.duration[DUR_SWIFTNESS] = 0;
    draw(CARD_VELOCITY, 1);
    EXPECT_GT(you.duration[DUR_SWIFTNESS], 0);
    EXPECT_GT(you.duration[DUR_LEVITATION], 0);

    draw(CARD_VELOCITY, 2);
    EXPECT_GT(you.duration[DUR_HASTE], 0);

    // Flight at level 2 also opens a shaft under the player, shown, where
    // shafts may open.
    you.duration[DUR_LEVITATION] = 0;
    you.your_level = 4;
    ASSERT_TRUE(shaft_allowed_here(current_level_id()));
    draw(CARD_FLIGHT, 2);
    EXPECT_GT(you.duration[DUR_LEVITATION], 0);
    const trap_record* shaft = trap_on_square(you.pos());
    ASSERT_NE(shaft, nullptr);
    EXPECT_EQ(shaft->type, TRAP_SHAFT);
    EXPECT_NE(grd(you.pos()), DNGN_UNDISCOVERED_TRAP);
    EXPECT_TRUE(said_contains(seen(), "A shaft materialises beneath you!"));
}

TEST_F(EscapeCardTest, FlightAtLevelZeroTurnsThePlayerIntoASpiderOrABat)
{
    int spiders = 0, bats = 0;
    for (int seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        untransform();
        you.duration[DUR_INVIS] = 0;
        draw(CARD_FLIGHT, 0);
        const int form = you.attribute[ATTR_CURRENT_FORM];
        spiders += form == TRAN_SPIDER;
        bats += form == TRAN_BAT;
        EXPECT_TRUE(form == TRAN_SPIDER || form == TRAN_BAT) << seed << " " << seen();
    }
    untransform();
    EXPECT_GT(spiders, 0);
    EXPECT_GT(bats, 0);
}
