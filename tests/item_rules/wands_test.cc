// Zapping wands: refusals, an empty wand found out, a shot called off at the
// prompt or at the tracer, charges and the zap counter, and what a shot
// teaches of the wand's kind and charges.
#include <string>

#include <gtest/gtest.h>

#include "equip_fixture.h"
#include "item_rules/evoke.h"
#include "item_rules/wands.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "monsters/monster_type.h"
#include "player/skills2.h"

namespace
{
class ZapTest : public EquipTest
{
protected:
    void SetUp() override
    {
        EquipTest::SetUp();
        saved_ids = get_typeid_array();
        reset_type_id_table();
        you.skills[SK_EVOCATIONS] = 0;
        you.prev_targ = MHITNOT;
        update_player_los();
    }
    void TearDown() override
    {
        get_typeid_array() = saved_ids;
        you.duration[DUR_CONF] = 0;
        EquipTest::TearDown();
    }

    static item_record& wand(int sub, int charges, int counter = 0)
    {
        item_record item = make_item(OBJ_WANDS, sub);
        item.plus = static_cast<int16_t>(charges);
        item.plus2 = static_cast<int16_t>(counter);
        return give(0, item);
    }
    // Zaps the wand in slot 0 at the cell two steps east.
    void zap_east()
    {
        new_action();
        said();
        keys("ll.");
        zap_wand(0);
    }

    type_id_array saved_ids;
};
} // namespace

TEST_F(ZapTest, RefusalsTakeNoTime)
{
    give(1, make_item(OBJ_POTIONS, 0));
    new_action();
    said();
    zap_wand(1);
    EXPECT_EQ(said(), "Nothing appears to happen.\n");
    EXPECT_FALSE(you.turn_is_over);

    // A wand known to be empty is not aimed at all.
    wand(WAND_MAGIC_DARTS, 0, -1);
    zap_wand(0);
    EXPECT_EQ(said(), "This wand has no charges.\n");
    EXPECT_FALSE(you.turn_is_over);

    // Called off at the target prompt.
    item_record& darts = wand(WAND_MAGIC_DARTS, 3);
    keys("\x1b");
    zap_wand(0);
    EXPECT_NE(seen().find("Okay, then."), std::string::npos);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(darts.plus, 3);
}

// At the zap prompt a letter of an empty slot is said and asked again;
// Escape then ends it at no cost, with the wand's charges kept.
TEST_F(ZapTest, AWrongLetterAtThePromptAsksAgainAndEscapeCostsNothing)
{
    item_record& darts = wand(WAND_MAGIC_DARTS, 3);
    new_action();
    seen();
    keys("z\x1b");
    zap_wand(-1);
    const std::string text = seen();
    EXPECT_NE(text.find("You do not have any such object."), std::string::npos) << text;
    EXPECT_NE(text.find("Okay, then."), std::string::npos) << text;
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(darts.plus, 3);
}

TEST_F(ZapTest, AnEmptyWandIsFoundOutAtACost)
{
    item_record& empty = wand(WAND_MAGIC_DARTS, 0, 2);
    zap_east();
    EXPECT_NE(seen().find("Nothing appears to happen."), std::string::npos);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(empty.plus2, -1);
    new_action();
    zap_wand(0);
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(ZapTest, AShotSpendsAChargeAndKeepsTheCounter)
{
    const struct
    {
        int counter, after;
    } cases[] = {{0, 1}, {4, 5}, {-3, 1}, {-4, 1}, {-2, -2}};
    for (const auto& c : cases)
    {
        item_record& w = wand(WAND_DIGGING, 5, c.counter);
        zap_east();
        EXPECT_TRUE(you.turn_is_over) << c.counter;
        EXPECT_EQ(w.plus, 4) << c.counter;
        EXPECT_EQ(w.plus2, c.after) << c.counter;
    }
}

TEST_F(ZapTest, AnUnknownFireballWandNamesItselfOnEveryZap)
{
    wand(WAND_FIREBALL, 4);
    zap_east();
    EXPECT_EQ(get_type_id_state(OBJ_WANDS, WAND_FIREBALL), IDSTATE_KNOWN);
    EXPECT_NE(seen().find("wand of fireball"), std::string::npos);
}

TEST_F(ZapTest, AWandWithoutAVisibleEffectIsOnlyTried)
{
    wand(WAND_SLOWING, 4);
    zap_east(); // at an empty cell: nothing is seen to happen
    EXPECT_EQ(get_type_id_state(OBJ_WANDS, WAND_SLOWING), IDSTATE_TRIED);
}

TEST_F(ZapTest, ChargesAreLearntBySkill)
{
    set_type_id_state(OBJ_WANDS, WAND_DIGGING, IDSTATE_KNOWN, true);
    // Evocations 5 never works it out.
    you.skills[SK_EVOCATIONS] = 5;
    item_record& w = wand(WAND_DIGGING, 9);
    for (int i = 0; i < 5; ++i)
    {
        zap_east();
        EXPECT_EQ(seen().find("charges left"), std::string::npos);
    }
    EXPECT_FALSE(has_ident_flags(w, ISFLAG_PLUSES_KNOWN));

    // At 27 it always does, saying how the first time.
    you.skills[SK_EVOCATIONS] = 27;
    zap_east();
    std::string text = seen();
    EXPECT_NE(text.find("Your skill with magical items lets you calculate the power of this "
                        "device...\nThis wand has 3 charges left.\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(has_ident_flags(w, ISFLAG_PLUSES_KNOWN));
    w.plus = 2;
    zap_east();
    text = seen();
    EXPECT_EQ(text.find("Your skill"), std::string::npos);
    EXPECT_NE(text.find("This wand has 1 charge left.\n"), std::string::npos);
}

TEST_F(ZapTest, AShotCalledOffAtTheTracerCostsNothing)
{
    set_type_id_state(OBJ_WANDS, WAND_MAGIC_DARTS, IDSTATE_KNOWN, true);
    put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    update_player_los();
    item_record& w = wand(WAND_MAGIC_DARTS, 4);
    new_action();
    keys("ll.n");
    zap_wand(0);
    EXPECT_FALSE(you.turn_is_over) << seen();
    EXPECT_EQ(w.plus, 4);
}

TEST_F(ZapTest, EvokingAWandZapsIt)
{
    item_record& w = wand(WAND_DIGGING, 5);
    new_action();
    keys("ll.");
    EXPECT_TRUE(evoke_command(0));
    EXPECT_EQ(w.plus, 4);
    EXPECT_TRUE(you.turn_is_over);
}
