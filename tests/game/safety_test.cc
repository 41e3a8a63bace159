// The question before attacking a monster that is not hostile.
#include <gtest/gtest.h>

#include "../combat/combat_fixture.h"
#include "game/safety.h"

namespace
{
using AttackConfirmationTest = CombatTest;
} // namespace

TEST_F(AttackConfirmationTest, OnlyFriendsAndNeutralsAreAskedAbout)
{
    monsters& foe = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    type_keys("n");
    EXPECT_FALSE(confirm_attack_on_monster(foe, false, you.pos()));
    EXPECT_EQ(1, keys_queued()); // nothing was asked
    reset_key_buffer();

    const monster_attitude asked[] = {ATT_FRIENDLY, ATT_NEUTRAL, ATT_GOOD_NEUTRAL};
    for (monster_attitude att : asked)
    {
        foe.attitude = att;
        type_keys("n");
        EXPECT_TRUE(confirm_attack_on_monster(foe, false, you.pos())) << att;
        type_keys("y");
        EXPECT_FALSE(confirm_attack_on_monster(foe, false, you.pos())) << att;
        EXPECT_EQ(0, keys_queued());
    }

    // A confused player does not stop to think.
    you.duration[DUR_CONF] = 5;
    type_keys("n");
    EXPECT_FALSE(confirm_attack_on_monster(foe, false, you.pos()));
    EXPECT_EQ(1, keys_queued());
}
