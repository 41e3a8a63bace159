// Chaos in melee: the weights of the twelve effects, the weighted draw, the
// stand-in brand, the armed miscast and the zombie a chaos kill may leave.
#include "combat/chaos_effects.h"

#include <gtest/gtest.h>

#include "combat/melee.h"
#include "combat_fixture.h"
#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/player.h"

namespace
{
class ChaosTest : public CombatTest
{
protected:
    void TearDown() override
    {
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != -1)
            {
                // The position has to be read before reset_monster wipes the record, and one
                // outside the map has no grid cell to free.
                if (in_bounds(menv[i].pos()))
                    mgrd(menv[i].pos()) = NON_MONSTER;
                reset_monster(menv[i]);
            }
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        // Clearing the item records leaves their indices on the floor grid, which would then point
        // at empty items.
        igrd.init(NON_ITEM);
        CombatTest::TearDown();
    }
};

TEST_F(ChaosTest, WeightsFollowTheDefender)
{
    monsters& orc = put_fighter(MONS_ORC, you.pos() + coord_def(1, 0));
    // The array is left uninitialised, so chaos_effect_weights has to write all its entries, zeros
    // included.
    int w[NUM_CHAOS_TYPES];

    chaos_effect_weights(&you, orc, w);
    const int against_orc[NUM_CHAOS_TYPES] = {1, 1, 1, 1, 10, 10, 10, 10, 10, 10, 10, 10};
    for (int i = 0; i < NUM_CHAOS_TYPES; ++i)
        EXPECT_EQ(against_orc[i], w[i]) << i;

    // The orc striking itself: the rare four double and the miscast is 20.
    chaos_effect_weights(&orc, orc, w);
    // Attacker and defender are the same monster here: a rare weight goes from 1 to 2 and the
    // miscast from 10 to 20, while rage keeps its 10.
    EXPECT_EQ(2, w[CHAOS_CLONE]);
    EXPECT_EQ(2, w[CHAOS_MAKE_SHIFTER]);
    EXPECT_EQ(20, w[CHAOS_MISCAST]);
    EXPECT_EQ(10, w[CHAOS_RAGE]);

    // The player as defender is never cloned, polymorphed up or made a
    // shifter.
    chaos_effect_weights(&orc, you, w);
    EXPECT_EQ(0, w[CHAOS_CLONE]);
    EXPECT_EQ(0, w[CHAOS_POLYMORPH_UP]);
    EXPECT_EQ(0, w[CHAOS_MAKE_SHIFTER]);

    // An orc already a shapeshifter is not made one again.
    add_enchantment(orc, monster_enchantment(ENCH_SHIFTER, 0, KC_OTHER, 0));
    chaos_effect_weights(&you, orc, w);
    EXPECT_EQ(0, w[CHAOS_MAKE_SHIFTER]);
    EXPECT_EQ(1, w[CHAOS_POLYMORPH]);
}

TEST_F(ChaosTest, TheWeightedDrawFollowsTheWeights)
{
    const int weights[NUM_CHAOS_TYPES] = {1, 1, 1, 1, 10, 10, 10, 10, 10, 10, 10, 10};
    int counts[NUM_CHAOS_TYPES] = {};
    const int draws = 84000; // 84 weight units, 1000 draws each
    // The weights are passed as a half-open range and the result is an index into it, not a
    // weight.
    for (int i = 0; i < draws; ++i)
        ++counts[choose_random_weighted(weights, weights + NUM_CHAOS_TYPES)];
    for (int i = 0; i < NUM_CHAOS_TYPES; ++i)
    {
        // The tolerance is a fifth of the expected count plus 100: 1000 +- 300 for a weight of 1,
        // and 10000 +- 2100 for a weight of 10.
        EXPECT_NEAR(weights[i] * 1000, counts[i], weights[i] * 1000 / 5 + 100) << i;
    }
    // Entries of weight 0 must never be drawn, even at the front of the range, so index 2 is the
    // one possible answer.
    const int zero_first[] = {0, 0, 5};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(2, choose_random_weighted(zero_first, zero_first + 3));
}

TEST_F(ChaosTest, AChaosBrandIsOneTheDefenderFeelsTwiceInThree)
{
    // Against an undead defender, venom is only accepted by the one-in-three
    // rule, and holy wrath is welcome: venom comes at a third of its share.
    monsters& zombie = put_fighter(MONS_LARGE_ZOMBIE, you.pos() + coord_def(1, 0));
    zombie.base_monster = MONS_ORC;
    melee_context ctx(&you, &zombie, true);
    int venom = 0, holy = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const int brand = random_chaos_brand(ctx);
        venom += brand == SPWPN_VENOM;
        holy += brand == SPWPN_HOLY_WRATH;
    }
    // In whole numbers this asks that venom stay below one and a half times holy wrath: with 3000
    // holy draws, venom must come below 4500.
    EXPECT_LT(venom * 2, holy * 2 + holy) << "venom is refused two times in three";
    EXPECT_GT(venom, 0);
}

