// The shout command: its menu, the orders to allies through the pet target
// and the patrol points, and the silences.
#include "magic/effects.h"

#include <gtest/gtest.h>

#include "config/macro.h"
#include "effect_fixture.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"

namespace
{
class ShoutOrdersTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.turn_is_over = false;
        you.pet_target = MHITNOT;
        you.prev_targ = MHITNOT;
        // Two allies and a patrolling ally near the player, a foe beyond.
        ally = &put_filled(MONS_ORC, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
        guard = &put_filled(MONS_ORC, you.pos() + coord_def(0, 2), ATT_FRIENDLY);
        guard->patrol_point = guard->pos() + coord_def(1, 1);
        foe = &put_filled(MONS_GOBLIN, you.pos() + coord_def(4, 0));
        update_player_los();
    }

    static void keys(const std::string& typed)
    {
        for (char key : typed)
            add_key_to_buffer(static_cast<unsigned char>(key));
    }

    monsters* ally = nullptr;
    monsters* guard = nullptr;
    monsters* foe = nullptr;
};
} // namespace

TEST_F(ShoutOrdersTest, TheMenuOffersThePreviousTargetOnlyWhenItIsInSight)
{
    keys("x");
    shout_orders(false);
    std::string all = take();
    EXPECT_TRUE(has(all, "prompt:What do you say?")) << all;
    EXPECT_TRUE(has(all, "plain: t - Shout!")) << all;
    EXPECT_TRUE(has(all, "plain:Orders for allies: a - Attack new target.\n")) << all;
    EXPECT_TRUE(has(all, "plain:                   s - Stop attacking.")) << all;
    EXPECT_TRUE(has(all, "plain:                   w - Wait here.           f - Follow me."));
    EXPECT_TRUE(has(all, "plain:Okely-dokely.")) << all;
    EXPECT_FALSE(you.turn_is_over);

    you.prev_targ = static_cast<int16_t>(foe->monster_index());
    keys("p");
    shout_orders(false);
    all = take();
    EXPECT_TRUE(has(all, "a - Attack new target.   p - Attack previous target.")) << all;
    EXPECT_TRUE(has(all, "plain:Attack!")) << all;
    EXPECT_EQ(you.pet_target, foe->monster_index());
    EXPECT_EQ(ally->foe, foe->monster_index());
    EXPECT_EQ(guard->foe, foe->monster_index());
    EXPECT_EQ(foe->foe, MHITYOU);
    EXPECT_TRUE(you.turn_is_over);
}

TEST_F(ShoutOrdersTest, EachOrderSetsThePetTargetAndTheAlliesFoes)
{
    ally->foe = guard->foe = static_cast<uint16_t>(foe->monster_index());
    const struct
    {
        char key;
        const char* said;
        int pet, ally_foe, guard_foe;
        bool pinned; // the allies' patrol points are their own cells
    } cases[] = {
        {'s', "plain:Stop fighting!", MHITYOU, MHITYOU, MHITNOT, false},
        {'w', "plain:Wait here!", MHITNOT, MHITNOT, MHITNOT, true},
        {'f', "plain:Follow me!", MHITYOU, MHITYOU, MHITYOU, false},
    };
    for (const auto& c : cases)
    {
        you.turn_is_over = false;
        keys(std::string(1, c.key));
        shout_orders(false);
        const std::string all = take();
        EXPECT_TRUE(has(all, c.said)) << all;
        EXPECT_FALSE(has(all, "Attack!")) << c.key;
        EXPECT_TRUE(you.turn_is_over) << c.key;
        EXPECT_EQ(you.pet_target, c.pet) << c.key;
        EXPECT_EQ(ally->foe, c.ally_foe) << c.key;
        EXPECT_EQ(guard->foe, c.guard_foe) << c.key;
        if (c.pinned)
        {
            EXPECT_EQ(ally->patrol_point, ally->pos());
            EXPECT_EQ(guard->patrol_point, guard->pos());
            EXPECT_EQ(ally->behaviour, BEH_WANDER);
        }
        // The hostile goblin never takes orders.
        EXPECT_EQ(foe->foe, MHITYOU);
    }
    // Following frees the patrol points.
    EXPECT_EQ(guard->patrol_point, coord_def(0, 0));
}

TEST_F(ShoutOrdersTest, ShoutingForAttentionChangesNoOrders)
{
    for (const char key : {'t', '!'})
    {
        you.turn_is_over = false;
        keys(std::string(1, key));
        shout_orders(false);
        EXPECT_TRUE(has(take(), "sound:You shout for attention!"));
        EXPECT_TRUE(you.turn_is_over);
        EXPECT_EQ(you.pet_target, MHITNOT);
        EXPECT_EQ(ally->foe, MHITYOU);
    }
}

