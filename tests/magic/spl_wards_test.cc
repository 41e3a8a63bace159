// The timed wards and senses: their caps, refusals, renewals and end
// messages, Silence breaking a daze, and Detect Secret Doors in view.
#include "magic/spl-wards.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "items/itemprop.h"
#include "player/food.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "religion/religion.h"

namespace
{
// The tests call the ward and sense spells directly on the global player, then check the text
// returned by take() and the duration, attribute or terrain left behind. take() also empties the
// message buffer, so each check sees just what was printed since the previous one. Where dice are
// involved, a first cast is checked against a range and repeated casts against the exact cap.
// Conditions such as a worn shield, a god or a form are written straight into the player
// beforehand and are mostly put back by hand before the next step.
class WardTest : public SpellEffectTest
{
};

TEST_F(WardTest, ForescryAndSeeInvisibleStopAtTheirCaps)
{
    cast_forescry(50);
    EXPECT_EQ("plain:You begin to receive glimpses of the immediate future...\n", take());
    EXPECT_GE(you.duration[DUR_FORESCRY], 5);
    // If a renewal adds at least the 5 required of the first cast, six casts give 30 even on the
    // lowest rolls, so the exact check on the cap holds whatever the dice do.
    for (int i = 0; i < 5; ++i)
        cast_forescry(50);
    EXPECT_EQ(30, you.duration[DUR_FORESCRY]);
    EXPECT_TRUE(has(take(), "plain:Your vision of the future intensifies.\n"));
    EXPECT_TRUE(you.redraw_evasion);

    cast_see_invisible(40);
    EXPECT_EQ("plain:Your vision seems to sharpen.\n", take());
    const int first = you.duration[DUR_SEE_INVISIBLE];
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 31);
    // Seeing invisible already: still lengthened, up to 100.
    cast_see_invisible(40);
    EXPECT_EQ("plain:Nothing seems to happen.\n", take());
    EXPECT_GT(you.duration[DUR_SEE_INVISIBLE], first);
    // This makes twelve casts in all. At 10 or more a cast they would total at least 120, so the
    // timer has to be held at 100.
    for (int i = 0; i < 10; ++i)
        cast_see_invisible(40);
    EXPECT_EQ(100, you.duration[DUR_SEE_INVISIBLE]);
}

TEST_F(WardTest, CondensationShield)
{
    give(0, OBJ_ARMOUR, ARM_BUCKLER, 1);
    // The equipment table holds pack indices, so 0 means the buckler in the first pack slot counts
    // as worn, while -1 further down means an empty shield slot.
    you.equip[EQ_SHIELD] = 0;
    cast_condensation_shield(50);
    EXPECT_EQ("plain:The spell fizzles.\n", take());
    EXPECT_EQ(0, you.duration[DUR_CONDENSATION_SHIELD]);
    you.equip[EQ_SHIELD] = -1;

    // A burning shield refuses the spell just as a worn one does, with the same message. It is
    // zeroed afterwards, or the successful cast below would be refused too.
    you.duration[DUR_FIRE_SHIELD] = 10;
    cast_condensation_shield(50);
    EXPECT_EQ("plain:The spell fizzles.\n", take());
    you.duration[DUR_FIRE_SHIELD] = 0;

    // A divine shield is no obstacle.
    you.duration[DUR_DIVINE_SHIELD] = 10;
    cast_condensation_shield(50);
    EXPECT_EQ("plain:A crackling disc of dense vapour forms in the air!\n", take());
    EXPECT_GE(you.duration[DUR_CONDENSATION_SHIELD], 12); // 2d10 + 10
    EXPECT_LE(you.duration[DUR_CONDENSATION_SHIELD], 30);
    EXPECT_TRUE(you.redraw_armour_class);

    // The timer is pinned to 12 so that the renewal has exact bounds: 2d3 + 5 adds 7 to 11, giving
    // 19 to 23.
    you.duration[DUR_CONDENSATION_SHIELD] = 12;
    cast_condensation_shield(50);
    EXPECT_EQ("plain:The disc of vapour around you crackles some more.\n", take());
    EXPECT_GE(you.duration[DUR_CONDENSATION_SHIELD], 19); // + 2d3 + 5
    EXPECT_LE(you.duration[DUR_CONDENSATION_SHIELD], 23);
    // With at least 7 added per cast, five casts from 19 would reach 54, so the result can be
    // nothing but the cap of 30.
    for (int i = 0; i < 5; ++i)
        cast_condensation_shield(50);
    EXPECT_EQ(30, you.duration[DUR_CONDENSATION_SHIELD]);
}

