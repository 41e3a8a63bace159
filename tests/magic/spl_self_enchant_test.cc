// The timed self-enchantments: first amounts, caps (also over a duration
// that was already above its cap), refusals that leave every duration
// alone, Flight's pair of durations and the Sure Blade's bond.
#include "magic/spl-self-enchant.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/player_effects.h"
#include "player/player_queries.h"
#include "player/species_type.h"
#include "player/transform.h"

namespace
{
// The player is one global record shared by the tests, so durations are cleared both before and
// after each test, and the form is put back to 0 as well. A test may therefore end while still
// transformed or with spells running.
class SelfEnchantTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.duration.init(0);
    }
    void TearDown() override
    {
        you.duration.init(0);
        you.attribute[ATTR_CURRENT_FORM] = 0;
        SpellEffectTest::TearDown();
    }

    // Every duration but the one named keeps its value.
    static void expect_only_changed(const FixedVector<int, NUM_DURATIONS>& before, int duration)
    {
        // Compares the whole table with the snapshot, so a spell that also touches an unrelated
        // duration is caught. Passing -1 as the exception matches no index, which turns this into
        // a check that nothing changed at all.
        for (int d = 0; d < NUM_DURATIONS; ++d)
        {
            if (d != duration)
            {
                EXPECT_EQ(before[d], you.duration[d]) << "duration " << d;
            }
        }
    }
};

// One row for a spell whose behaviour is just an amount added to a single duration, a cap and a
// message. Spells with extra state or a second duration have tests of their own below.
struct plain_member
{
    const char* name;
    void (*cast)(int power);
    int duration;
    int first_at_power_1; // every random2 term is 0, a die of 1 rolls 1
    int cap;
    const char* message;
};

// These two adapters fix the second argument so that both spells fit the one-argument function
// pointer in the tables. For regeneration false means not divine, and for ice armour it means not
// quiet, so the refusal text is printed.
void regeneration(int power) { cast_regeneration(power, false); }
void ice_armour(int power) { cast_ice_armour(power, false); }

const plain_member plain_members[] = {
    {"control", cast_teleport_control, DUR_CONTROL_TELEPORT, 10, 50, "You feel in control."},
    {"poison", cast_resist_poison, DUR_RESIST_POISON, 10, 100, "You feel resistant to poison."},
    {"insulation", cast_insulation, DUR_INSULATION, 10, 100, "You feel insulated."},
    {"regeneration", regeneration, DUR_REGENERATION, 7, 100, "Your skin crawls."},
    {"deflection", cast_deflection, DUR_DEFLECT_MISSILES, 15, 100,
     "You feel very safe from missiles."},
    {"repel", cast_repel_missiles, DUR_REPEL_MISSILES, 10, 100,
     "You feel protected from missiles."},
    {"swiftness", cast_swiftness, DUR_SWIFTNESS, 20, 100, "You feel quick."},
    {"ice", ice_armour, DUR_ICY_ARMOUR, 20, 50, "A film of ice covers your body!"},
    {"stone", cast_stone_scales, DUR_STONEMAIL, 20, 100, "A set of stone scales covers your body!"},
    {"touch", cast_confusing_touch, DUR_CONFUSING_TOUCH, 5, 50, "Your hands begin to glow red."},
};

TEST_F(SelfEnchantTest, FirstCastsRecastsAndCaps)
{
    for (const plain_member& m : plain_members)
    {
        // Clearing per row matters beyond the exact first amount: the ice row comes right before
        // the stone row, and stone scales refuse to form while icy armour is still running.
        you.duration.init(0);
        const FixedVector<int, NUM_DURATIONS> before = you.duration;
        m.cast(1);
        EXPECT_EQ(m.first_at_power_1, you.duration[m.duration]) << m.name;
        EXPECT_EQ(std::string("plain:") + m.message + "\n", take()) << m.name;
        expect_only_changed(before, m.duration);

        // Strong casts stop at the cap; one above it (from another source)
        // comes down to it.
        for (int i = 0; i < 12; ++i)
            m.cast(200);
        EXPECT_EQ(m.cap, you.duration[m.duration]) << m.name;
        // For the control row this sets 90 against a cap of 50. A weak cast must then leave 50,
        // neither 90 nor the 100 that plain addition would give.
        you.duration[m.duration] = m.cap + 40;
        m.cast(1);
        EXPECT_EQ(m.cap, you.duration[m.duration]) << m.name;
        // Throws away the text of the repeat casts, which would otherwise be read together with
        // the next row's first message and break its exact comparison.
        take();
    }
}

