// Sort rules of the item menus: reading key lists, choosing the rule for a
// menu, the keys' orderings and the size from which a class group sorts.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/option_parsers.h"
#include "foundation/string_utils.h"
#include "invent_fixture.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "menus/invent_sort.h"
#include "player/mutation.h"

namespace
{
// Reduces a menu to the row of its pack letters, so that an expected order can be written as one
// string such as "bdaA".
class SortRules : public InventTest
{
protected:
    // The pack letters of the menu's item lines, in order.
    static std::string letters(const Menu& menu)
    {
        std::string all;
        for (const MenuEntry* entry : menu.entries)
            if (entry->level == MENU_LEVEL_ITEM)
                all += static_cast<char>(entry->hotkeys[0]);
        return all;
    }
    // Builds a new menu on each call, so the rule put into options.sort_menus just before is the
    // one in force. The kind is set before the load because the rule is looked up by kind, and the
    // order is settled when the load returns.
    static std::string loaded(int kind)
    {
        InvMenu menu(MENU_SINGLE_SELECT);
        menu.inv_menu_set_kind(kind);
        menu.inv_menu_load_pack(SELECT_ANY);
        return letters(menu);
    }
};
} // namespace

TEST_F(SortRules, KeyListsAreReadExactly)
{
    // Blanks around a key are dropped, a leading > sets the reverse flag and < leaves it unset.
    // Unknown names are skipped, so " >qty , slot, bogus" leaves two keys. A list with no usable
    // key falls back to ascending fullname; "Qty" and "> qty" end there too, because case counts
    // and > must touch the name.
    const struct
    {
        const char* text;
        std::vector<std::pair<const char*, bool>> keys;
    } cases[] = {
        {" >qty , slot, bogus", {{"qty", true}, {"slot", false}}},
        {"<basename,>freshness", {{"basename", false}, {"freshness", true}}},
        {"", {{"fullname", false}}},
        {"nothing, known", {{"fullname", false}}},
        {">", {{"fullname", false}}},
        {"Qty", {{"fullname", false}}},
        {"> qty", {{"fullname", false}}},
        {"curse,glowing,ego,art,equipped,identified,charged",
         {{"curse", false},
          {"glowing", false},
          {"ego", false},
          {"art", false},
          {"equipped", false},
          {"identified", false},
          {"charged", false}}},
    };
    for (const auto& c : cases)
    {
        menu_sort_rule rule;
        fill_sort_keys(rule, c.text);
        // Ends the test on a wrong count, since the loop below indexes rule.keys by the expected
        // size.
        ASSERT_EQ(rule.keys.size(), c.keys.size()) << c.text;
        for (size_t i = 0; i < c.keys.size(); ++i)
        {
            EXPECT_EQ(rule.keys[i].kind, sort_key_named(c.keys[i].first)) << c.text;
            EXPECT_EQ(rule.keys[i].reverse, c.keys[i].second) << c.text;
        }
    }
    EXPECT_EQ(sort_key_named("bogus"), -1);
}

TEST_F(SortRules, TheLastMatchingRuleApplies)
{
    options.sort_menus.clear();
    InvMenu pickup;
    pickup.inv_menu_set_kind(INVMENU_PICKUP);
    InvMenu drop;
    drop.inv_menu_set_kind(INVMENU_DROP);
    EXPECT_EQ(find_menu_sort_rule(drop), nullptr);

    options.sort_menus.push_back(read_menu_sort_rule("any:true:qty"));
    options.sort_menus.push_back(read_menu_sort_rule("pickup:true:slot"));
    // The result points into options.sort_menus, so addresses are compared only after both rules
    // are in; a further push_back could move them. The pickup menu fits both rules and gets the
    // later one.
    EXPECT_EQ(find_menu_sort_rule(pickup), &options.sort_menus[1]);
    EXPECT_EQ(find_menu_sort_rule(drop), &options.sort_menus[0]);
}

