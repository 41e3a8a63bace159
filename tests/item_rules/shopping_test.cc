// Shops: finding a shop by its square, its name, prices with greed and
// bargains, and whole visits to the shop screen driven by queued keys with
// the screen read back at every key.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "world_fixture.h"
#include "config/macro.h"
#include "foundation/string_utils.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl.h"
#include "item_rules/shopping.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randname.h"
#include "menus/shop_screen.h"
#include "chronicle/kills.h"
#include "travel/stash.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
class ShopTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        for (shop_record& shop : env.shop)
            shop = shop_record();
        for (item_record& item : you.inv)
            item.clear();
        you.gold = 30;
        you.attribute[ATTR_PURCHASES] = 0;
        reset_key_buffer();
        set_screen_size(80, 24);
        key_wait_observer = [this]
        {
            std::string text;
            for (int y = 1; y <= 24; ++y)
                text += screen_line_text(y, TEXT_REGION_CRT) + "\n";
            screens.push_back(text);
            colours.push_back({screen_cell_colour(1, 1, TEXT_REGION_CRT) & 0xF,
                               screen_cell_colour(1, 2, TEXT_REGION_CRT) & 0xF,
                               screen_cell_colour(1, 19, TEXT_REGION_CRT) & 0xF});
        };
    }
    void TearDown() override
    {
        key_wait_observer = nullptr;
        reset_key_buffer();
        for (shop_record& shop : env.shop)
            shop = shop_record();
        for (item_record& item : you.inv)
            item.clear();
        WorldTest::TearDown();
    }

    // A shop of the kind in slot 0 at the player's square (or the square
    // given), with no stock yet.
    static shop_record& make_shop(int type, int greed = 10, coord_def pos = coord_def(-1, -1))
    {
        if (pos.x == -1)
            pos = you.pos();
        shop_record& shop = env.shop[0];
        shop.pos = pos;
        shop.type = type;
        shop.greed = static_cast<uint8_t>(greed);
        shop.keeper_name[0] = 7;
        shop.keeper_name[1] = 1;
        shop.keeper_name[2] = 0;
        grd(pos) = DNGN_ENTER_SHOP;
        return shop;
    }
    // Adds an item to the stock of slot 0, after the ones already there.
    static int stock(int base_type, int sub_type, int index, int quantity = 1)
    {
        item_record& item = mitm[index];
        item.clear();
        item.base_type = static_cast<item_class_type>(base_type);
        item.sub_type = sub_type;
        item.quantity = static_cast<int16_t>(quantity);
        item.special = 200;
        item.pos = coord_def(ITEM_IN_SHOP.x, ITEM_IN_SHOP.y);
        item.link = NON_ITEM;
        const coord_def square = item.pos;
        if (igrd(square) == NON_ITEM)
            igrd(square) = index;
        else
        {
            int last = igrd(square);
            while (mitm[last].link != NON_ITEM)
                last = mitm[last].link;
            mitm[last].link = static_cast<int16_t>(index);
        }
        return index;
    }
    static void keys(const std::string& typed)
    {
        for (const unsigned char c : typed)
            add_key_to_buffer(c);
    }
    static std::string row(const std::string& screen, int y)
    {
        size_t start = 0;
        for (int i = 1; i < y; ++i)
            start = screen.find('\n', start) + 1;
        return screen.substr(start, screen.find('\n', start) - start);
    }

    std::vector<std::string> screens;
    std::vector<std::vector<int>> colours; // marks of rows 1 and 2, the gold line
};

TEST_F(ShopTest, ARecordIsFoundOnlyOnAnEntranceAndAnEmptySlotIsNoShop)
{
    const shop_record fresh;
    EXPECT_EQ(fresh.type, SHOP_UNASSIGNED);

    // An empty slot naming the square is no shop, and a record on a square
    // that is no entrance is not found.
    env.shop[0].pos = you.pos();
    grd(you.pos()) = DNGN_ENTER_SHOP;
    EXPECT_EQ(shop_at_square(you.pos()), nullptr);
    make_shop(SHOP_FOOD);
    EXPECT_EQ(shop_at_square(you.pos()), &env.shop[0]);
    grd(you.pos()) = DNGN_FLOOR;
    EXPECT_EQ(shop_at_square(you.pos()), nullptr);
    EXPECT_EQ(shop_title(you.pos()), "");

    item_record item;
    for (const auto& c : {std::make_pair(coord_def(0, 5), true), {coord_def(0, 19), true},
                          {coord_def(0, 4), false}, {coord_def(0, 20), false},
                          {coord_def(1, 5), false}})
    {
        item.pos = c.first;
        EXPECT_EQ(is_shop_item(item), c.second) << c.first.x << "," << c.first.y;
    }
    EXPECT_FALSE(shoptype_identifies_stock(SHOP_ARMOUR_ANTIQUE));
    EXPECT_FALSE(shoptype_identifies_stock(SHOP_GENERAL_ANTIQUE));
    EXPECT_TRUE(shoptype_identifies_stock(SHOP_GENERAL));
}