TEST_F(SelfEnchantTest, RenewalsSayTheyStrengthen)
{
    const struct
    {
        void (*cast)(int power);
        int duration;
        const char* message;
    } renewals[] = {
        {ice_armour, DUR_ICY_ARMOUR, "plain:Your icy armour thickens.\n"},
        {cast_stone_scales, DUR_STONEMAIL, "plain:Your scaly armour looks firmer.\n"},
        {cast_confusing_touch, DUR_CONFUSING_TOUCH, "plain:Your hands begin to glow brighter.\n"},
    };
    for (const auto& r : renewals)
    {
        you.duration.init(0);
        // Any time left is what selects the renewal wording. Three turns is far below the caps of
        // 50 and 100, so the increase can still be seen.
        you.duration[r.duration] = 3;
        r.cast(10);
        EXPECT_EQ(r.message, take());
        EXPECT_GT(you.duration[r.duration], 3);
    }

    // A form of ice or stone feels the armour strengthen it.
    you.duration.init(0);
    // The durations were just cleared, so this is a first cast, yet the form's sentence appears
    // instead of the usual one about a film of ice. The statue case below works the same way.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_ICE_BEAST;
    cast_ice_armour(10, false);
    EXPECT_EQ("plain:Your icy body feels more resilient.\n", take());
    you.duration.init(0);
    you.attribute[ATTR_CURRENT_FORM] = TRAN_STATUE;
    cast_stone_scales(10);
    EXPECT_EQ("plain:Your stone body feels more resilient.\n", take());
}

TEST_F(SelfEnchantTest, RefusalsChangeNoDuration)
{
    const std::string conflict = "plain:The spell conflicts with another spell still in effect.\n";
    const struct
    {
        const char* name;
        int set_duration; // set to 5 first (-1: none)
        int form;
        void (*cast)(int power);
        int duration;
        std::string message;
    } refusals[] = {
        {"ice beside stone", DUR_STONEMAIL, 0, ice_armour, DUR_ICY_ARMOUR, conflict},
        {"ice beside stoneskin", DUR_STONESKIN, 0, ice_armour, DUR_ICY_ARMOUR, conflict},
        {"stone beside ice", DUR_ICY_ARMOUR, 0, cast_stone_scales, DUR_STONEMAIL, conflict},
        {"stone beside stoneskin", DUR_STONESKIN, 0, cast_stone_scales, DUR_STONEMAIL, conflict},
        {"swift as a bat", -1, TRAN_BAT, cast_swiftness, DUR_SWIFTNESS,
         "plain:You can't move any more quickly.\n"},
    };
    for (const auto& r : refusals)
    {
        you.duration.init(0);
        you.attribute[ATTR_CURRENT_FORM] = r.form;
        if (r.set_duration >= 0)
            you.duration[r.set_duration] = 5;
        // Taken after the blocking duration is set, so the check below also proves that the
        // refusal leaves the blocker at 5.
        const FixedVector<int, NUM_DURATIONS> before = you.duration;
        r.cast(50);
        EXPECT_EQ(r.message, take()) << r.name;
        expect_only_changed(before, -1);
    }
    you.attribute[ATTR_CURRENT_FORM] = 0;

    // Already swift, a bat may still lengthen it.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    // The bat's refusal applies only when no swiftness is running. With 4 turns left, a cast at
    // power 1 adds its usual 20 and gives 24.
    you.duration[DUR_SWIFTNESS] = 4;
    cast_swiftness(1);
    EXPECT_EQ(24, you.duration[DUR_SWIFTNESS]);
    you.attribute[ATTR_CURRENT_FORM] = 0;
    you.duration.init(0);
    take();

    // Standing in shallow water replaces the whole effect with a message. The duration was cleared
    // above, so the 0 checked below shows that nothing was added.
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    cast_swiftness(50);
    EXPECT_EQ("plain:The water foams!\n", take());
    EXPECT_EQ(0, you.duration[DUR_SWIFTNESS]);
    grd(you.pos()) = DNGN_FLOOR;

    // Heavy body armour: the refusal, silent when quiet.
    give(0, OBJ_ARMOUR, ARM_PLATE_MAIL, 1);
    // The equipment table holds a pack slot number, with -1 for nothing worn, so this puts on the
    // plate mail just placed in slot 0. It has to come off again below, or the quiet conflict
    // check would meet the armour refusal as well.
    you.equip[EQ_BODY_ARMOUR] = 0;
    cast_ice_armour(50, false);
    EXPECT_EQ("plain:You are wearing too much armour.\n", take());
    cast_ice_armour(50, true);
    EXPECT_EQ("", take());
    EXPECT_EQ(0, you.duration[DUR_ICY_ARMOUR]);
    you.equip[EQ_BODY_ARMOUR] = -1;

    // Quiet also hides the conflict.
    you.duration[DUR_STONEMAIL] = 5;
    cast_ice_armour(50, true);
    EXPECT_EQ("", take());
    EXPECT_EQ(0, you.duration[DUR_ICY_ARMOUR]);
}