TEST_F(SortRules, OrderingsOfTheKeys)
{
    // Slots 0, 1, 26 and 3 have the letters a, b, A and d. Ascending quantities 1, 4, 6, 9
    // therefore read "Aadb". By slot, A comes last because 26 is the highest number, although the
    // character 'A' is below 'a'.
    give(0, make_item(OBJ_MISSILES, MI_DART), 4);
    give(1, make_item(OBJ_MISSILES, MI_DART + 1), 9);
    give(26, make_item(OBJ_MISSILES, MI_DART + 2), 1);
    give(3, make_item(OBJ_MISSILES, MI_DART + 3), 6);
    options.sort_menus = {read_menu_sort_rule("inv:true:>qty")};
    EXPECT_EQ(loaded(INVMENU_LIST), "bdaA");
    options.sort_menus = {read_menu_sort_rule("inv:true:qty")};
    EXPECT_EQ(loaded(INVMENU_LIST), "Aadb");
    options.sort_menus = {read_menu_sort_rule("inv:true:>slot")};
    EXPECT_EQ(loaded(INVMENU_LIST), "Adba");
    options.sort_menus = {read_menu_sort_rule("inv:true:slot")};
    EXPECT_EQ(loaded(INVMENU_LIST), "abdA");
    // A rule for another menu leaves the pack order.
    options.sort_menus = {read_menu_sort_rule("drop:true:>qty")};
    EXPECT_EQ(loaded(INVMENU_LIST), "abdA");

    // Equipped first, then the curse (uncursed first), then the quantity.
    you.equip[EQ_WEAPON] = 3;
    you.inv[1].flags |= ISFLAG_CURSE_KNOWN | ISFLAG_CURSED;
    const menu_sort_rule rule = read_menu_sort_rule("inv:true:equipped, curse, qty");
    const InvEntry a(you.inv[0]), b(you.inv[1]), c(you.inv[26]), d(you.inv[3]);
    // d holds six darts and c one, yet d comes first: the wielded slot decides before the quantity
    // is looked at.
    EXPECT_TRUE(menu_sort_rule_less(rule, d, c));
    EXPECT_TRUE(menu_sort_rule_less(rule, a, b)) << "uncursed before cursed";
    EXPECT_TRUE(menu_sort_rule_less(rule, c, a)) << "then the smaller stack";
    // Standard sorting needs a strict ordering, in which no element is less than itself.
    EXPECT_FALSE(menu_sort_rule_less(rule, a, a)) << "equal entries: false";
}

TEST_F(SortRules, GroupsSortFromTheirMinimumSize)
{
    // Four darts in reverse quantity order, with the rule sorting from five.
    for (int slot = 0; slot < 4; ++slot)
        give(slot, make_item(OBJ_MISSILES, MI_DART + slot), 4 - slot);
    // The 5 is the smallest group that gets sorted. Quantities 4, 3, 2, 1 stay as loaded; the
    // fifth stack, of five, brings the group to the limit and the order becomes 1, 2, 3, 4, 5,
    // which is "dcbae".
    options.sort_menus = {read_menu_sort_rule("inv:auto:5:qty")};
    EXPECT_EQ(loaded(INVMENU_LIST), "abcd") << "four lines stay in load order";
    give(4, make_item(OBJ_MISSILES, MI_DART + 4), 5);
    EXPECT_EQ(loaded(INVMENU_LIST), "dcbae");
    options.sort_menus = {read_menu_sort_rule("inv:false:qty")};
    EXPECT_EQ(loaded(INVMENU_LIST), "abcde") << "never";
}

TEST_F(SortRules, FreshnessOfChunks)
{
    item_record old_chunk = make_item(OBJ_FOOD, FOOD_CHUNK, 0, 150);
    item_record fresh_chunk = make_item(OBJ_FOOD, FOOD_CHUNK, 0, 50);
    item_record apple = make_item(OBJ_FOOD, FOOD_APPLE);
    const sort_key_compare freshness = sort_key_comparison(sort_key_named("freshness"));
    const InvEntry older(old_chunk), fresher(fresh_chunk), plain(apple);
    // -150 against 51.
    EXPECT_EQ(freshness(older, fresher), -150 - 51);
    // The apple counts as 0, so the result is 0 - 51; a negative result puts the left entry first.
    EXPECT_EQ(freshness(plain, fresher), -51);
    // Tolerating rotten meat: -150 against -250.
    you.mutations[MUT_SAPROVOROUS] = 1;
    // The result is now 100, so the fresher chunk sorts ahead of the older one, the reverse of the
    // case above.
    EXPECT_EQ(freshness(older, fresher), -150 + 250);
    EXPECT_EQ(freshness(plain, older), 150);
    you.mutations[MUT_SAPROVOROUS] = 0;
}

TEST_F(SortRules, NamesCompareByteWiseThenByLength)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING)).inscription = "xyz";
    give(1, make_item(OBJ_POTIONS, POT_HEALING));
    const InvEntry longer(you.inv[0]), shorter(you.inv[1]);
    const sort_key_compare fullname = sort_key_comparison(sort_key_named("fullname"));
    EXPECT_LT(fullname(shorter, longer), 0) << "a prefix sorts first";
    EXPECT_GT(fullname(longer, shorter), 0);
    EXPECT_EQ(fullname(shorter, shorter), 0);
    // The name caches are filled on first use.
    EXPECT_TRUE(shorter.base_name_cache.empty());
    // Called only for its side effect, so the result is dropped. The cache is filled even though
    // the entry is const.
    sort_key_comparison(sort_key_named("basename"))(shorter, longer);
    EXPECT_EQ(shorter.base_name_cache, item_name(you.inv[1], DESC_BASE_NAME, false, false, true));
}
