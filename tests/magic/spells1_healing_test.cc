// Healing the player or a creature: the player's own cell with and without
// `not_self`, the prompt's Escape, an empty cell; hostile, neutral,
// sleeping and plant monsters healed or pacified for a worshipper of
// Vediredi and for others, with the god's words and piety; a healing beam
// from the player; a holy creature made good neutral.
#include "magic/spells1-healing.h"

#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "config/macro.h"
#include "effect_fixture.h"
#include "foundation/stuff.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "view/targeting.h"

namespace
{
// Calls cast_healing() on the player, on an empty cell and on monsters, and checks its result
// together with messages, hit points, attitude and piety. The result is 1 when something was
// healed or pacified, 0 when nothing came of it and -1 when the choice was cancelled or not
// allowed. SetUp() starts without a god; tests of the offer of peace then choose Vediredi and an
// Invocations skill. Seeded loops cover the random part, with will_pacify() predicting the
// outcome, and the last test reaches the same healing through a beam.
const coord_def NEXT_DOOR(41, 35);

class HealingTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        // Without a god there are no offers of peace and no divine comments, so tests that need
        // them set the religion after this.
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.gift_timeout = 0;
        take();
    }

    // What the pacification roll of one call will say, read ahead of it
    // from the generator: the heal's dice first, then the roll.
    static bool will_pacify(const monsters& mon, int amount, int divisor, int factor)
    {
        // Restored below, so that the cast which follows draws the same numbers. The prediction is
        // valid only between seeding and that cast, with no other roll in between.
        save_rng_state();
        const int m = std::min(amount, 50);
        // An amount of 25 gives 2d25 + 23, from 25 to 73; amounts above 50 count as 50.
        const int healed = roll_dice(2, m) + m - 2;
        // With skill 27 and divisor 3, a heal of 25 gives 28 * 25 / 3 = 233 and one of 73 gives
        // 681.
        const int value = (you.skills[SK_INVOCATIONS] + 1) * healed / divisor;
        // Strictly less: for a monster with 60 maximum hit points and factor 1, a roll of 60 fails
        // and 61 succeeds.
        const bool result = mon.max_hp < random2(value) * factor;
        restore_rng_state();
        return result;
    }
};

TEST_F(HealingTest, ThePlayerHimself)
{
    int least = 1000, most = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        seed_random(seed);
        you.hp = 1;
        // High enough that the maximum never cuts a heal short: the largest one brings the player
        // to 1 + 73 = 74.
        you.hp_max = 200;
        EXPECT_EQ(1, cast_healing(25, false, you.pos(), false, HEAL_TARGET_BY_GOD));
        least = std::min(least, you.hp - 1);
        most = std::max(most, you.hp - 1);
    }
    // The limits of 2d25 + 23 for the amount of 25.
    EXPECT_GE(least, 25);
    EXPECT_LE(most, 73);
    EXPECT_TRUE(has(take(), "plain:You are healed.\n"));

    you.hp = 1;
    // With `not_self` set the player's own cell is refused with -1, and his hit points stay as
    // they are.
    EXPECT_EQ(-1, cast_healing(25, false, you.pos(), true, HEAL_TARGET_BY_GOD));
    EXPECT_EQ("plain:You can only heal others!\n", take());
    EXPECT_EQ(1, you.hp);

    // Chosen at the prompt: Escape cancels; '.' on the player heals.
    add_key_to_buffer(ESCAPE);
    // A zero position makes the call ask for a target; a real one, as used above, skips the
    // prompt.
    EXPECT_EQ(-1, cast_healing(5, false, coord_def(0, 0), false, HEAL_TARGET_BY_GOD));
    EXPECT_EQ(1, you.hp);
    add_key_to_buffer('.');
    EXPECT_EQ(1, cast_healing(5, false, coord_def(0, 0), false, HEAL_TARGET_BY_GOD));
    EXPECT_GE(you.hp, 1 + 3);
    EXPECT_EQ(0, key_buffer_size());
    take();

    // An empty cell is a failed attempt, 0, not a cancelled one, -1.
    EXPECT_EQ(0, cast_healing(5, false, NEXT_DOOR, true, TARG_ANY));
    EXPECT_EQ("plain:There isn't anything there!\n", take());
}

TEST_F(HealingTest, OthersHealMonstersButNeverPacify)
{
    monsters& orc = put_filled(MONS_ORC, NEXT_DOOR);
    orc.max_hp = 30;
    orc.hp = 1;
    EXPECT_EQ(1, cast_healing(5, false, orc.pos(), true, TARG_ANY));
    const std::string said = take();
    EXPECT_TRUE(has(said, "plain:You heal the orc.\n")) << said;
    EXPECT_EQ(said.find("Vediredi"), std::string::npos);
    EXPECT_GE(orc.hp, 1 + 3);
    EXPECT_EQ(ATT_HOSTILE, orc.attitude);

    // At full health: nothing.
    orc.hp = orc.max_hp;
    // With no god to offer peace, an unhurt monster leaves nothing to do, hence 0.
    EXPECT_EQ(0, cast_healing(25, false, orc.pos(), true, TARG_ANY));
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());

    // Healed all the way.
    orc.hp = orc.max_hp - 1;
    // Only one point is missing and the heal is at least 25, so the second message about complete
    // healing must follow.
    EXPECT_EQ(1, cast_healing(25, false, orc.pos(), true, TARG_ANY));
    EXPECT_EQ("plain:You heal the orc.\nplain:The orc is completely healed.\n", take());
}