TEST_F(SelfEnchantTest, StoneAndIceRedrawTheirNumbers)
{
    cast_ice_armour(10, false);
    EXPECT_TRUE(you.redraw_armour_class);
    EXPECT_FALSE(you.redraw_evasion);
    // Running ice would make the stone cast refuse, so it has to go first.
    you.duration.init(0);
    // The ice cast raised this flag. Left set, it would let the stone check pass even if stone
    // scales never asked for a redraw. The evasion flag was just seen to be false and needs no
    // reset.
    you.redraw_armour_class = false;
    cast_stone_scales(10);
    EXPECT_TRUE(you.redraw_armour_class);
    EXPECT_TRUE(you.redraw_evasion);
}

TEST_F(SelfEnchantTest, DivineRegenerationWardsMagicUntilItEnds)
{
    cast_regeneration(30, true);
    EXPECT_EQ("plain:Your skin crawls.\nplain:You feel resistant to magic.\n", take());
    EXPECT_EQ(1, you.attribute[ATTR_DIVINE_REGENERATION]);
    // Only a lower bound, since the amount at power 30 is rolled; 7 is what a cast at power 1
    // gives in the table above.
    EXPECT_GE(you.duration[DUR_REGENERATION], 7);

    end_regeneration(true);
    EXPECT_EQ("duration:Your skin stops crawling.\nduration:You feel less resistant to magic.\n",
              take());
    EXPECT_EQ(0, you.duration[DUR_REGENERATION]);
    EXPECT_EQ(0, you.attribute[ATTR_DIVINE_REGENERATION]);

    // An ordinary cast must not bring the divine mark back, and its ending then prints one line
    // instead of two.
    cast_regeneration(30, false);
    EXPECT_EQ(0, you.attribute[ATTR_DIVINE_REGENERATION]);
    take();
    end_regeneration(false);
    EXPECT_EQ("duration:Your skin stops crawling.\n", take());
}

TEST_F(SelfEnchantTest, FlightRaisesBothDurationsByOneAmount)
{
    levitate_player(20);
    EXPECT_EQ("plain:You fly up into the air.\n", take());
    // The amount is rolled, so it is read back once and then compared with the second duration.
    // The bounds at power 20 are 25 to 63; at power 1 the spread vanishes and the later steps can
    // expect exactly 25.
    const int amount = you.duration[DUR_LEVITATION];
    EXPECT_GE(amount, 25);
    EXPECT_LE(amount, 25 + 2 * 19);
    EXPECT_EQ(amount, you.duration[DUR_CONTROLLED_FLIGHT]);
    EXPECT_TRUE(player_airborne());

    // Not levitating, but still in controlled flight: the same amount is
    // added to both.
    you.duration[DUR_LEVITATION] = 0;
    // Unequal starting values tell adding apart from copying: 0 becomes 25 and 10 becomes 35. The
    // take-off message shows that the wording depends on levitation alone, not on controlled
    // flight.
    you.duration[DUR_CONTROLLED_FLIGHT] = 10;
    levitate_player(1);
    EXPECT_EQ(25, you.duration[DUR_LEVITATION]);
    EXPECT_EQ(35, you.duration[DUR_CONTROLLED_FLIGHT]);
    EXPECT_EQ("plain:You fly up into the air.\n", take());

    levitate_player(1);
    EXPECT_EQ("plain:You feel more buoyant.\n", take());
    // The durations stand at 50 and 60 here. Even at 25 a cast, six casts would add 150, so both
    // must end at the cap of 100.
    for (int i = 0; i < 6; ++i)
        levitate_player(100);
    EXPECT_EQ(100, you.duration[DUR_LEVITATION]);
    EXPECT_EQ(100, you.duration[DUR_CONTROLLED_FLIGHT]);
    take();

    // A light Kenku swoops.
    you.duration.init(0);
    you.species = SP_KENKU;
    levitate_player(1);
    EXPECT_EQ("plain:You swoop lightly up into the air.\n", take());
}