TEST_F(ShopTest, NamesTakeTheKeepersPossessiveTheKindAndTheSquaresSuffix)
{
    const std::string keeper = possessive_form(make_random_name(7 + 256, false)) + " ";
    const char* const suffixes[] = {"Shoppe", "Boutique", "Emporium", "Shop"};
    for (int y = 2; y <= 5; ++y)
    {
        make_shop(SHOP_WEAPON, 10, coord_def(10, y));
        EXPECT_EQ(shop_title(coord_def(10, y)), keeper + "Weapon " + suffixes[(10 + y) % 4]);
        grd(coord_def(10, y)) = DNGN_FLOOR;
    }
    make_shop(SHOP_ARMOUR_ANTIQUE, 10, coord_def(10, 2));
    EXPECT_EQ(shop_name(coord_def(10, 2), true), keeper + "Antique Armour Shoppe.");
    make_shop(SHOP_DISTILLERY, 10, coord_def(10, 2));
    EXPECT_EQ(shop_title(coord_def(10, 2)), keeper + "Distillery");

    // An entrance without its record is a broken level.
    env.shop[0] = shop_record();
    EXPECT_EQ(shop_title(coord_def(10, 2)), "Buggy Shop");
    EXPECT_NE(stored_texts().find("Help! Non-existent shop."), std::string::npos);
}

TEST_F(ShopTest, PricesFollowGreedAndBargainsAndAreNeverBelowOne)
{
    item_record jelly;
    jelly.base_type = OBJ_FOOD;
    jelly.sub_type = FOOD_ROYAL_JELLY; // worth 120
    jelly.quantity = 1;
    EXPECT_EQ(item_price_in_shop(jelly, 10, true), 120);
    EXPECT_EQ(item_price_in_shop(jelly, 15, true), 180);
    you.duration[DUR_BARGAIN] = 10;
    EXPECT_EQ(item_price_in_shop(jelly, 15, true), 144);
    you.duration[DUR_BARGAIN] = 0;

    item_record berry = jelly;
    berry.sub_type = FOOD_STRAWBERRY; // worth 1
    EXPECT_EQ(item_price_in_shop(berry, 5, true), 1);
}

TEST_F(ShopTest, AVisitSelectsRefusesWhatIsTooDearAndBuys)
{
    const shop_record& shop = make_shop(SHOP_FOOD, 5);
    stock(OBJ_FOOD, FOOD_MEAT_RATION, 40, 1); // worth 40: 20 at greed 5
    stock(OBJ_FOOD, FOOD_CHEESE, 41, 2);      // worth 2 x 15: 15 at greed 5
    const std::string title = shop_title(shop.pos);

    // a, b: both marked, 5 gold short, and Enter refuses; b again, and
    // Enter buys a for 20; x leaves.
    keys("ab\r b\ry x");
    enter_shop();

    ASSERT_GE(screens.size(), 4u);
    // Before any selection both are affordable and light green.
    EXPECT_EQ(row(screens[0], 1).find("a - "), 0u);
    EXPECT_NE(row(screens[0], 1).find("   20 gold"), std::string::npos);
    EXPECT_EQ(colours[0][0], LIGHTGREEN);
    EXPECT_EQ(colours[0][1], LIGHTGREEN);
    EXPECT_EQ(row(screens[0], 19), "You have 30 gold pieces.");
    EXPECT_EQ(row(screens[0], 20), "Welcome to " + title + "! What would you like to do?");
    EXPECT_NE(row(screens[0], 23).find("[!] to examine items   [ab] Select Item to Buy"),
              std::string::npos);
    EXPECT_NE(row(screens[0], 24).find("[Enter/L-Click] make purchase"), std::string::npos);

    // After a: the other is affordable alone but not with it.
    EXPECT_EQ(colours[1][0], LIGHTGREEN);
    EXPECT_EQ(colours[1][1], YELLOW);
    EXPECT_EQ(row(screens[1], 19),
              "You now have 30 gold pieces. After the purchase, you will have 10 gold pieces.");
    EXPECT_EQ(row(screens[1], 20), "What would you like to do?");
    // After b: both light red, 5 short.
    EXPECT_EQ(colours[2][0], LIGHTRED);
    EXPECT_EQ(colours[2][1], LIGHTRED);
    EXPECT_EQ(colours[2][2], LIGHTRED);
    EXPECT_EQ(row(screens[2], 19),
              "You now have 30 gold pieces. You are short 5 gold pieces for the purchase.");
    EXPECT_EQ(row(screens[3], 20).find("I'm sorry, you don't seem to have enough money."), 0u);

    EXPECT_EQ(you.gold, 10);
    EXPECT_EQ(you.attribute[ATTR_PURCHASES], 20);
    EXPECT_EQ(you.inv[0].sub_type, FOOD_MEAT_RATION);
    EXPECT_EQ(shop_stock(0), std::vector<int>{41});
    EXPECT_EQ(grd(you.pos()), DNGN_ENTER_SHOP);
    EXPECT_NE(stored_texts().find("Thank you for shopping at " + title + "!"), std::string::npos);
}

