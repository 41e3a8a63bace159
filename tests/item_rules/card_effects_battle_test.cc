// The battle cards: the Elixir's healing by level and wounds, Battlelust,
// the Helm's wards and resistances, the Blade through the wield prompt, the
// Shadow, and Metamorphosis.
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "player/transform.h"
#include "player_rules/transformation.h"

namespace
{
class BattleCardTest : public CardTest
{
protected:
    void TearDown() override
    {
        // Metamorphosis leaves the player in a form, so it is undone here, before the base
        // fixture's own clean-up, and does not carry into the next test.
        untransform();
        CardTest::TearDown();
    }
};
} // namespace

TEST_F(BattleCardTest, TheElixirHealsByLevelAndWounds)
{
    // A maximum of 10 makes the three outcomes below tell apart: 4 is untouched, 0 is drained and
    // 10 is full.
    you.mp_max = 10;
    // Level 1 with more than half the hit points left is level 0: a
    // potion or regeneration, and the magic stays as it was.
    you.hp = 60;
    you.mp = 4;
    draw(CARD_ELIXIR, 1);
    EXPECT_EQ(you.mp, 4);

    // Exactly half is not more than half, so the draw keeps level 1: the hit points are filled and
    // the magic is spent, from 4 down to 0.
    you.hp = 50;
    draw(CARD_ELIXIR, 1);
    EXPECT_EQ(you.hp, you.hp_max);
    EXPECT_EQ(you.mp, 0);

    // The draw before left the magic at 0, so reading 10 afterwards shows that level 2 refills it
    // as well as the hit points.
    you.hp = 10;
    draw(CARD_ELIXIR, 2);
    EXPECT_EQ(you.hp, you.hp_max);
    EXPECT_EQ(you.mp, 10);
    EXPECT_TRUE(you.redraw_hp && you.redraw_mp);
}

TEST_F(BattleCardTest, BattlelustSetsSlayingOrRageOrMight)
{
    // Slaying is set, not lengthened: a longer one is cut to the new roll.
    you.duration[DUR_SLAYING] = 10000;
    draw(CARD_BATTLELUST, 2);
    EXPECT_LE(you.duration[DUR_SLAYING], power_at(2) / 6);
    EXPECT_GE(you.duration[DUR_SLAYING], 1);
    // The whole text is compared, so this also fails if the draw says anything more.
    EXPECT_EQ(stored_texts(), "You feel deadly.\n");

    draw(CARD_BATTLELUST, 1);
    EXPECT_EQ(you.duration[DUR_BUILDING_RAGE], 1);
    EXPECT_EQ(stored_texts(), "You feel your rage building.\n");

    draw(CARD_BATTLELUST, 0);
    EXPECT_GT(you.duration[DUR_MIGHT], 0);
}

TEST_F(BattleCardTest, TheHelmAtLevelZeroGivesOneWardAndLevelTwoResistancesInOrder)
{
    for (int seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        // Both wards are cleared for each seed; one left from an earlier round would make both
        // sides of the next check true and fail it.
        you.duration[DUR_FORESCRY] = you.duration[DUR_STONESKIN] = 0;
        draw(CARD_HELM, 0);
        // Comparing the two conditions for inequality is an exclusive or: one ward must be running
        // and the other not, so both or neither fails.
        EXPECT_NE(you.duration[DUR_FORESCRY] > 0, you.duration[DUR_STONESKIN] > 0) << seed;
        EXPECT_EQ(you.duration[DUR_MAGIC_SHIELD], 0);
        EXPECT_FALSE(said_contains(seen(), "resistant")) << seed;
    }

    const char* order[] = {"poison", "electricity", "fire", "cold"};
    int resisted = 0;
    for (int seed = 1; seed <= 30; ++seed)
    {
        seed_random(seed);
        draw(CARD_HELM, 2);
        const std::string said = seen();
        // The elements are looked up in the expected order, and each one found must stand no
        // earlier in the text than the one found before. With fire at 0 and poison at 30, poison
        // sets this to 30 and fire then fails; an element not rolled is skipped and leaves it
        // alone.
        size_t last = 0;
        for (const char* element : order)
        {
            const size_t at = said.find(std::string("You feel resistant to ") + element + ".");
            if (at == std::string::npos)
                continue;
            EXPECT_GE(at, last) << said;
            last = at;
            ++resisted;
        }
    }
    // Without this the order check could pass on thirty draws that granted no resistance at all.
    EXPECT_GT(resisted, 0);
}

TEST_F(BattleCardTest, TheBladeEmptyHandedTwitchesTheHands)
{
    // The wield prompt is called off; the level-0 brand finds no weapon.
    keys("\x1b");
    draw(CARD_BLADE, 0);
    const std::string said = seen();
    EXPECT_TRUE(said_contains(said, "Your hands twitch.")) << said;
}

