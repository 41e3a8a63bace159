// Vampiric Draining and the touch of Freeze on one adjacent creature, with
// the attack confirmation that can call them off; the drain-life power on
// everything in sight, capped by its power, and its power's assertion.
#include "magic/spells1-drain.h"

#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "config/macro.h"
#include "effect_fixture.h"
#include "foundation/stuff.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon_resists.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "view/targeting.h"

namespace
{
// Casts Vampiric Draining, the touch of burn_freeze_crush() and drain_life() at creatures around
// the player and weighs what they lose against what he gains. Monsters from sturdy() start with
// 1000 hit points, so the damage is 1000 - hp. Most single victims stand on this cell, which
// east() hands to the spell as a finished target choice, while attack confirmations are answered
// from the key buffer. Seeded loops must call remove() before the next creature takes the cell.
const coord_def EAST(41, 35);

class DrainTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        // Leaves plenty of hit points missing: Vampiric Draining takes no more than the caster
        // lacks, and refuses to work at full health.
        you.hp = 10;
        take();
    }
    // Stands in for the targeting prompt. `delta` and `target` must name the same cell, one step
    // east of the player.
    static target_choice east()
    {
        target_choice t;
        t.valid = true;
        t.delta = coord_def(1, 0);
        t.target = EAST;
        return t;
    }
    static void remove(monsters& mon)
    {
        // Needs the position that the next line wipes, so the grid is cleared first.
        mgrd(mon.pos()) = NON_MONSTER;
        mon = monsters();
    }
};

TEST_F(DrainTest, VampiricDrainingHealsByHalfTheDrain)
{
    EXPECT_FALSE(cast_vampiric_draining(50, east()));
    EXPECT_EQ("plain:There isn't anything there!\n", take());

    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        you.hp = 10;
        monsters& orc = sturdy(MONS_ORC, EAST);
        ASSERT_TRUE(cast_vampiric_draining(70, east()));
        const int drain = 1000 - orc.hp;
        EXPECT_GE(drain, 3);
        EXPECT_LE(drain, 3 + 8 + 9);
        // Integer halves: a drain of 7 gives back 3, taking the player from 10 to 13.
        EXPECT_EQ(10 + drain / 2, you.hp);
        EXPECT_EQ(MHITYOU, orc.foe);
        remove(orc);
    }
    EXPECT_TRUE(has(take(), "plain:You feel life coursing into your body.\n"));

    // The drain is capped by the caster's missing hit points.
    monsters& orc = sturdy(MONS_ORC, EAST);
    // One missing hit point caps the drain at 1, and 1 / 2 is 0, so the orc is hurt and the player
    // gains nothing.
    you.hp = you.hp_max - 1;
    EXPECT_TRUE(cast_vampiric_draining(70, east()));
    EXPECT_EQ(999, orc.hp);
    EXPECT_EQ(you.hp_max - 1, you.hp); // half of 1 is nothing
    you.hp = you.hp_max;
    // At full health the spell is refused before it touches the orc, which stays at 999.
    EXPECT_FALSE(cast_vampiric_draining(70, east()));
    EXPECT_EQ(999, orc.hp);
    take();

    // A summoned victim is hurt but feeds nobody.
    remove(orc);
    monsters& summoned = sturdy(MONS_ORC, EAST);
    add_enchantment(summoned, monster_enchantment(ENCH_ABJ, 0, KC_OTHER, 100));
    you.hp = 10;
    EXPECT_TRUE(cast_vampiric_draining(70, east()));
    EXPECT_LT(summoned.hp, 1000);
    EXPECT_EQ(10, you.hp);
    EXPECT_FALSE(has(take(), "coursing"));
}

TEST_F(DrainTest, VampiricDrainingOnTheUnholyAndTheUnliving)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        monsters& zombie = sturdy(MONS_SMALL_ZOMBIE, EAST);
        you.hp = you.hp_max = 100;
        // The backlash hurts the caster, yet the call still reports false, as it does when no
        // target is there.
        EXPECT_FALSE(cast_vampiric_draining(70, east()));
        EXPECT_EQ("plain:Aaaarggghhhhh!\n", take());
        EXPECT_GE(100 - you.hp, 10);
        EXPECT_LE(100 - you.hp, 48);
        EXPECT_EQ(1000, zombie.hp);
        // Never the last hit point.
        you.hp = 5;
        EXPECT_FALSE(cast_vampiric_draining(70, east()));
        // The backlash was at least 10 above, so 5 hit points would not survive it without the
        // floor of 1.
        EXPECT_EQ(1, you.hp);
        take();
        remove(zombie);
    }

    // The golem differs from the zombie: it cannot be drained either, but there is no backlash.
    monsters& golem = sturdy(MONS_CLAY_GOLEM, EAST);
    you.hp = 10;
    EXPECT_FALSE(cast_vampiric_draining(70, east()));
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
    EXPECT_EQ(1000, golem.hp);
}

