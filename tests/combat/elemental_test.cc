// Elemental harm: pack and floor items meeting fire, cold and spores, acid on
// armour and flesh, resistances to a beam's flavour, draining and the loss of
// a level.
#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "combat/elemental.h"
#include "combat/ouch.h"
#include "config/options.h"
#include "item_rules/wear.h"
#include "items/itemprop.h"
#include "player_rules/experience.h"
#include "player_state_fixture.h"
#include "chronicle/notes.h"
#include "chronicle/score_entry.h"
#include "world/env.h"
#include "world/los.h"
#include "xom_probe.h"

namespace
{
int game_overs = 0;
void count_game_over(const score_entry&) { ++game_overs; }

class ElementalHarm : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        saved_igrd = env.igrd;
        // Deaths are counted here and leave the hit points as they were.
        ended.reset();
        game_over_handler = count_game_over;
        game_overs = 0;
        ended.emplace();
        you.hp = you.hp_max = 60;
        options.show_more_prompt = false;
    }
    void TearDown() override
    {
        env.igrd = saved_igrd;
        PlayerStateTest::TearDown();
    }

    static item_record& carry(int slot, item_class_type cls, int sub, int quantity)
    {
        item_record& item = you.inv[slot];
        item = make_item(cls, sub);
        item.quantity = static_cast<int16_t>(quantity);
        item.link = static_cast<int16_t>(slot);
        item.pos = coord_def(-1, -1);
        return item;
    }

    // One item lying alone on the cell at the mitm index.
    static item_record& lay(int index, const coord_def& where, item_class_type cls, int sub,
                            int quantity)
    {
        item_record& item = mitm[index];
        item = make_item(cls, sub);
        item.quantity = static_cast<int16_t>(quantity);
        item.pos = where;
        item.link = static_cast<int16_t>(igrd(where));
        igrd(where) = index;
        return item;
    }

    FixedArray<int, GXM, GYM> saved_igrd;
};
} // namespace