TEST_F(HealingTest, VediredisWorshipperPacifiesTheHostile)
{
    you.religion = GOD_VEDIREDI;
    you.skills[SK_INVOCATIONS] = 27;
    you.piety = 60;

    int pacified = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        seed_random(seed);
        monsters& orc = put_filled(MONS_ORC, NEXT_DOOR);
        orc.max_hp = orc.hp = 60; // unhurt: only the peace can do anything
        // Must come after the monster's hit points are set, since they enter the comparison, and
        // right before the cast that repeats its rolls.
        const bool expected = will_pacify(orc, 25, 3, 1);
        const int result = cast_healing(25, false, orc.pos(), true, TARG_ANY);
        const std::string said = take();
        if (expected)
        {
            ++pacified;
            EXPECT_EQ(1, result);
            EXPECT_EQ(ATT_NEUTRAL, orc.attitude);
            // The match starts after the verb, because the god's wording may differ from one
            // success to the next.
            EXPECT_TRUE(has(said, " your offer of peace.\n")) << said;
            EXPECT_TRUE(has(said, "plain:The orc turns neutral.\n")) << said;
        }
        else
        {
            EXPECT_EQ(0, result);
            EXPECT_EQ(ATT_HOSTILE, orc.attitude);
            EXPECT_EQ("plain:Nothing appears to happen.\n", said);
        }
        mgrd(orc.pos()) = NON_MONSTER;
        orc = monsters();
    }
    // Both outcomes must occur. A refusal needs a roll of 60 or less out of at least 233 values,
    // so it is the rarer one and takes a number of seeds to turn up.
    EXPECT_GT(pacified, 0);
    EXPECT_LT(pacified, 30);
}

TEST_F(HealingTest, WhatCanNeverBePacified)
{
    you.religion = GOD_VEDIREDI;
    you.skills[SK_INVOCATIONS] = 27;
    you.piety = 60;
    // Three separate reasons against peace: the orc would qualify if awake, while the plant and
    // the golem are ruled out by what they are.
    struct
    {
        int type;
        bool asleep;
        const char* name;
    } cases[] = {
        {MONS_ORC, true, "sleeping"},
        {MONS_PLANT, false, "plant"},
        {MONS_CLAY_GOLEM, false, "nonliving"},
    };
    for (const auto& c : cases)
        for (uint32_t seed = 1; seed <= 10; ++seed)
        {
            seed_random(seed);
            monsters& mon = put_filled(c.type, NEXT_DOOR);
            mon.max_hp = 5; // low enough for any roll of the awake
            mon.hp = 1;
            if (c.asleep)
                mon.behaviour = BEH_SLEEP;
            // Vediredi's own power does not even heal them.
            EXPECT_EQ(0, cast_healing(25, true, mon.pos(), true, TARG_ANY)) << c.name;
            EXPECT_EQ("plain:Nothing appears to happen.\n", take()) << c.name;
            // Still at 1, so the spell cast next on the same monster starts from a wounded target.
            EXPECT_EQ(1, mon.hp) << c.name;
            EXPECT_EQ(ATT_HOSTILE, mon.attitude) << c.name;
            // The spell heals them, still hostile.
            EXPECT_EQ(1, cast_healing(25, false, mon.pos(), true, TARG_ANY)) << c.name;
            // The heal is at least 25 and the maximum is 5, so it is filled up whatever the roll.
            EXPECT_EQ(5, mon.hp) << c.name;
            EXPECT_EQ(ATT_HOSTILE, mon.attitude) << c.name;
            const std::string said = take();
            EXPECT_EQ(said.find("peace"), std::string::npos) << c.name << said;
            EXPECT_EQ(said.find("fellow creature"), std::string::npos) << c.name << said;
            mgrd(mon.pos()) = NON_MONSTER;
            mon = monsters();
        }
}

