// The spell cases of the necromancy on the caster, the translocations of
// things and alchemy, cast through the dispatch: which results end the cast
// with nothing spent and which count as cast although the effect refused.
#include "magic/spl-cast-transmute.h"

#include <string>

#include <gtest/gtest.h>

#include "../items/test_items.h"
#include "game/delay.h"
#include "items/itemprop.h"
#include "religion/religion.h"
#include "spell_fixture.h"
#include "world/terrain.h"

namespace
{
class TransmuteCaseTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        SpellTargetTest::SetUp();
        empty_player_pack();
        you.duration.init(0);
        you.delay_queue.clear();
        you.mp = you.mp_max = 20;
        seen();
    }
    void TearDown() override
    {
        you.duration.init(0);
        you.delay_queue.clear();
        empty_player_pack();
        SpellTargetTest::TearDown();
    }
};

TEST_F(TransmuteCaseTest, ACancelledPasswallSpendsNothing)
{
    grd(you.pos() + coord_def(1, 0)) = DNGN_ROCK_WALL;
    keys("\x1b");
    EXPECT_EQ(CAST_ABORT, perform_spell(SPELL_PASSWALL, 50, false));
    EXPECT_TRUE(you.delay_queue.empty());

    // A wall that will not let the player in still spends the spell.
    grd(you.pos() + coord_def(1, 0)) = DNGN_STONE_WALL;
    keys("l");
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_PASSWALL, 50, false));
    EXPECT_TRUE(has(seen(), "That's not a passable wall."));
    grd(you.pos() + coord_def(1, 0)) = DNGN_FLOOR;
}

TEST_F(TransmuteCaseTest, RefusalsAfterTheSpellTookHoldStillCount)
{
    // Full magic: sublimation of the body finds nothing to do.
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_SUBLIMATION_OF_BLOOD, 50, false));
    // No corpse underfoot: the distillation fizzles.
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_FULSOME_DISTILLATION, 50, false));
    EXPECT_TRUE(has(seen(), "The spell fizzles."));
    // A channel already long enough.
    you.duration[DUR_DEATH_CHANNEL] = 40;
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_DEATH_CHANNEL, 50, false));
    EXPECT_EQ(40, you.duration[DUR_DEATH_CHANNEL]);
    you.duration[DUR_DEATH_CHANNEL] = 0;
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_DEATH_CHANNEL, 50, false));
    EXPECT_GE(you.duration[DUR_DEATH_CHANNEL], 15);
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_DISPERSAL, 50, false));
    EXPECT_TRUE(has(seen(), "The air shimmers briefly around you."));
}

TEST_F(TransmuteCaseTest, ApportationOfNothingSpendsNothing)
{
    // The target cell two to the east, chosen with the cursor.
    keys("ll.");
    EXPECT_EQ(CAST_ABORT, perform_spell(SPELL_APPORTATION, 50, false));
    EXPECT_TRUE(has(seen(), "There are no items there."));
}
} // namespace