TEST_F(ElementalHarm, TheThreatenedClassOfEachFlavour)
{
    const struct
    {
        beam_type flavour;
        int cls;
    } cases[] = {
        {BEAM_FIRE, OBJ_SCROLLS},
        {BEAM_HELLFIRE, OBJ_SCROLLS},
        {BEAM_STICKY_FIRE, OBJ_SCROLLS},
        {BEAM_MAGMA, OBJ_SCROLLS},
        {BEAM_COLD, OBJ_POTIONS},
        {BEAM_FRAGMENTS, OBJ_POTIONS},
        {BEAM_SPORES, OBJ_FOOD},
        {BEAM_STEAL_FOOD, OBJ_FOOD},
        {BEAM_ELECTRICITY, OBJ_UNASSIGNED},
        {BEAM_STEAM, OBJ_UNASSIGNED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cls, element_item_class(c.flavour)) << c.flavour;
}

TEST_F(ElementalHarm, PackStacksLoseUnitsWhileTheShrinkingBoundAllows)
{
    carry(0, OBJ_SCROLLS, SCR_IDENTIFY, 10);
    carry(1, OBJ_POTIONS, POT_HEALING, 4);
    EXPECT_TRUE(expose_items_to_element(BEAM_FIRE, 100));
    EXPECT_EQ(5, you.inv[0].quantity);
    EXPECT_EQ(4, you.inv[1].quantity);
    EXPECT_EQ("plain:Some of the scrolls you are carrying catch fire!\n", messages());

    carry(1, OBJ_POTIONS, POT_HEALING, 1);
    EXPECT_TRUE(expose_items_to_element(BEAM_COLD, 100));
    EXPECT_FALSE(is_valid_item(you.inv[1]));
    EXPECT_EQ("plain:A potion you are carrying freezes and shatters!\n", messages());

    carry(2, OBJ_FOOD, FOOD_BREAD_RATION, 1);
    carry(3, OBJ_CORPSES, 0, 1);
    EXPECT_TRUE(expose_items_to_element(BEAM_SPORES, 100));
    EXPECT_FALSE(is_valid_item(you.inv[2]));
    EXPECT_FALSE(is_valid_item(you.inv[3]));
    EXPECT_EQ("plain:Some of your food is covered with spores!\n", messages());

    // Nothing to lose, no chance, no threatened class, or a silent theft.
    EXPECT_FALSE(expose_items_to_element(BEAM_SPORES, 100));
    EXPECT_FALSE(expose_items_to_element(BEAM_FIRE, 0));
    EXPECT_FALSE(expose_items_to_element(BEAM_ELECTRICITY, 100));
    carry(2, OBJ_FOOD, FOOD_BREAD_RATION, 2);
    EXPECT_TRUE(expose_items_to_element(BEAM_STEAL_FOOD, 100));
    EXPECT_EQ("", messages());

    // Losing several items amuses Xom twice as much as losing one.
    EXPECT_XOM_AMOUNT(32,
                      []
                      {
                          carry(0, OBJ_SCROLLS, SCR_IDENTIFY, 10);
                          expose_items_to_element(BEAM_FIRE, 100);
                      });
    EXPECT_XOM_AMOUNT(16,
                      []
                      {
                          carry(1, OBJ_POTIONS, POT_HEALING, 1);
                          expose_items_to_element(BEAM_COLD, 100);
                      });
}

TEST_F(ElementalHarm, FireMeltsTheIcyShieldWhateverTheChance)
{
    you.duration[DUR_CONDENSATION_SHIELD] = 10;
    EXPECT_FALSE(expose_items_to_element(BEAM_STEAM, 0));
    EXPECT_EQ(0, you.duration[DUR_CONDENSATION_SHIELD]);
}

TEST_F(ElementalHarm, FloorItemsLoseOneUnitEachSeenOrNot)
{
    const coord_def here = you.pos();
    lay(10, here, OBJ_SCROLLS, SCR_IDENTIFY, 10);
    lay(11, here, OBJ_SCROLLS, SCR_IDENTIFY, 1);
    update_player_los();
    EXPECT_TRUE(expose_floor_items_to_element(BEAM_FIRE, here, 100));
    EXPECT_EQ(9, mitm[10].quantity);
    EXPECT_FALSE(is_valid_item(mitm[11]));
    EXPECT_EQ(10, igrd(here));
    EXPECT_EQ("plain:You see some puffs of smoke.\n", messages());

    lay(12, here, OBJ_POTIONS, POT_HEALING, 3);
    EXPECT_TRUE(expose_floor_items_to_element(BEAM_COLD, here, 100));
    EXPECT_EQ("plain:You see glass shatter.\n", messages());

    // Far out of sight the items burn unseen.
    const coord_def far(60, 60);
    lay(13, far, OBJ_SCROLLS, SCR_IDENTIFY, 2);
    EXPECT_TRUE(expose_floor_items_to_element(BEAM_FIRE, far, 100));
    EXPECT_EQ(1, mitm[13].quantity);
    EXPECT_EQ("", messages());
    EXPECT_FALSE(expose_floor_items_to_element(BEAM_ELECTRICITY, here, 100));
}

TEST_F(ElementalHarm, ArmourCorrodesOrResistsByEnchantmentAndMake)
{
    // Silently left alone: artefacts, jewellery, and anything below -5.
    item_record& shield = wear_armour(EQ_SHIELD, ARM_SHIELD, -6);
    corrode_armour(you.equip[EQ_SHIELD]);
    EXPECT_EQ(-6, shield.plus);
    shield = randart(OBJ_ARMOUR, ARM_SHIELD, {});
    corrode_armour(you.equip[EQ_SHIELD]);
    EXPECT_EQ(0, shield.plus);
    EXPECT_EQ("", messages());

    // At -5 it always resists, with its name.
    shield = make_item(OBJ_ARMOUR, ARM_SHIELD);
    shield.plus = -5;
    corrode_armour(you.equip[EQ_SHIELD]);
    EXPECT_EQ(-5, shield.plus);
    const std::string resisted = messages();
    EXPECT_EQ(0u, resisted.find("plain:Your ")) << resisted;
    EXPECT_NE(std::string::npos, resisted.find(" resists.\n")) << resisted;

    // At +0 it corrodes 94 times in 100; dwarven make mostly resists.
    int plain_corroded = 0, dwarven_corroded = 0;
    for (int i = 0; i < 400; ++i)
    {
        shield = make_item(OBJ_ARMOUR, ARM_SHIELD);
        corrode_armour(you.equip[EQ_SHIELD]);
        plain_corroded += shield.plus == -1;
        shield = make_item(OBJ_ARMOUR, ARM_SHIELD, ISFLAG_DWARVEN);
        corrode_armour(you.equip[EQ_SHIELD]);
        dwarven_corroded += shield.plus == -1;
    }
    EXPECT_GT(plain_corroded, 350);
    EXPECT_LT(dwarven_corroded, 130);
    EXPECT_GT(dwarven_corroded, 40);
    shield = make_item(OBJ_ARMOUR, ARM_SHIELD);
    messages();
    while (shield.plus == 0)
        corrode_armour(you.equip[EQ_SHIELD]);
    EXPECT_TRUE(you.redraw_armour_class);
    const std::string text = messages();
    EXPECT_NE(std::string::npos, text.find("plain:The acid corrodes your ")) << text;
}

TEST_F(ElementalHarm, AcidBurnsBareSkin)
{
    acid_damage_player(5, true);
    EXPECT_LE(you.hp, 54); // six bare slots, at least 1 each
    EXPECT_EQ(0u, messages().find("plain:The acid burns!\n"));

    // A burn the player cannot survive is a death by acid.
    you.hp = 1;
    acid_damage_player(5, true);
    ASSERT_TRUE(ended->ended());
    EXPECT_EQ(DEATH_ACID, ended->entry.death_kind);
    messages();
}

TEST_F(ElementalHarm, AcidFindsArmourMeldedIntoTheForm)
{
    // An ice beast keeps only its cloak slot: melded body armour is bare
    // skin to the acid and is not corroded.
    item_record& mail = wear_armour(EQ_BODY_ARMOUR, ARM_RING_MAIL, 0);
    set_form(TRAN_ICE_BEAST);
    for (int i = 0; i < 20; ++i)
    {
        you.hp = 60;
        acid_damage_player(1, true);
        EXPECT_EQ(54, you.hp); // 1 from each of the six slots
    }
    EXPECT_EQ(0, mail.plus);
    set_form(TRAN_NONE);
    messages();
}

TEST_F(ElementalHarm, ResistancesToABeam)
{
    // Holy energy against a player of resistance 0 halves downward.
    EXPECT_EQ(3, player_element_damage(7, BEAM_HOLY_ENERGY));
    EXPECT_EQ(9, player_element_damage(9, BEAM_MISSILE));

    you.religion = GOD_SHINING_ONE;
    EXPECT_EQ(0, player_element_damage(9, BEAM_HOLY_ENERGY));
    EXPECT_EQ("plain:You resist.\n", messages());
}

TEST_F(ElementalHarm, DrainingAndLevelLoss)
{
    // Full life protection: nothing drained, announced only when asked.
    set_form(TRAN_LICH);
    you.experience = 500;
    EXPECT_FALSE(drain_experience(false));
    EXPECT_EQ("", messages());
    EXPECT_FALSE(drain_experience(true));
    EXPECT_EQ("plain:You resist.\n", messages());
    EXPECT_EQ(500u, you.experience);
    set_form(TRAN_NONE);

    // Level 1 loses all its experience; with none left, draining kills.
    you.experience_level = 1;
    EXPECT_TRUE(drain_experience(true));
    EXPECT_EQ(0u, you.experience);
    EXPECT_EQ(0, game_overs);
    EXPECT_TRUE(drain_experience(true));
    EXPECT_EQ(1, game_overs);
    EXPECT_EQ(DEATH_DRAINING, ended->entry.death_kind);

    // At level 2 and its very threshold, any drain takes the level.
    set_notes_active(true); // the death turned the journal off
    you.hp = 60;
    you.experience_level = 2;
    you.experience = experience_for_level(3);
    you.exp_pool = 3;
    EXPECT_TRUE(drain_experience(true));
    EXPECT_EQ(1, you.experience_level);
    EXPECT_EQ(experience_for_level(3) - 1, you.experience);
    EXPECT_EQ(0, you.exp_pool);
    const std::string text = messages();
    EXPECT_NE(std::string::npos, text.find("plain:You feel drained.\n")) << text;
    EXPECT_NE(std::string::npos, text.find("warning:You are now level 1!\n")) << text;
    // The level's loss costs 4 hit points, noted as draining.
    const journal_note* hurt = last_hp_note();
    ASSERT_NE(nullptr, hurt);
    EXPECT_EQ(hp_note_name(4, DEATH_SOURCE_NON_MONSTER, DEATH_DRAINING), hurt->name);
    EXPECT_EQ(56, hurt->first);
    ASSERT_FALSE(journal_notes.empty());
    EXPECT_EQ(NOTE_XP_LEVEL, journal_notes.back().type);
    EXPECT_EQ(0u, journal_notes.back().name.find("HP: "));

    // Losing a level at level 1 is death.
    lose_level();
    EXPECT_EQ(2, game_overs);
}

TEST_F(ElementalHarm, ResistanceMessagesByFlavour)
{
    const struct
    {
        beam_type flavour;
        const char* message;
    } cases[] = {
        {BEAM_FIRE, "plain:You resist.\n"},
        {BEAM_MAGMA, "plain:You partially resist.\n"},
    };
    you.duration[DUR_RESIST_FIRE] = 20;
    for (const auto& c : cases)
    {
        EXPECT_LT(player_element_damage(30, c.flavour), 30) << c.flavour;
        EXPECT_EQ(c.message, messages()) << c.flavour;
    }

    // Fire boils the icy shield away before it is resisted.
    you.duration[DUR_CONDENSATION_SHIELD] = 10;
    player_element_damage(30, BEAM_FIRE);
    EXPECT_EQ(0, you.duration[DUR_CONDENSATION_SHIELD]);
}
