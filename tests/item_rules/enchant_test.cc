// Enchanting weapons, missiles and armour: the odds by the current bonus,
// curses lifted on the way, hides made into armour, the enchant weapon III
// sequence and temporary brands made lasting by the vorpalise scroll.
#include <string>

#include <gtest/gtest.h>

#include "equip_fixture.h"
#include "item_rules/enchant.h"
#include "item_rules/item_curses.h"
#include "item_rules/scrolls.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "religion/religion.h"

namespace
{
class EnchantTest : public EquipTest
{
protected:
    void SetUp() override
    {
        EquipTest::SetUp();
        you.duration[DUR_WEAPON_BRAND] = 0;
    }
    void TearDown() override
    {
        you.duration[DUR_WEAPON_BRAND] = 0;
        EquipTest::TearDown();
    }
    static item_record& wield(item_record item) { return equip(EQ_WEAPON, 0, item); }
};
} // namespace

TEST_F(EnchantTest, TheChanceToRiseFallsWithTheBonus)
{
    // Up to +3 it always rises; from +4 it fails plus times in nine.
    const struct
    {
        int plus;
        int low, high; // successes of 900
    } cases[] = {{0, 900, 900}, {3, 900, 900}, {4, 420, 580}, {8, 40, 160}, {9, 0, 0}};
    for (const auto& c : cases)
    {
        int rose = 0;
        seed_random(7);
        for (int i = 0; i < 900; ++i)
        {
            item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
            sword.plus = static_cast<int16_t>(c.plus);
            if (enchant_weapon_effect(ENCHANT_TO_HIT, true, sword))
            {
                ++rose;
                EXPECT_EQ(sword.plus, c.plus + 1);
            }
        }
        EXPECT_GE(rose, c.low) << c.plus;
        EXPECT_LE(rose, c.high) << c.plus;
    }
}