TEST_F(BattleCardTest, TheBladeAtLevelZeroBrandsAWieldedSwordOrVibrates)
{
    item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    // The sword is put in the pack by hand, so its position, link and letter are set to agree with
    // slot 1, the index that the weapon slot is given below.
    sword.pos = ITEM_IN_INVENTORY;
    sword.link = 1;
    sword.slot = index_to_letter(1);
    you.inv[1] = sword;
    you.equip[EQ_WEAPON] = 1;
    int branded = 0, refused = 0;
    for (int seed = 1; seed <= 12; ++seed)
    {
        seed_random(seed);
        // The duration tells a branded draw from a refused one, so it and the brand itself go back
        // to nothing before each seed.
        you.duration[DUR_WEAPON_BRAND] = 0;
        set_item_ego_type(you.inv[1], OBJ_WEAPONS, SPWPN_NORMAL);
        // Each draw gets its own escape, which calls off the wield prompt and leaves the sword in
        // hand for the brand.
        keys("\x1b");
        draw(CARD_BLADE, 0);
        const std::string said = seen();
        if (you.duration[DUR_WEAPON_BRAND] > 0)
        {
            ++branded;
            EXPECT_NE(weapon_brand_of(you.inv[1]), SPWPN_NORMAL);
            EXPECT_LE(you.duration[DUR_WEAPON_BRAND], 50);
        }
        else
        {
            // A sword takes no crushing brand.
            ++refused;
            EXPECT_TRUE(said_contains(said, "Your weapon vibrates for a moment.")) << said;
        }
    }
    you.equip[EQ_WEAPON] = -1;
    // Both outcomes have to turn up among the twelve seeds, or one branch above would go
    // unchecked.
    EXPECT_GT(branded, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(BattleCardTest, TheBladeAtLevelTwoSetsTheWeaponDancing)
{
    item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    sword.pos = ITEM_IN_INVENTORY;
    sword.link = 1;
    sword.slot = index_to_letter(1);
    you.inv[1] = sword;
    you.equip[EQ_WEAPON] = 1;
    keys("\x1b");
    draw(CARD_BLADE, 2);
    const std::string said = seen();
    EXPECT_TRUE(said_contains(said, " dances into the air!")) << said;
    // The dance takes the sword itself: the hand is empty, the pack slot holds nothing, and one
    // living dancing weapon stands on the level instead.
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_EQ(you.inv[1].quantity, 0);
    int dancers = 0;
    for (const monsters& mon : menv)
        if (mon.alive() && mon.type == MONS_DANCING_WEAPON)
        {
            ++dancers;
            EXPECT_EQ(mon.attitude, ATT_FRIENDLY) << "the card's dance is the player's";
        }
    EXPECT_EQ(dancers, 1);
}

TEST_F(BattleCardTest, TheShadowAddsStealthFromLevelOne)
{
    draw(CARD_SHADOW, 0);
    EXPECT_EQ(you.duration[DUR_STEALTH], 0);
    EXPECT_GT(you.duration[DUR_INVIS], 0);

    draw(CARD_SHADOW, 1);
    EXPECT_TRUE(said_contains(seen(), "You feel stealthy."));
    // The stealth is not cleared before the level 2 draw, which must therefore leave strictly more
    // than this amount.
    const int stealth = you.duration[DUR_STEALTH];
    EXPECT_GT(stealth, 0);
    draw(CARD_SHADOW, 2);
    EXPECT_TRUE(said_contains(seen(), "You feel more catlike."));
    EXPECT_GT(you.duration[DUR_STEALTH], stealth);
}

TEST_F(BattleCardTest, MetamorphosisPicksTheFormsOfItsLevel)
{
    const struct
    {
        int level;
        std::vector<int> forms;
    } cases[] = {
        {0, {TRAN_SPIDER, TRAN_ICE_BEAST, TRAN_BAT}},
        {1, {TRAN_STATUE, TRAN_BLADE_HANDS}},
        {2, {TRAN_DRAGON, TRAN_LICH}},
    };
    for (const auto& c : cases)
        for (int seed = 1; seed <= 8; ++seed)
        {
            seed_random(seed);
            // Each draw starts from the player's own shape, so the form read below is the work of
            // this draw and not of the last seed.
            untransform();
            draw(CARD_METAMORPHOSIS, c.level);
            const int form = you.attribute[ATTR_CURRENT_FORM];
            // The form need only be one of its level's list; which one comes up is left to the
            // roll. A draw that changes nothing fails too, as no list holds the untransformed
            // state.
            EXPECT_NE(std::find(c.forms.begin(), c.forms.end(), form), c.forms.end())
                << c.level << " " << form << " " << seen();
        }
}
