// The wizard commands on items, driven through their keys with typed
// answers: creating an item of each class, curses, artefact values and the
// level's item lists.
#include <string>

#include <gtest/gtest.h>

#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "monsters/mon_names.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "wizard/wizard_items.h"
#include "wizard_fixture.h"
#include "world/env.h"

namespace
{
class WizardItemsTest : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        init_monster_name_cache();
    }

    // The top item under the player, or null.
    static const item_record* underfoot()
    {
        const int i = igrd(you.pos());
        return i == NON_ITEM ? nullptr : &mitm[i];
    }
    static void clear_underfoot() { igrd(you.pos()) = NON_ITEM; }

    static item_record& pack_item(item_class_type cls, int sub_type)
    {
        item_record& item = you.inv[0];
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = 1;
        item.pos = coord_def(-1, -1);
        item.link = 0;
        return item;
    }
};

TEST_F(WizardItemsTest, EachClassKeyMakesItsItemUnderThePlayer)
{
    const struct
    {
        char key;
        const char* answers;
        item_class_type cls;
        int quantity;
    } cases[] = {
        {')', "club\r", OBJ_WEAPONS, 1},      {'[', "3\r", OBJ_ARMOUR, 1},
        {'?', "1\r", OBJ_SCROLLS, 1},         {'!', "2\r", OBJ_POTIONS, 1},
        {'o', "", OBJ_ORBS, 1},               {'$', "250\r", OBJ_GOLD, 250},
        {'X', "rat\r", OBJ_CORPSES, 1},       {'/', "1\r", OBJ_WANDS, 1},
    };
    for (const auto& c : cases)
    {
        clear_underfoot();
        said();
        dispatch('o', std::string(1, c.key) + c.answers);
        const std::string text = said();
        const item_record* item = underfoot();
        ASSERT_NE(item, nullptr) << c.key << text;
        EXPECT_EQ(item->base_type, c.cls) << c.key;
        EXPECT_EQ(item->quantity, c.quantity) << c.key;
        EXPECT_TRUE(has(text, "Something appears")) << c.key << text;
        EXPECT_FALSE(you.turn_is_over);
    }
    clear_underfoot();
    dispatch('o', "[3\r");
    ASSERT_NE(underfoot(), nullptr);
    EXPECT_EQ(underfoot()->sub_type, 2);
    clear_underfoot();
    dispatch('o', ")club\r");
    ASSERT_NE(underfoot(), nullptr);
    EXPECT_TRUE(has(lowercase_string(item_name(*underfoot(), DESC_PLAIN)), "club"));
}

TEST_F(WizardItemsTest, CreationRefusesCancelsAndUnknownNames)
{
    const struct
    {
        const char* answers;
        const char* said;
    } cases[] = {
        {"\x1b", "Okay, then."},
        {"j\x1b", "Okay, then."},
        {"$0\r", "Okay, then."},
        {")\r", "Okay, then."},
        {")zzqqzz\r", "No such item."},
        {"?999\r", "No such item."},
        {"Xzzqqzz\r", "No such monster."},
    };
    for (const auto& c : cases)
    {
        clear_underfoot();
        said();
        dispatch('o', c.answers);
        EXPECT_TRUE(has(said(), c.said)) << c.answers;
        EXPECT_EQ(underfoot(), nullptr) << c.answers;
    }
}

TEST_F(WizardItemsTest, CursesToggleOnlyForWearableClasses)
{
    item_record& sword = pack_item(OBJ_WEAPONS, 1);
    dispatch('C', "a");
    EXPECT_TRUE(item_cursed(sword));
    dispatch('C', "a");
    EXPECT_FALSE(item_cursed(sword));
    pack_item(OBJ_POTIONS, 1);
    said();
    dispatch('C', "a");
    EXPECT_TRUE(has(said(), "That type of item cannot be cursed."));
    dispatch('v', "a");
    EXPECT_TRUE(has(said(), "That item is not an artefact!"));
}

TEST_F(WizardItemsTest, TheItemListsShowStacksAndFloorItems)
{
    clear_underfoot();
    dispatch('o', "$17\r");
    said();
    dispatch('\'');
    const std::string text = said();
    EXPECT_EQ(text.rfind("Item stacks (by location and top item):\n", 0), 0u) << text;
    EXPECT_TRUE(has(text, "Floor items (stacks only show top item):")) << text;
    EXPECT_TRUE(has(text, " at (40,35): 17 gold pieces")) << text;
}
} // namespace