TEST_F(ShopTest, LettersBeyondTheStockOtherKeysAndTheExamineSwitch)
{
    make_shop(SHOP_GENERAL);
    stock(OBJ_FOOD, FOOD_CHEESE, 40);
    // A capital X is the letter x, beyond the stock; '%' means nothing; '!'
    // turns letters to examining.
    keys("X % !x");
    enter_shop();
    ASSERT_GE(screens.size(), 6u);
    EXPECT_NE(row(screens[1], 20).find("No such item."), std::string::npos);
    EXPECT_NE(row(screens[3], 20).find("Huh?"), std::string::npos);
    EXPECT_NE(row(screens[5], 23).find("[!] to select items    [a] Select Item to Exa"),
              std::string::npos);
    // Leaving without buying says no thanks, and the stash tracker knows
    // what the shop holds.
    EXPECT_EQ(stored_texts().find("Thank you"), std::string::npos);
    const StashShop* known = stash_tracker.get_current_level().find_shop(you.pos().x, you.pos().y);
    ASSERT_NE(known, nullptr);
    EXPECT_TRUE(known->entered);
    ASSERT_EQ(known->stock.size(), 1u);
    EXPECT_EQ(known->stock[0].price, 15);
}

TEST_F(ShopTest, WhatDoesNotFitWaitsOutsideAndAnEmptyShopIsClosed)
{
    make_shop(SHOP_FOOD);
    // A full pack.
    for (item_record& item : you.inv)
    {
        item.clear();
        item.base_type = OBJ_MISSILES;
        item.sub_type = 0;
        item.quantity = 1;
        item.pos = ITEM_IN_INVENTORY;
    }
    for (int i = 0; i < ENDOFPACK; ++i)
        you.inv[i].link = static_cast<int16_t>(i), you.inv[i].plus = static_cast<int16_t>(i);
    stock(OBJ_FOOD, FOOD_CHEESE, 40);
    // The purchase, then the last screen of a sold-out shop.
    keys("a\ry  ");
    enter_shop();
    const std::string said = stored_texts();
    EXPECT_NE(said.find("I'll put it outside for you."), std::string::npos);
    EXPECT_NE(said.find("Thank you for shopping at "), std::string::npos);
    EXPECT_EQ(row(screens.back(), 20).find("I'm sorry, my shop is empty now."), 0u);
    EXPECT_EQ(grd(you.pos()), DNGN_ABANDONED_SHOP);
    EXPECT_EQ(you.gold, 15);
    const int outside = igrd(you.pos());
    ASSERT_NE(outside, NON_ITEM);
    EXPECT_EQ(mitm[outside].sub_type, FOOD_CHEESE);

    // A shop that has nothing left is closed at the door.
    grd(you.pos()) = DNGN_ENTER_SHOP;
    enter_shop();
    EXPECT_NE(stored_texts().find("appears to be closed."), std::string::npos);
    EXPECT_EQ(grd(you.pos()), DNGN_ABANDONED_SHOP);

    // An entrance without a record says so and never opens.
    grd(you.pos()) = DNGN_ENTER_SHOP;
    env.shop[0] = shop_record();
    enter_shop();
    EXPECT_NE(stored_texts().find("Help! Non-existent shop."), std::string::npos);
    EXPECT_EQ(grd(you.pos()), DNGN_ENTER_SHOP);
}
} // namespace

namespace
{
TEST_F(ShopTest, AnAntiqueShopSellsItsGoodsUnidentified)
{
    make_shop(SHOP_ARMOUR_ANTIQUE);
    you.gold = 1000;
    const int index = stock(OBJ_ARMOUR, ARM_LEATHER_ARMOUR, 40);
    mitm[index].plus = 2;
    const int unknown_price = item_price_in_shop(mitm[index], 10, false);
    ASSERT_NE(unknown_price, item_price_in_shop(mitm[index], 10, true));
    keys("a\ry  ");
    enter_shop();
    ASSERT_FALSE(screens.empty());
    EXPECT_NE(row(screens[0], 1).find(std::to_string(unknown_price) + " gold"),
              std::string::npos)
        << row(screens[0], 1);
    EXPECT_EQ(you.gold, 1000 - unknown_price);
    EXPECT_EQ(you.inv[0].flags & ISFLAG_IDENT_MASK, 0u);
}
} // namespace