TEST_F(WardTest, DivineShieldFormsRenewsAndEnds)
{
    you.religion = GOD_SHINING_ONE;
    you.skills[SK_SHIELDS] = 10;
    you.skills[SK_INVOCATIONS] = 8;
    cast_divine_shield();
    EXPECT_EQ("plain:A divine shield forms around you!\n", take());
    // There is no dice roll in this duration: (10 + 32) / 3 is 14, plus 35 makes 49. The 10 is the
    // Shields skill, and 32 equals four times the Invocations skill of 8.
    EXPECT_EQ((10 + 32) / 3 + 35, you.duration[DUR_DIVINE_SHIELD]);
    EXPECT_EQ(5, you.attribute[ATTR_DIVINE_SHIELD_BONUS]);

    cast_divine_shield();
    EXPECT_EQ("plain:Your divine shield is renewed.\n", take());

    // Ending the shield must clear the bonus attribute together with the timer; otherwise the
    // bonus of 5 would outlast the shield that granted it.
    end_divine_shield();
    EXPECT_EQ("duration:Your divine shield disappears!\n", take());
    EXPECT_EQ(0, you.duration[DUR_DIVINE_SHIELD]);
    EXPECT_EQ(0, you.attribute[ATTR_DIVINE_SHIELD_BONUS]);

    // A third opening message applies when no divine shield is running but another magical shield
    // is, which is why this step comes after the divine one has ended.
    you.duration[DUR_CONDENSATION_SHIELD] = 5;
    cast_divine_shield();
    EXPECT_EQ("plain:Your shield is strengthened by " + god_display_name(you.religion)
                  + "'s divine power.\n",
              take());
    you.religion = GOD_NO_GOD;
}

TEST_F(WardTest, StoneskinRefusalsInOrder)
{
    // Each row sets up one refusal and names its message. The last row pairs Blade Hands with icy
    // armour and expects the conflict message, which shows that this form passes the form check
    // that stops a dragon.
    struct
    {
        species_type species;
        undead_kind undead;
        // In other_armour, 0 means that no rival spell is running, so a duration with index 0
        // could not be named in this table.
        int hunger, form, other_armour;
        const char* message;
    } refused[] = {
        {SP_MUMMY, US_FULLY_UNDEAD, HUNGER_SATIATED, TRAN_NONE, 0,
         "plain:This spell does not affect your undead flesh.\n"},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_HUNGRY, TRAN_NONE, 0,
         "plain:This spell does not affect your undead flesh.\n"},
        {SP_HUMAN, US_LIVING, HUNGER_SATIATED, TRAN_DRAGON, 0,
         "plain:This spell does not affect your current form.\n"},
        {SP_HUMAN, US_LIVING, HUNGER_SATIATED, TRAN_NONE, DUR_STONEMAIL,
         "plain:This spell conflicts with another spell still in effect.\n"},
        {SP_HUMAN, US_LIVING, HUNGER_SATIATED, TRAN_BLADE_HANDS, DUR_ICY_ARMOUR,
         "plain:This spell conflicts with another spell still in effect.\n"},
    };
    for (const auto& r : refused)
    {
        you.species = r.species;
        you.is_undead = r.undead;
        you.hunger_state = static_cast<uint8_t>(r.hunger);
        you.attribute[ATTR_CURRENT_FORM] = r.form;
        if (r.other_armour)
            you.duration[r.other_armour] = 10;
        cast_stoneskin(50);
        EXPECT_EQ(r.message, take());
        // A refused cast must leave the timer untouched, not merely print the message.
        EXPECT_EQ(0, you.duration[DUR_STONESKIN]);
        // The rival duration is cleared before the next row, which would otherwise inherit the
        // conflict.
        if (r.other_armour)
            you.duration[r.other_armour] = 0;
    }
    you.is_undead = US_LIVING;
    you.species = SP_HUMAN;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
}

