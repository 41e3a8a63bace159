// Item class names of the inventory menus and the pack test.
#include <gtest/gtest.h>

#include "items/item_record.h"
#include "menus/invent.h"

TEST(ItemClassName, HeadingsAndTerseWords)
{
    EXPECT_EQ(item_class_name(OBJ_WEAPONS, false), "Hand Weapons");
    EXPECT_EQ(item_class_name(OBJ_WEAPONS, true), "weapon");
    EXPECT_EQ(item_class_name(OBJ_STAVES, false), "Magical Staves and Rods");
    EXPECT_EQ(item_class_name(OBJ_CORPSES, true), "carrion");
    EXPECT_EQ(item_class_name(5, true), "?");
    EXPECT_EQ(item_class_name(16, false), "");
    EXPECT_EQ(item_class_name(-1, true), "");
}

TEST(IsInPack, ByPosition)
{
    item_record item;
    EXPECT_FALSE(is_in_pack(item));
    item.pos = ITEM_IN_INVENTORY;
    EXPECT_TRUE(is_in_pack(item));
    item.pos = ITEM_IN_MONSTER;
    EXPECT_FALSE(is_in_pack(item));
}