TEST_F(HealingTest, HealingAFellowCreaturePleasesTheGod)
{
    you.religion = GOD_VEDIREDI;
    // Skill 0 makes the multiplier 1, which keeps the peace roll tiny beside 1000 maximum hit
    // points; the neutral orc is healed and not pacified.
    you.skills[SK_INVOCATIONS] = 0;
    int approvals = 0;
    // 200 is the ceiling and 100 lies well below it, which separates the god's two comments.
    for (int piety : {100, 200})
        for (uint32_t seed = 1; seed <= 40; ++seed)
        {
            you.piety = static_cast<uint8_t>(piety);
            seed_random(seed);
            monsters& orc = put_filled(MONS_ORC, NEXT_DOOR, ATT_NEUTRAL);
            orc.max_hp = 1000; // far beyond the peace roll
            orc.hp = 10;
            EXPECT_EQ(1, cast_healing(5, false, orc.pos(), true, TARG_ANY));
            const std::string said = take();
            EXPECT_TRUE(has(said, "plain:You heal the orc.\n")) << said;
            if (has(said, "god:Vediredi approves of your healing of a fellow creature.\n"))
            {
                ++approvals;
                // "Approves" may come only while piety can still grow. At 200 the comment has to
                // be "appreciates", and at 100 either can appear.
                EXPECT_EQ(100, piety);
            }
            else
                EXPECT_TRUE(
                    has(said, "god:Vediredi appreciates your healing of a fellow creature.\n"))
                    << said;
            EXPECT_LE(you.piety, 200);
            mgrd(orc.pos()) = NON_MONSTER;
            orc = monsters();
        }
    EXPECT_GT(approvals, 0);
}

TEST_F(HealingTest, PietyAtItsCeilingStillLetsTheGodSpeak)
{
    you.religion = GOD_VEDIREDI;
    you.skills[SK_INVOCATIONS] = 27;
    you.piety = 200;
    monsters& orc = put_filled(MONS_ORC, NEXT_DOOR);
    // Repeats with new seeds until the offer succeeds. With one maximum hit point nearly any roll
    // is enough, and the assertion after the loop catches the case where none was.
    for (uint32_t seed = 1; seed <= 30 && orc.attitude == ATT_HOSTILE; ++seed)
    {
        seed_random(seed);
        orc.max_hp = orc.hp = 1;
        cast_healing(25, false, orc.pos(), true, TARG_ANY);
    }
    ASSERT_EQ(ATT_NEUTRAL, orc.attitude);
    EXPECT_TRUE(has(take(), "god:Vediredi supports your offer of peace.\n"));
    // The god speaks for the peace, but piety does not climb past 200.
    EXPECT_EQ(200, you.piety);
}

TEST_F(HealingTest, AHolyCreatureTurnsGoodNeutralForNoPiety)
{
    you.religion = GOD_VEDIREDI;
    you.skills[SK_INVOCATIONS] = 27;
    you.piety = 60;
    monsters& angel = put_filled(MONS_ANGEL, NEXT_DOOR);
    // The outcome checked below depends on holiness, so the test stops here if the angel is not
    // holy.
    ASSERT_EQ(MH_HOLY, monster_holiness(angel));
    for (uint32_t seed = 1; seed <= 30 && angel.attitude == ATT_HOSTILE; ++seed)
    {
        seed_random(seed);
        angel.max_hp = angel.hp = 1;
        cast_healing(25, false, angel.pos(), true, TARG_ANY);
    }
    // The holy creature becomes good neutral where the orc became plain neutral, and the usual
    // "turns neutral" message is left out.
    ASSERT_EQ(ATT_GOOD_NEUTRAL, angel.attitude);
    const std::string said = take();
    EXPECT_TRUE(has(said, "god:Vediredi supports your offer of peace.\n")) << said;
    EXPECT_FALSE(has(said, "turns neutral")) << said;
    // Piety starts below the ceiling, so an unchanged 60 means that no reward was given, not that
    // it was cut off.
    EXPECT_EQ(60, you.piety);
}
TEST_F(HealingTest, APlayersHealingBeamHealsThroughTheSpell)
{
    you.religion = GOD_NO_GOD;
    monsters& orc = put_filled(MONS_ORC, NEXT_DOOR);
    orc.max_hp = 100;
    orc.hp = 10;
    beam b;
    b.flavour = b.base_flavour = BEAM_HEALING;
    // Credits the beam to the player, whose healing then speaks as "You heal the orc."
    b.killer = KILL_PLAYER_MISSILE;
    b.source = you.pos();
    b.target = orc.pos();
    b.damage = dice_def(1, 1); // amount 1 + 5: the heal is 2d6 + 4
    b.try_enchant_monster(orc);
    // 2d6 + 4 runs from 6 to 16, and a maximum of 100 hit points leaves room for all of it.
    EXPECT_GE(orc.hp, 10 + 6);
    EXPECT_LE(orc.hp, 10 + 16);
    EXPECT_TRUE(b.effect_noticed);
    EXPECT_TRUE(b.message_shown);
    EXPECT_TRUE(has(take(), "plain:You heal the orc.\n"));

    // Unhurt, the beam does nothing noticeable.
    beam again = b;
    // The copy carries over the true flag from the first hit, which would hide whether this one
    // set it.
    again.effect_noticed = false;
    orc.hp = orc.max_hp;
    again.try_enchant_monster(orc);
    EXPECT_FALSE(again.effect_noticed);
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
}

} // namespace