TEST_F(ShoutOrdersTest, BerserkPlayersCannotOrderAttacksButStillStopWaitAndFollow)
{
    you.duration[DUR_BERSERKER] = 10;
    you.prev_targ = static_cast<int16_t>(foe->monster_index());
    for (const char key : {'a', 'p'})
    {
        keys(std::string(1, key));
        shout_orders(false);
        const std::string all = take();
        EXPECT_FALSE(has(all, "Orders for allies")) << all;
        EXPECT_TRUE(has(all, "Stay silent")) << all;
        EXPECT_TRUE(has(all, "You are too berserk!")) << all;
        EXPECT_FALSE(you.turn_is_over);
    }
    keys("w");
    shout_orders(false);
    EXPECT_TRUE(has(take(), "Wait here!"));
    EXPECT_TRUE(you.turn_is_over);
    // A berserk ally hears no orders.
    you.duration[DUR_BERSERKER] = 0;
    add_enchantment(*ally, monster_enchantment(ENCH_BERS, 0, KC_OTHER, 20));
    ally->foe = MHITYOU;
    keys("s");
    shout_orders(false);
    EXPECT_EQ(ally->foe, MHITYOU);
    EXPECT_EQ(guard->foe, MHITNOT);
}

TEST_F(ShoutOrdersTest, AttackOrdersUnderASanctuaryAskFirst)
{
    env.sanctuary_time = 5;
    keys("an");
    shout_orders(false);
    std::string all = take();
    EXPECT_TRUE(
        has(all, "An ally attacking under your orders might violate sanctuary; order anyway?"))
        << all;
    EXPECT_TRUE(has(all, "Okay, then.")) << all;
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.pet_target, MHITNOT);

    // Agreeing leads to the targeting prompt; giving it up orders nothing.
    keys("ay\x1b");
    shout_orders(false);
    all = take();
    EXPECT_TRUE(has(all, "prompt:Gang up on whom?")) << all;
    EXPECT_TRUE(has(all, "Okay, then.")) << all;
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(ShoutOrdersTest, SilenceAndParalysisStopTheShout)
{
    const struct
    {
        int duration;
        bool forced;
        const char* said;
    } cases[] = {
        {DUR_SILENCE, false, "plain:You are unable to make a sound!"},
        {DUR_PARALYSIS, false, "plain:You are unable to make a sound!"},
        {DUR_SILENCE, true,
         "plain:You feel a shout rip itself from your throat, but you make no sound!"},
        {DUR_PARALYSIS, true,
         "plain:You feel a strong urge to shout, but you are unable to make a sound!"},
    };
    for (const auto& c : cases)
    {
        you.duration[c.duration] = 5;
        shout_orders(c.forced);
        const std::string all = take();
        EXPECT_TRUE(has(all, c.said)) << all;
        EXPECT_FALSE(has(all, "What do you say?")) << all;
        EXPECT_FALSE(you.turn_is_over);
        you.duration[c.duration] = 0;
    }
}

TEST_F(ShoutOrdersTest, TheForcedScreamIsLoudAndGivesNoOrders)
{
    you.mutations[MUT_SCREAM] = 2;
    shout_orders(true);
    const std::string all = take();
    EXPECT_TRUE(has(all, "plain:A yell rips itself from your throat!")) << all;
    EXPECT_FALSE(has(all, "What do you say?"));
    EXPECT_EQ(you.pet_target, MHITNOT);

    const struct
    {
        const char* verb;
        int noise;
    } levels[] = {{"roar", 18}, {"scream", 16}, {"yell", 14},  {"shout", 12},
                  {"hiss", 8},  {"squeak", 4},  {"__NONE", 0}, {"bellow", 12}};
    for (const auto& l : levels)
        EXPECT_EQ(shout_noise_level(l.verb), l.noise) << l.verb;
}

TEST_F(ShoutOrdersTest, AttackOrdersGoToTheMonsterPointedAt)
{
    // "p" with no previous target in sight is "a": the targeting prompt.
    keys("pllll\r");
    shout_orders(false);
    std::string all = take();
    EXPECT_TRUE(has(all, "prompt:Gang up on whom?")) << all;
    EXPECT_TRUE(has(all, "plain:Attack!")) << all;
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(you.pet_target, foe->monster_index());
    EXPECT_EQ(ally->foe, foe->monster_index());
    EXPECT_EQ(guard->foe, foe->monster_index());

    // An empty cell is no target: no order and no time.
    you.turn_is_over = false;
    you.pet_target = MHITNOT;
    keys("al\r");
    shout_orders(false);
    all = take();
    EXPECT_TRUE(has(all, "plain:Yeah, whatever.")) << all;
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.pet_target, MHITNOT);
}
