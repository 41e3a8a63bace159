// Identify by spell and by scroll: one item or (the scroll) two or three,
// asked for through the item prompt, identified items refused, Esc ending
// the asking, and the scroll's own kind learnt.
#include "magic/spl-identify.h"

#include <gtest/gtest.h>

#include "config/macro.h"
#include "effect_fixture.h"
#include "foundation/string_utils.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"

namespace
{
class IdentifyTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        reset_type_id_table();
        stock();
    }
    void TearDown() override
    {
        reset_type_id_table();
        SpellEffectTest::TearDown();
    }

    // a: a known dagger; b: an unknown potion; c: an unknown wand; d: an
    // unknown ring.
    static void stock()
    {
        empty_player_pack();
        reset_type_id_table();
        item(0, OBJ_WEAPONS, WPN_DAGGER).flags |= ISFLAG_IDENT_MASK;
        item(1, OBJ_POTIONS, POT_HEALING);
        item(2, OBJ_WANDS, WAND_FLAME);
        item(3, OBJ_JEWELLERY, RING_FIRE);
    }
    static item_record& item(int slot, item_class_type cls, int sub)
    {
        item_record& it = give(slot, cls, sub, 1);
        it.pos = ITEM_IN_INVENTORY;
        it.slot = index_to_letter(slot);
        return it;
    }
    static void keys(const std::string& typed)
    {
        reset_key_buffer();
        for (const char key : typed)
            add_key_to_buffer(static_cast<unsigned char>(key));
    }
    static int identified()
    {
        int n = 0;
        for (int slot = 1; slot <= 3; ++slot)
            n += item_fully_identified(you.inv[slot]) ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(IdentifyTest, TheSpellIdentifiesExactlyTheChosenItem)
{
    for (int i = 0; i < 30; ++i)
    {
        stock();
        keys("b\x1b\x1b");
        cast_identify(10, -1);
        ASSERT_EQ(identified(), 1);
        EXPECT_TRUE(item_fully_identified(you.inv[1]));
        EXPECT_EQ(get_type_id_state(OBJ_POTIONS, POT_HEALING), IDSTATE_KNOWN);
        // The spell never teaches the scroll.
        EXPECT_NE(get_type_id_state(OBJ_SCROLLS, SCR_IDENTIFY), IDSTATE_KNOWN);
        const std::string said = take();
        EXPECT_TRUE(has(said, item_name(you.inv[1], DESC_INVENTORY_EQUIP))) << said;
    }
}

TEST_F(IdentifyTest, AnIdentifiedChoiceAsksAgainAndEscapeEnds)
{
    keys("ac");
    cast_identify(10, -1);
    EXPECT_TRUE(has(take(), "Choose an unidentified item, or Esc to abort."));
    EXPECT_TRUE(item_fully_identified(you.inv[2]));
    EXPECT_EQ(identified(), 1);

    keys("\x1b");
    cast_identify(10, -1);
    // The prompt read the Esc and asked no more.
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(identified(), 1);
}

TEST_F(IdentifyTest, TheScrollTakesItsSlotFirstSometimesMoreAndLearnsItself)
{
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 200; ++i)
    {
        stock();
        keys("cd");
        cast_identify(IDENTIFY_SCROLL_POWER, 1);
        ASSERT_TRUE(item_fully_identified(you.inv[1]));
        ASSERT_EQ(get_type_id_state(OBJ_SCROLLS, SCR_IDENTIFY), IDSTATE_KNOWN);
        ++counts[identified()];
        take();
    }
    EXPECT_GT(counts[1], 120);
    EXPECT_GT(counts[2], 0);
    EXPECT_GT(counts[3], 0);

    // Esc after the first of several ends at once.
    bool ended_early = false;
    for (int i = 0; i < 200 && !ended_early; ++i)
    {
        stock();
        keys("\x1b");
        cast_identify(IDENTIFY_SCROLL_POWER, 1);
        // Only a second item is asked for, which reads the Esc.
        ended_early = key_buffer_size() == 0;
        take();
        ASSERT_EQ(identified(), 1);
    }
    EXPECT_TRUE(ended_early);
}

TEST_F(IdentifyTest, AWieldedIdentifyScrollIsRedrawnWhenLearnt)
{
    item(4, OBJ_SCROLLS, SCR_IDENTIFY);
    you.equip[EQ_WEAPON] = 4;
    you.redraw_weapon = false;
    keys("\x1b"); // should the scroll do more than one
    cast_identify(IDENTIFY_SCROLL_POWER, 2);
    EXPECT_TRUE(you.redraw_weapon);
    you.equip[EQ_WEAPON] = -1;
}