TEST_F(DrainTest, DecliningToAttackAFriendStopsBothSpells)
{
    monsters& friend_orc = sturdy(MONS_ORC, EAST);
    friend_orc.attitude = ATT_FRIENDLY;
    add_key_to_buffer('n');
    EXPECT_FALSE(cast_vampiric_draining(70, east()));
    add_key_to_buffer('n');
    EXPECT_FALSE(burn_freeze_crush(20, BEAM_COLD, &friend_orc));
    EXPECT_EQ(1000, friend_orc.hp);
    EXPECT_EQ(10, you.hp);
    EXPECT_EQ(ATT_FRIENDLY, friend_orc.attitude);
    // Both 'n' keys are gone, so each of the two spells did ask for confirmation.
    EXPECT_EQ(0, key_buffer_size());
    EXPECT_FALSE(has(take(), "You freeze"));

    // Going ahead counts, and the friend turns.
    add_key_to_buffer('Y');
    EXPECT_TRUE(burn_freeze_crush(20, BEAM_COLD, &friend_orc));
    // The orc is still "your orc" here although it ends up hostile: the message names it as it was
    // before it turned.
    EXPECT_TRUE(has(take(), "plain:You freeze your orc.\n"));
    EXPECT_LT(friend_orc.hp, 1000);
    EXPECT_EQ(ATT_HOSTILE, friend_orc.attitude);
}

TEST_F(DrainTest, TouchVerbsDamageAndTheColdsLossOfEnergy)
{
    // A null monster means that nobody is close enough; it gives a message and still returns true,
    // unlike Vampiric Draining at an empty cell.
    EXPECT_TRUE(burn_freeze_crush(20, BEAM_COLD, nullptr));
    EXPECT_EQ("plain:There isn't anything close enough!\n", take());

    // The last row uses a flavour without a verb of its own, for which the blanks are printed as
    // they are.
    struct
    {
        beam_type flavour;
        const char* said;
    } verbs[] = {
        {BEAM_FIRE, "plain:You burn the orc.\n"},
        {BEAM_COLD, "plain:You freeze the orc.\n"},
        {BEAM_MISSILE, "plain:You crush the orc.\n"},
        {BEAM_ELECTRICITY, "plain:You zap the orc.\n"},
        {BEAM_ACID, "plain:You ______ the orc.\n"},
    };
    for (const auto& v : verbs)
    {
        monsters& orc = sturdy(MONS_ORC, EAST);
        EXPECT_TRUE(burn_freeze_crush(20, v.flavour, &orc));
        EXPECT_TRUE(has(take(), v.said)) << v.said;
        remove(orc);
    }

    // Above 25 the power is 25: one die of 11; the energy lost is at most
    // random2(25 / 5 + 2) for a monster that does not resist cold.
    int most = 0, most_energy = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        seed_random(seed);
        monsters& orc = sturdy(MONS_ORC, EAST);
        // The energy range below applies only to a monster without cold resistance, so the test
        // stops if the orc has any.
        ASSERT_EQ(0, monster_res_cold(orc));
        orc.energy = 100;
        ASSERT_TRUE(burn_freeze_crush(200, BEAM_COLD, &orc));
        most = std::max(most, 1000 - orc.hp);
        most_energy = std::max(most_energy, 100 - orc.energy);
        EXPECT_EQ(MHITYOU, orc.foe);
        remove(orc);
    }
    // The upper limits are the rule: 11 from the die, and 6 because random2(25 / 5 + 2) is
    // random2(7), which gives 0 to 6. The lower ones only ask that sixty seeds come near the top.
    EXPECT_GE(most, 8);
    EXPECT_LE(most, 11);
    EXPECT_GE(most_energy, 4);
    EXPECT_LE(most_energy, 6);
    take();
}

TEST_F(DrainTest, DrainLifeTakesFromEveryLivingCreatureInSight)
{
    monsters& orc = sturdy(MONS_ORC, EAST);
    monsters& rat = sturdy(MONS_RAT, coord_def(38, 35));
    monsters& zombie = sturdy(MONS_SMALL_ZOMBIE, coord_def(40, 37));
    monsters& far = sturdy(MONS_ORC, coord_def(60, 35)); // out of sight
    you.hp = 10;
    drain_life(20);
    const std::string said = take();
    EXPECT_TRUE(has(said, "plain:You draw life from your surroundings.\n"));
    EXPECT_TRUE(has(said, "plain:You draw life from the orc.\n"));
    EXPECT_TRUE(has(said, "plain:You draw life from the rat.\n"));
    EXPECT_TRUE(has(said, "plain:You feel life flooding into your body.\n"));
    EXPECT_FALSE(has(said, "zombie"));
    const int taken = (1000 - orc.hp) + (1000 - rat.hp);
    EXPECT_GE(1000 - orc.hp, 3);
    EXPECT_LE(1000 - rat.hp, 3 + 6 + 19);
    EXPECT_EQ(1000, zombie.hp);
    EXPECT_EQ(1000, far.hp);
    // Half of the total comes back, up to twice the power: 30 points taken give 15, while anything
    // from 80 up gives 40.
    EXPECT_EQ(10 + std::min(taken / 2, 40), you.hp);

    // However much is drained, at most twice the power comes back.
    for (int i = 0; i < 6; ++i)
        sturdy(MONS_ORC, coord_def(39 + i, 33));
    you.hp = 10;
    drain_life(1);
    // The cap is 2 * 1, so the player ends at 10 + 2. Eight victims in sight losing 3 or more each
    // would otherwise give back at least 12.
    EXPECT_EQ(12, you.hp);
}

TEST_F(DrainTest, DrainLifePowerIsTheInvocationsSkill)
{
    // 28 is the first value past the limit. The call runs in a child process, and the text is
    // matched against what the failed assertion prints.
    EXPECT_DEATH(drain_life(28), "pow <= 27");
}
} // namespace