TEST_F(SelfEnchantTest, SureBladeBondsOnlyWithAShortBlade)
{
    EXPECT_FALSE(bond_with_weapon(50));
    EXPECT_EQ("plain:You aren't wielding a weapon!\n", take());

    give(0, OBJ_WEAPONS, WPN_LONG_SWORD, 1);
    you.equip[EQ_WEAPON] = 0;
    EXPECT_FALSE(bond_with_weapon(50));
    EXPECT_EQ("plain:You cannot bond with this weapon.\n", take());
    EXPECT_EQ(0, you.duration[DUR_SURE_BLADE]);

    // The dagger replaces the sword in slot 0, which is still the wielded slot, so the equipment
    // entry needs no change.
    give(0, OBJ_WEAPONS, WPN_DAGGER, 1);
    EXPECT_TRUE(bond_with_weapon(1));
    EXPECT_EQ("plain:You become one with your weapon.\n", take());
    EXPECT_EQ(8, you.duration[DUR_SURE_BLADE]);
    EXPECT_TRUE(bond_with_weapon(1));
    EXPECT_EQ("plain:Your bond becomes stronger.\n", take());
    EXPECT_EQ(16, you.duration[DUR_SURE_BLADE]);

    // At the cap the bond says nothing and stays there.
    you.duration[DUR_SURE_BLADE] = 25;
    // A cast that cannot add anything still returns true, so the return value tells whether the
    // weapon is suitable and not whether time was gained.
    EXPECT_TRUE(bond_with_weapon(200));
    EXPECT_EQ("", take());
    EXPECT_EQ(25, you.duration[DUR_SURE_BLADE]);
    you.equip[EQ_WEAPON] = -1;
}

TEST_F(SelfEnchantTest, RingOfFlamesBurnsItsFirstTurnAtOnce)
{
    cast_ring_of_flames(1);
    // 0 + 0 + 5 turns, one burnt at once, with flames all around.
    EXPECT_EQ(4, you.duration[DUR_FIRE_SHIELD]);
    EXPECT_EQ("plain:The air around you leaps into flame!\n", take());
    EXPECT_EQ(CLOUD_FIRE, cloud_type_at(you.pos() + coord_def(1, 0)));

    you.duration[DUR_FIRE_SHIELD] = 70;
    cast_ring_of_flames(100);
    // The 70 turns come down to 50 first, and then the turn burnt at once leaves 49.
    EXPECT_EQ(49, you.duration[DUR_FIRE_SHIELD]);
}
} // namespace

// This test stands after the unnamed namespace has closed. It can still name the fixture because
// both are in the same source file.
TEST_F(SelfEnchantTest, TemporaryBrandsTakeByWeaponKindAndLengthenUpToTheCap)
{
    // Nothing is wielded yet, so the request is refused. The next line points the weapon entry at
    // slot 0 once, and each later weapon is placed in that slot.
    EXPECT_FALSE(brand_weapon(SPWPN_FLAMING, 10));
    you.equip[EQ_WEAPON] = 0;
    // Vorpal and venom take on the long sword but not on the mace, while the crushing request is
    // the reverse. The bow shows that even flaming depends on the kind of weapon.
    const struct
    {
        int weapon, brand;
        bool takes;
    } cases[] = {
        {WPN_LONG_SWORD, SPWPN_VORPAL, true},
        {WPN_MACE, SPWPN_VORPAL, false},
        {WPN_MACE, SPWPN_VENOM, false},
        {WPN_LONG_SWORD, SPWPN_VENOM, true},
        {WPN_LONG_SWORD, BRAND_CRUSHING_VORPAL, false},
        {WPN_MACE, BRAND_CRUSHING_VORPAL, true},
        {WPN_BOW, SPWPN_FLAMING, false},
    };
    for (const auto& c : cases)
    {
        give(0, OBJ_WEAPONS, c.weapon, 1);
        // A brand still running refuses a different one, as the end of this test shows, so each
        // case has to start with no time left.
        you.duration[DUR_WEAPON_BRAND] = 0;
        EXPECT_EQ(brand_weapon(c.brand, 10), c.takes) << c.weapon << " " << c.brand;
        take();
        // The crushing vorpal request lays the vorpal brand.
        if (c.takes)
        {
            EXPECT_EQ(weapon_brand_of(you.inv[0]),
                      c.brand == BRAND_CRUSHING_VORPAL ? SPWPN_VORPAL : c.brand);
        }
    }

    give(0, OBJ_WEAPONS, WPN_LONG_SWORD, 1);
    you.duration[DUR_WEAPON_BRAND] = 0;
    ASSERT_TRUE(brand_weapon(SPWPN_FLAMING, 100));
    // Only the end of the sentence is matched, which keeps the check independent of how the weapon
    // is named.
    EXPECT_NE(take().find(" bursts into flame!"), std::string::npos);
    EXPECT_EQ(weapon_brand_of(you.inv[0]), SPWPN_FLAMING);
    // Again: only more time, up to 50; another brand does not take.
    ASSERT_TRUE(brand_weapon(SPWPN_FLAMING, 100));
    EXPECT_NE(take().find(" flashes."), std::string::npos);
    EXPECT_EQ(you.duration[DUR_WEAPON_BRAND], 50);
    EXPECT_FALSE(brand_weapon(SPWPN_FREEZING, 100));
    you.equip[EQ_WEAPON] = -1;
}