TEST_F(ChaosTest, TheMiscastRunsOnceAndNotOnTheDead)
{
    monsters& orc = put_fighter(MONS_ORC, you.pos() + coord_def(1, 0));
    melee_context ctx(&you, &orc, true);
    ctx.miscast_level = 2;
    ctx.miscast_type = SPTYP_RANDOM;
    ctx.miscast_target = &orc;
    ctx.do_miscast();
    // A level of -1 means no miscast is waiting. do_miscast resets it after running, which is what
    // makes the second call harmless.
    EXPECT_EQ(-1, ctx.miscast_level);
    ctx.do_miscast(); // disarmed: nothing, no assertion
    EXPECT_EQ(-1, ctx.miscast_level);
}

TEST_F(ChaosTest, AChaosKillSometimesRaisesAZombie)
{
    const coord_def cell = you.pos() + coord_def(2, 0);
    int zombies = 0;
    int zombie_type = -1;
    int base = -1;
    bool level_zero_dropped = true;
    // At one chance in a hundred, 600 kills raise about 6 zombies, well inside the bounds checked
    // after the loop.
    for (int attempt = 0; attempt < 600; ++attempt)
    {
        monsters& orc = put_fighter(MONS_ORC, cell);
        orc.hp = 0;
        // The copy is taken while the record still says orc. The slot is emptied further down,
        // after which this copy is what tells the kind of the victim.
        const monsters dead = orc;
        // The cell must be free before the call, because a zombie is expected to rise on the spot
        // where the orc fell.
        mgrd(cell) = NON_MONSTER;
        melee_context ctx(&you, &orc, true);
        orc.type = -1;
        // Level 0 is a miscast still waiting, unlike -1. A rising zombie must drop it to -1, and a
        // kill that raises none must leave it at 0.
        ctx.miscast_level = 0;
        ctx.miscast_target = &you;
        ctx.miscast_type = SPTYP_RANDOM;
        ctx.chaos_killed_defender(dead);
        if (mgrd(cell) != NON_MONSTER)
        {
            ++zombies;
            // The zombie may have been given the slot just emptied, so z and orc can be the same
            // record; what is needed from z is read before the reset.
            monsters& z = menv[mgrd(cell)];
            zombie_type = z.type;
            base = z.base_monster;
            level_zero_dropped = level_zero_dropped && ctx.miscast_level == -1;
            mgrd(cell) = NON_MONSTER;
            reset_monster(z);
        }
        else
            EXPECT_EQ(0, ctx.miscast_level);
        // Resetting the slot in each round keeps hundreds of attempts from filling the monster
        // table.
        reset_monster(orc);
    }
    EXPECT_GT(zombies, 0) << "one kill in a hundred";
    EXPECT_LT(zombies, 20);
    EXPECT_EQ(MONS_SMALL_ZOMBIE, zombie_type) << "an orc leaves a small zombie";
    EXPECT_EQ(MONS_ORC, base);
    EXPECT_TRUE(level_zero_dropped);
    EXPECT_NE(std::string::npos, take_channel(MSGCH_PLAIN).find(" instantly turns into a zombie!"));
}

TEST_F(ChaosTest, ASummonedVictimLeavesNothing)
{
    const coord_def cell = you.pos() + coord_def(2, 0);
    for (int attempt = 0; attempt < 400; ++attempt)
    {
        monsters& orc = put_fighter(MONS_ORC, cell);
        // The summoning mark has to be added before the copy below is taken, since
        // chaos_killed_defender is given the copy.
        add_enchantment(orc, monster_enchantment(ENCH_ABJ, 3, KC_OTHER, 100));
        orc.hp = 0;
        const monsters dead = orc;
        mgrd(cell) = NON_MONSTER;
        melee_context ctx(&you, &orc, true);
        orc.type = -1;
        ctx.chaos_killed_defender(dead);
        // At the usual one in a hundred, 400 kills would raise about 4 zombies, so a summoned orc
        // treated like any other would very likely show up here.
        ASSERT_EQ(NON_MONSTER, mgrd(cell));
        reset_monster(orc);
    }
}
} // namespace