TEST_F(WardTest, StoneskinHardensUpToItsCap)
{
    // A Vampire with blood to spare is alive enough.
    you.species = SP_VAMPIRE;
    you.is_undead = US_SEMI_UNDEAD;
    // Hunger decides the case for a Vampire: the hungry one in the refusal table is turned away as
    // undead flesh, while this satiated one is accepted.
    you.hunger_state = HUNGER_SATIATED;
    cast_stoneskin(20);
    EXPECT_EQ("plain:Your skin hardens.\n", take());
    EXPECT_GE(you.duration[DUR_STONESKIN], 10);
    EXPECT_LE(you.duration[DUR_STONESKIN], 48);
    // At 10 or more a cast, six casts would total at least 60, so the timer ends exactly at 50.
    for (int i = 0; i < 5; ++i)
        cast_stoneskin(20);
    EXPECT_TRUE(has(take(), "plain:Your skin feels harder.\n"));
    EXPECT_EQ(50, you.duration[DUR_STONESKIN]);

    // Zeroing the timer makes the next cast a first one again, so the statue wording is compared
    // with the opening message and not with the renewal.
    you.duration[DUR_STONESKIN] = 0;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_STATUE;
    cast_stoneskin(20);
    EXPECT_EQ("plain:Your stone body feels more resilient.\n", take());
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.is_undead = US_LIVING;
    you.species = SP_HUMAN;
}

TEST_F(WardTest, SilenceBreaksADaze)
{
    you.duration[DUR_MESMERISED] = 5;
    // The daze has two parts, a timer and a list of the monsters causing it. Both are filled here
    // because Silence has to clear both.
    you.mesmerisers.push_back(3);
    cast_silence(30);
    EXPECT_EQ("plain:A profound silence engulfs you.\n"
              "recovery:You break out of your daze!\n",
              take());
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);
    EXPECT_TRUE(you.mesmerisers.empty());
    EXPECT_EQ(1, you.attribute[ATTR_WAS_SILENCED]);
    EXPECT_GE(you.duration[DUR_SILENCE], 10);

    for (int i = 0; i < 10; ++i)
        cast_silence(30);
    EXPECT_EQ("", take()); // announced once
    // Eleven casts of at least 10 would give 110, so the timer stops at 100.
    EXPECT_EQ(100, you.duration[DUR_SILENCE]);
}

TEST_F(WardTest, DetectSecretDoorsInView)
{
    const coord_def near(43, 35), far(49, 35), hidden(40, 31);
    grd(near) = grd(far) = grd(hidden) = DNGN_SECRET_DOOR;
    // The wall stands in the same column as the hidden door, two squares from it, and blocks the
    // line of sight from the south.
    grd(coord_def(40, 33)) = DNGN_ROCK_WALL; // hides the one to the north
    // Sight is recomputed after the terrain edits, so that the new wall counts before the spell
    // looks for doors in view.
    update_player_los();

    cast_detect_secret_doors(0); // random2(0) is 0: never found
    EXPECT_EQ("plain:You detect nothing.\n", take());
    EXPECT_EQ(DNGN_SECRET_DOOR, grd(near));

    // Finding a door depends on a roll, so the high-power cast is repeated. The buffer then holds
    // the messages of five casts, hence the search for one line instead of an exact match.
    for (int i = 0; i < 5; ++i)
        cast_detect_secret_doors(1000);
    EXPECT_TRUE(has(take(), "plain:You detect secret doors!\n"));
    // Beside open floor the found door stands open.
    EXPECT_NE(DNGN_SECRET_DOOR, grd(near));
    // Five strong casts leave both of these doors secret, so it is the view that limits the spell
    // and not an unlucky roll.
    EXPECT_EQ(DNGN_SECRET_DOOR, grd(far));
    EXPECT_EQ(DNGN_SECRET_DOOR, grd(hidden));
}
} // namespace