TEST_F(EnchantTest, WeaponGlowsByTheBonusRaised)
{
    item_record& sword = wield(make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
    EXPECT_TRUE(enchant_wielded_weapon(ENCHANT_TO_HIT, false, -1));
    EXPECT_EQ(sword.plus, 1);
    EXPECT_NE(said().find("glows green for a moment."), std::string::npos);
    you.redraw_weapon = false;
    EXPECT_TRUE(enchant_wielded_weapon(ENCHANT_TO_DAM, false, -1));
    EXPECT_EQ(sword.plus2, 1);
    EXPECT_NE(said().find("glows red for a moment."), std::string::npos);
    EXPECT_TRUE(you.redraw_weapon);

    // Empty hands.
    you.equip[EQ_WEAPON] = -1;
    EXPECT_FALSE(enchant_wielded_weapon(ENCHANT_TO_HIT, false, -1));
    EXPECT_EQ(said(), "Nothing appears to happen.\n");
}

TEST_F(EnchantTest, ACursedWeaponAtItsLimitIsStillUncursed)
{
    item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    sword.plus = 9;
    do_curse_item(sword, true);
    EXPECT_TRUE(enchant_weapon_effect(ENCHANT_TO_HIT, false, sword));
    EXPECT_FALSE(item_cursed(sword));
    EXPECT_EQ(sword.plus, 9);
    EXPECT_NE(said().find("glows silver for a moment."), std::string::npos);

    // Read from the scroll, that counts as identifying it.
    wield(sword);
    do_curse_item(you.inv[0], true);
    item_record scroll = make_item(OBJ_SCROLLS, SCR_ENCHANT_WEAPON_I);
    give(1, scroll);
    read_scroll(1);
    EXPECT_FALSE(item_cursed(you.inv[0]));
    EXPECT_EQ(get_type_id_state(OBJ_SCROLLS, SCR_ENCHANT_WEAPON_I), IDSTATE_KNOWN);
    set_type_id_state(OBJ_SCROLLS, SCR_ENCHANT_WEAPON_I, IDSTATE_UNKNOWN, true);
}

TEST_F(EnchantTest, MissilesGlowInTheNumberTheyAre)
{
    for (int quantity : {1, 12})
    {
        item_record darts = make_item(OBJ_MISSILES, MI_DART);
        darts.quantity = static_cast<int16_t>(quantity);
        // A missile's single bonus rises whichever bonus is asked for.
        EXPECT_TRUE(enchant_weapon_effect(ENCHANT_TO_DAM, false, darts));
        EXPECT_EQ(darts.plus, 1);
        const std::string text = said();
        EXPECT_NE(text.find(quantity == 1 ? " glows red for a moment." : " glow red for a moment."),
                  std::string::npos)
            << text;
    }
}

TEST_F(EnchantTest, EnchantWeaponThree)
{
    // Missiles gain only their single bonus, once or twice.
    item_record darts = make_item(OBJ_MISSILES, MI_DART);
    darts.quantity = 10;
    item_record& held = wield(darts);
    EXPECT_TRUE(enchant_weapon_three());
    EXPECT_GE(held.plus, 1);
    EXPECT_LE(held.plus, 2);
    EXPECT_EQ(held.plus2, 0);
    EXPECT_NE(said().find(" glow bright yellow for a while."), std::string::npos);

    // A weapon gains on both, and loses its curse.
    item_record& sword = wield(make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
    do_curse_item(sword, true);
    EXPECT_TRUE(enchant_weapon_three());
    EXPECT_GE(sword.plus, 1);
    EXPECT_GE(sword.plus2, 1);
    EXPECT_FALSE(item_cursed(sword));
    EXPECT_NE(said().find(" glows bright yellow for a while."), std::string::npos);

    // Nothing to raise and no curse: nothing happens.
    sword.plus = sword.plus2 = 9;
    EXPECT_FALSE(enchant_weapon_three());
    EXPECT_EQ(said(), "Nothing appears to happen.\n");
    you.equip[EQ_WEAPON] = -1;
    EXPECT_FALSE(enchant_weapon_three());
}

TEST_F(EnchantTest, ArmourRisesAndHidesChange)
{
    item_record cap = make_item(OBJ_ARMOUR, ARM_CAP);
    int ac_change = -5;
    EXPECT_TRUE(enchant_armour_effect(ac_change, false, cap));
    EXPECT_EQ(cap.plus, 1);
    EXPECT_EQ(ac_change, 1);
    EXPECT_NE(said().find("glows green for a moment."), std::string::npos);
    // A cap stops at +2; past that a curse is all that can go.
    cap.plus = 2;
    EXPECT_FALSE(enchant_armour_effect(ac_change, false, cap));
    EXPECT_EQ(ac_change, 0);
    do_curse_item(cap, true);
    EXPECT_TRUE(enchant_armour_effect(ac_change, false, cap));
    EXPECT_FALSE(item_cursed(cap));
    EXPECT_NE(said().find("glows silver for a moment."), std::string::npos);

    // A raw hide becomes its armour without a bonus.
    item_record& hide = give(1, make_item(OBJ_ARMOUR, ARM_TROLL_HIDE));
    do_curse_item(hide, true);
    you.redraw_armour_class = false;
    keys("b");
    EXPECT_TRUE(enchant_armour_prompt(-1));
    EXPECT_EQ(hide.sub_type, ARM_TROLL_HIDE + 1);
    EXPECT_EQ(hide.plus, 0);
    EXPECT_FALSE(item_cursed(hide));
    EXPECT_NE(seen().find("glows purple and changes!"), std::string::npos);
    item_record raw = make_item(OBJ_ARMOUR, ARM_TROLL_HIDE);
    item_record made = make_item(OBJ_ARMOUR, ARM_TROLL_HIDE + 1);
    EXPECT_EQ(you.redraw_armour_class, item_property_value(raw, 0) != item_property_value(made, 0));

    // A cancelled prompt enchants nothing.
    keys("\x1b");
    EXPECT_FALSE(enchant_armour_prompt(-1));
}

TEST_F(EnchantTest, VorpaliseBrandsOrFixesABrand)
{
    // An unbranded weapon turns vorpal.
    item_record& sword = wield(make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
    EXPECT_TRUE(vorpalise_weapon());
    EXPECT_EQ(weapon_brand_of(sword), SPWPN_VORPAL);
    EXPECT_NE(said().find("emits a brilliant flash of light!"), std::string::npos);
    // Its own brand (no running duration) cannot be fixed further.
    EXPECT_FALSE(vorpalise_weapon());

    // Blowguns and bare hands take nothing.
    wield(make_item(OBJ_WEAPONS, WPN_BLOWGUN));
    EXPECT_FALSE(vorpalise_weapon());
    you.equip[EQ_WEAPON] = -1;
    EXPECT_FALSE(vorpalise_weapon());

    const struct
    {
        int brand;
        const char* message;
        const char* effect; // what the lasting brand's release says ("" nothing)
        bool lasting;
    } cases[] = {
        {SPWPN_FLAMING, " is engulfed in an explosion of flames!", "", true},
        {SPWPN_FREEZING, " glows brilliantly blue for a moment.",
         "The heat is drained from your surroundings.", true},
        {SPWPN_VENOM, " seems more permanently poisoned.", "You radiate a sickly green light!", true},
        {SPWPN_VORPAL, "'s sharpness seems more permanent.", "", true},
        // The pain brand torments its wielder.
        {SPWPN_PAIN, " shrieks out in agony!\nYour body is wracked with pain!", "", false},
        {SPWPN_DISTORTION, " twongs alarmingly.", "", false},
    };
    for (const auto& c : cases)
    {
        item_record& weapon = wield(make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
        set_item_ego_type(weapon, OBJ_WEAPONS, c.brand);
        you.duration[DUR_WEAPON_BRAND] = 20;
        EXPECT_TRUE(vorpalise_weapon()) << c.brand;
        const std::string text = said();
        EXPECT_NE(text.find(c.message), std::string::npos) << c.brand;
        EXPECT_NE(text.find(c.effect), std::string::npos) << c.brand << ": " << text;
        EXPECT_EQ(you.duration[DUR_WEAPON_BRAND], c.lasting ? 0 : 20) << c.brand;
    }
    // A temporary brand it cannot fix.
    item_record& axe = wield(make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
    set_item_ego_type(axe, OBJ_WEAPONS, SPWPN_ELECTROCUTION);
    you.duration[DUR_WEAPON_BRAND] = 20;
    EXPECT_FALSE(vorpalise_weapon());
}
