// Extension over the running effects, in their fixed order and with its
// contamination; dispelling down to the last turn.
#include "magic/spl-extension.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "player/player_equip.h"
#include "player/species_type.h"
#include "player/transform.h"

namespace
{
// Sets durations by hand, casts, and compares what is left with what was there, since the spell
// works only on effects already running. All durations and the contamination are shared player
// state and are zeroed before and after each test, so an effect left over from one test cannot be
// lengthened in the next. The loops repeat a cast because the amounts added are random, and the
// checks give bounds wherever a draw is involved. The last two tests use dispel_timed_effects,
// which shortens the same durations.
class ExtensionTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.duration.init(0);
        you.contamination = 0;
    }
    void TearDown() override
    {
        you.duration.init(0);
        you.contamination = 0;
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        you.equip[EQ_BOOTS] = -1;
        SpellEffectTest::TearDown();
    }
};
} // namespace

TEST_F(ExtensionTest, NothingRunningOnlyDrawsTheSpellsOwnContamination)
{
    // One entry for each value that random2(2) can give. With 40 casts, the chance of missing one
    // of them is about 1 in 2 to the power of 39.
    bool seen[2] = {false, false};
    for (int i = 0; i < 40; ++i)
    {
        you.contamination = 0;
        cast_extension(50);
        // The bound also protects the next line, which uses the contamination as an index into the
        // two entries.
        ASSERT_LE(you.contamination, 1);
        seen[you.contamination] = true;
        for (int d = 0; d < NUM_DURATIONS; ++d)
            ASSERT_EQ(you.duration[d], 0) << d;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(ExtensionTest, HasteMightAndInvisibilityContaminate)
{
    // What renewing the three potions' effects adds of its own.
    const auto running = []
    {
        you.duration[DUR_HASTE] = you.duration[DUR_MIGHT] = you.duration[DUR_INVIS] = 5;
        you.contamination = 0;
    };
    running();
    // Measures the potions by themselves on the same starting state. Their share is later
    // subtracted from the total, which leaves just what the spell adds on top.
    for (const int potion : {POT_SPEED, POT_MIGHT, POT_INVISIBILITY})
        apply_potion(potion, 50, false, true);
    const int by_potions = you.contamination;
    you.duration.init(0);
    take();

    for (int i = 0; i < 10; ++i)
    {
        running();
        cast_extension(50);
        // The spell's own share: one for each of the three and random2(2).
        const int spell_share = you.contamination - by_potions;
        // Three running effects give 3, and random2(2) adds 0 or 1.
        EXPECT_TRUE(spell_share == 3 || spell_share == 4) << int(you.contamination);
        EXPECT_GT(you.duration[DUR_HASTE], 5);
        EXPECT_GT(you.duration[DUR_MIGHT], 5);
        EXPECT_GE(you.duration[DUR_INVIS], 5); // random2(power) more
        EXPECT_TRUE(has(take(), "You fade further into invisibility."));
        // Clears what the cast raised before the next round starts its three effects at 5 again.
        you.duration.init(0);
        take();
    }
}

TEST_F(ExtensionTest, RunningEffectsAreRenewedInTheirOrder)
{
    // Set in a different order from the one expected in the messages, so the order found in the
    // text has to come from the spell.
    you.duration[DUR_CONTROL_TELEPORT] = 5;
    you.duration[DUR_SWIFTNESS] = 5;
    you.duration[DUR_FIRE_SHIELD] = 5;
    you.duration[DUR_REGENERATION] = 5;
    you.duration[DUR_TRANSFORMATION] = 5;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_SPIDER;
    cast_extension(100);
    const std::string said = take();
    const char* in_order[] = {"Your skin crawls.", "Your ring of flames roars with new vigour!",
                              "You feel quick.", "You feel in control.",
                              "Your transformation has been extended."};
    size_t last = 0;
    for (const char* text : in_order)
    {
        const size_t at = said.find(text);
        ASSERT_NE(at, std::string::npos) << text << "\n" << said;
        // Each text must begin no earlier than the one before it, so two effects renewed in
        // swapped order fail here.
        EXPECT_GE(at, last) << text;
        last = at;
    }
    // Nothing that was not running starts.
    EXPECT_EQ(you.duration[DUR_INSULATION], 0);
    EXPECT_EQ(you.duration[DUR_HASTE], 0);
    // These are ceilings, not exact results: the shield may not pass 50 nor the form 100, even at
    // power 100.
    EXPECT_LE(you.duration[DUR_FIRE_SHIELD], 50);
    EXPECT_LE(you.duration[DUR_TRANSFORMATION], 100);
}

TEST_F(ExtensionTest, FlightIsRenewedOnceThroughTheSpell)
{
    you.duration[DUR_LEVITATION] = 10;
    you.duration[DUR_CONTROLLED_FLIGHT] = 10;
    cast_extension(60);
    // The Flight spell raises both by one amount; the potion would have
    // raised levitation alone as well.
    EXPECT_GT(you.duration[DUR_CONTROLLED_FLIGHT], 10);
    // Both started at 10, so they stay equal only if they were raised together. A further raise of
    // levitation alone would part them.
    EXPECT_EQ(you.duration[DUR_LEVITATION], you.duration[DUR_CONTROLLED_FLIGHT]);
}

TEST_F(ExtensionTest, ABrandIsLengthenedOnlyUpToEightyTurnsLeft)
{
    // A running brand gains 5 to 12 turns: 1 becomes 6 to 13, and 80 becomes 85 to 92. The limit
    // is on what is left before the cast, so 81 gains nothing although 80 may end above it, and 0
    // stays 0 because a brand is not started.
    const struct
    {
        int before, low, high;
    } cases[] = {{0, 0, 0}, {1, 6, 13}, {80, 85, 92}, {81, 81, 81}, {120, 120, 120}};
    for (const auto& c : cases)
    {
        you.duration[DUR_WEAPON_BRAND] = c.before;
        cast_extension(50);
        EXPECT_GE(you.duration[DUR_WEAPON_BRAND], c.low) << c.before;
        EXPECT_LE(you.duration[DUR_WEAPON_BRAND], c.high) << c.before;
    }
}

TEST_F(ExtensionTest, AVampireBatIsNotExtended)
{
    const species_type was = you.species;
    you.species = SP_VAMPIRE;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    you.duration[DUR_TRANSFORMATION] = 8;
    cast_extension(100);
    EXPECT_EQ(you.duration[DUR_TRANSFORMATION], 8);
    EXPECT_FALSE(has(take(), "extended"));
    // TearDown does not restore the species, so the test does it, and the second half then runs
    // with an ordinary body.
    you.species = was;

    // Another form is, and a short one is warned about.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_SPIDER;
    // The duration is still 8, as the bat's cast left it alone, so the warning comes although not
    // a single turn is added.
    cast_extension(1); // random2(1) adds nothing
    EXPECT_EQ(you.duration[DUR_TRANSFORMATION], 8);
    EXPECT_TRUE(has(take(), "You have a feeling this form won't last long."));
}

TEST_F(ExtensionTest, DispellingCutsToTheLastTurnAndNeverRaises)
{
    const duration_type listed[] = {DUR_INVIS, DUR_HASTE,     DUR_WEAPON_BRAND, DUR_TRANSFORMATION,
                                    DUR_SAGE,  DUR_PETRIFIED, DUR_RESIST_COLD};
    // Values below, at and above the cut. With 40 the listed effects drop to 1, while 0 stays 0
    // and 1 stays 1, so an effect that is not running is never started.
    for (const int before : {0, 1, 2, 40})
    {
        for (const duration_type d : listed)
            you.duration[d] = before;
        you.duration[DUR_BERSERKER] = 40; // not magic of the caster's own
        you.duration[DUR_LEVITATION] = before;
        you.duration[DUR_CONTROLLED_FLIGHT] = before;
        you.contamination = 10;
        dispel_timed_effects();
        for (const duration_type d : listed)
            EXPECT_EQ(you.duration[d], std::min(before, 1)) << d << " from " << before;
        EXPECT_EQ(you.duration[DUR_BERSERKER], 40);
        // Levitation keeps up to 2 turns, one more than controlled flight, so starting from 40
        // they end at 2 and 1.
        EXPECT_EQ(you.duration[DUR_LEVITATION], std::min(before, 2));
        EXPECT_EQ(you.duration[DUR_CONTROLLED_FLIGHT], std::min(before, 1));
        // Starting from 10, the loss is random but is at least 1 and at most 5.
        EXPECT_GE(you.contamination, 5);
        EXPECT_LE(you.contamination, 9);
    }
}

TEST_F(ExtensionTest, LevitationBootsKeepTheirLevitation)
{
    item_record& boots = give(3, OBJ_ARMOUR, ARM_BOOTS, 1, SPARM_LEVITATION);
    boots.pos = ITEM_IN_INVENTORY;
    you.equip[EQ_BOOTS] = 3;
    you.duration[DUR_LEVITATION] = 30;
    // The case rests on this. Without a permanent source the 30 turns would be cut to 2, as in the
    // test above, so the boots must be recognised before dispelling.
    ASSERT_TRUE(player_has_permanent_levitation());
    dispel_timed_effects();
    EXPECT_EQ(you.duration[DUR_LEVITATION], 30);
}
