// A shop through the real window: a general store built beside the saved
// player, entered from its square, an item chosen by its letter and bought
// with Enter and the "Purchase for ... gold?" question; going up on the
// shop's square enters it.
#include "whole_game_fixture.h"

#include <algorithm>
#include <cstdint>

#include "item_rules/item_value.h"
#include "item_rules/shopping.h"
#include "items/items.h"
#include "levelgen/dgn_shops.h"

struct ShopGameTest : WholeGameTest
{
};

// The shop's first item is bought: the pack holds one more item, the gold
// has gone down by its price, and the keeper thanks the player on leaving.
TEST_F(ShopGameTest, AnItemIsBoughtThroughTheShopsOwnPrompts)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def shop_cell, beyond;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, shop_cell, beyond));

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    int price = 0;
    {
        const std::string player_path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(player_path, TAGTYPE_PLAYER));
        you.gold = 20000;
        EXPECT_TRUE(write_file_atomically(
            player_path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); },
            nullptr));
        reset_new_player();
        // The level file's name is the character's.
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());

        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        build_shop(start.depth, shop_cell, SHOP_GENERAL, false);
        link_items(); // as the builder does once a level is made
        const shop_record* shop = shop_at_square(shop_cell);
        ASSERT_NE(shop, nullptr);
        const std::vector<int> stock = shop_stock(static_cast<int>(shop - &env.shop[0]));
        ASSERT_FALSE(stock.empty());
        // The shop's price: the item's value times the shop's greed in
        // tenths, rounded down (no bargain runs), and at least 1.
        const uint32_t value = static_cast<uint32_t>(
            shop_price_of(mitm[stock[0]], shoptype_identifies_stock(shop->type)));
        price = std::max(1, static_cast<int>(value * shop->greed / 10));
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        reset_level();
    }
    options.save_dir = kept_dir;
    ASSERT_GT(price, 0);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key(step_key(shop_cell - start.pos));
    key("less"); // going up on a shop enters it
    key("a");      // the first item chosen
    key("Return"); // and bought
    key("y");      // "Purchase for ... gold? (y/n)"
    key("space");  // past the shop's more
    key("Escape"); // out of the shop
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_EQ(after.pack.size(), start.pack.size() + 1) << messages();
    const std::string log = messages();
    EXPECT_NE(log.find("Thank you for shopping at"), std::string::npos) << log;

    const std::string kept = options.save_dir;
    options.save_dir = save_dir();
    ASSERT_TRUE(read_saved_file(save_path_for(name, "", "sav"), TAGTYPE_PLAYER));
    options.save_dir = kept;
    EXPECT_EQ(you.gold, 20000 - price);
    reset_new_player();
}
