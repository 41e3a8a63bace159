// Building a shop: its slot, keeper and type, the stock it makes and where
// that stock lies, what the antique and general shops refuse, the bazaar's
// discount, the representative stock and the note-taking state around it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "config/option_patterns.h"
#include "config/options.h"
#include "item_rules/shopping.h"
#include "items/item_record.h"
#include "items/items.h"
#include "levelgen/dgn_shops.h"
#include "placement_fixture.h"
#include "chronicle/notes.h"

namespace
{
// Starts each test with every shop slot unassigned and puts the shared state back afterwards: the
// note-taking switch, the item table and the level type name. The tests call build_shop directly,
// then read env.shop, mitm and grd to see what it did.
class ShopBuildTest : public PlacementTest
{
protected:
    void SetUp() override
    {
        PlacementTest::SetUp();
        free_all_slots();
        // Note-taking is global and some tests switch it, so its state is saved here for TearDown
        // to restore.
        notes_were_on = notes_active();
    }
    void TearDown() override
    {
        set_notes_active(notes_were_on);
        clear_items();
        you.level_type_name.clear();
        PlacementTest::TearDown();
    }

    static void free_all_slots()
    {
        // Two assignments joined by a comma: the record is blanked first, then marked unassigned,
        // so no keeper, greed or position survives from an earlier shop.
        for (shop_record& shop : env.shop)
            shop = shop_record(), shop.type = SHOP_UNASSIGNED;
    }

    static void clear_items()
    {
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
    }

    // The items stocked by the shop of slot `slot`.
    static std::vector<const item_record*> stock_of(int slot)
    {
        std::vector<const item_record*> stock;
        // Stock is recognised by position alone: x is 0 and y is 5 plus the slot, so slot 1 keeps
        // its goods at (0, 6).
        for (int i = 0; i < MAX_ITEMS; ++i)
            if (is_valid_item(mitm[i]) && mitm[i].pos == coord_def(0, 5 + slot))
                stock.push_back(&mitm[i]);
        return stock;
    }

    // Counts valid items wherever they lie; comparing this with stock_of shows whether a build
    // left items outside its own stock cell.
    static int valid_items()
    {
        int n = 0;
        for (int i = 0; i < MAX_ITEMS; ++i)
            n += is_valid_item(mitm[i]);
        return n;
    }

    bool notes_were_on = false;
};
} // namespace

TEST_F(ShopBuildTest, RandomShopTakesTheFirstFreeSlot)
{
    // With slot 0 occupied, the first free slot is 1, and every check below reads that one.
    env.shop[0].type = SHOP_FOOD;
    std::set<int> types;
    for (int seed = 0; seed < 30; ++seed)
    {
        env.shop[1].type = SHOP_UNASSIGNED;
        // Without this, the last seed's goods would still lie at (0, 6) and be counted again.
        clear_items();
        seed_random(seed);
        build_shop(7, coord_def(20, 21), 255, false);
        const shop_record& shop = env.shop[1];
        ASSERT_GE(shop.type, 0);
        ASSERT_LT(shop.type, NUM_SHOPS);
        types.insert(shop.type);
        EXPECT_EQ(shop.pos, coord_def(20, 21));
        // The record holds twice the level passed in: 7 gives 14.
        EXPECT_EQ(shop.level, 14);
        for (const uint8_t seed_byte : shop.keeper_name)
            EXPECT_TRUE(seed_byte >= 1 && seed_byte <= 200) << int(seed_byte);
        const size_t stocked = stock_of(1).size();
        EXPECT_GE(stocked, 5u);
        EXPECT_LE(stocked, 16u);
        EXPECT_EQ(static_cast<int>(stocked), valid_items());
    }
    EXPECT_EQ(grd(coord_def(20, 21)), DNGN_ENTER_SHOP);
    EXPECT_EQ(env.shop[0].type, SHOP_FOOD);
    EXPECT_GT(types.size(), 6u);
}

TEST_F(ShopBuildTest, WhatEachShopRefusesAndWhetherItKnowsItsGoods)
{
    struct
    {
        int type;
        std::set<int> refused;
        // True demands every bit of ISFLAG_IDENT_MASK on each item; false still allows some of the
        // bits, but not all of them.
        bool identified;
    } const cases[] = {
        {SHOP_GENERAL_ANTIQUE, {OBJ_GOLD, OBJ_MISSILES, OBJ_FOOD}, false},
        {SHOP_GENERAL, {OBJ_GOLD}, true},
        {SHOP_WEAPON_ANTIQUE, {OBJ_GOLD}, false},
    };
    for (const auto& c : cases)
    {
        std::set<int> classes;
        for (int seed = 0; seed < 12; ++seed)
        {
            free_all_slots();
            clear_items();
            seed_random(seed);
            build_shop(12, coord_def(30, 30), c.type, false);
            for (const item_record* item : stock_of(0))
            {
                EXPECT_FALSE(c.refused.count(item->base_type)) << c.type << ": " << item->base_type;
                EXPECT_EQ((item->flags & ISFLAG_IDENT_MASK) == ISFLAG_IDENT_MASK, c.identified)
                    << c.type;
                classes.insert(item->base_type);
            }
        }
        // At least five base types must turn up over the twelve seeds, so a refusal can't pass
        // merely because the stock was narrow. The weapon antique shop is exempt from this.
        if (c.type != SHOP_WEAPON_ANTIQUE)
        {
            EXPECT_GT(classes.size(), 4u) << c.type;
        }
    }
}

TEST_F(ShopBuildTest, BazaarShopsAreCheaper)
{
    // A food shop asks 10..14; in the bazaar 12/20 .. 19/20 of that.
    std::set<int> outside, inside;
    for (int seed = 0; seed < 40; ++seed)
    {
        for (const bool bazaar : {false, true})
        {
            you.level_type = bazaar ? LEVEL_PORTAL_VAULT : LEVEL_DUNGEON;
            you.level_type_name = bazaar ? "bazaar" : "";
            free_all_slots();
            clear_items();
            // Reseeding before each build gives both variants of a seed the same starting random
            // state.
            seed_random(seed);
            build_shop(10, coord_def(30, 30), SHOP_FOOD, false);
            (bazaar ? inside : outside).insert(env.shop[0].greed);
        }
    }
    EXPECT_EQ(*outside.begin(), 10);
    EXPECT_EQ(*outside.rbegin(), 14);
    // The bounds follow from integer division: 10 * 12 / 20 = 6 at the lowest, 14 * 19 / 20 = 13
    // at the highest.
    EXPECT_GE(*inside.begin(), 6);
    EXPECT_LE(*inside.rbegin(), 13);
    EXPECT_LT(*inside.begin(), 10);

    // Another portal vault is no bazaar.
    you.level_type = LEVEL_PORTAL_VAULT;
    you.level_type_name = "sewer";
    std::set<int> sewer;
    for (int seed = 0; seed < 40; ++seed)
    {
        free_all_slots();
        clear_items();
        seed_random(seed);
        build_shop(10, coord_def(30, 30), SHOP_FOOD, false);
        sewer.insert(env.shop[0].greed);
    }
    // The seeds are the same 0..39 as for the dungeon shops, so with no discount the two sets of
    // greed values must match exactly.
    EXPECT_EQ(sewer, outside);
}

TEST_F(ShopBuildTest, RepresentativeStockHasOneOfEachKind)
{
    build_shop(10, coord_def(30, 30), SHOP_WAND, true);
    const std::vector<const item_record*> wands = stock_of(0);
    EXPECT_EQ(wands.size(), 20u);
    std::set<int> kinds;
    for (const item_record* wand : wands)
    {
        EXPECT_EQ(wand->base_type, OBJ_WANDS);
        EXPECT_EQ(wand->plus, 7);
        kinds.insert(wand->sub_type);
    }
    // Equal sizes mean no sub type occurs twice.
    EXPECT_EQ(kinds.size(), wands.size());

    // Sub types that item creation cannot make are left out, not tried
    // forever: the jewellery shop asks for kinds 0..15.
    build_shop(10, coord_def(31, 30), SHOP_JEWELLERY, true);
    // The wand shop still holds slot 0, so this one went into slot 1.
    for (const item_record* item : stock_of(1))
        EXPECT_EQ(item->base_type, OBJ_JEWELLERY);
    EXPECT_LE(stock_of(1).size(), 16u);
    EXPECT_EQ(grd(coord_def(31, 30)), DNGN_ENTER_SHOP);
}

TEST_F(ShopBuildTest, NoteTakingComesBackAsItWas)
{
    for (const bool on : {true, false})
    {
        free_all_slots();
        set_notes_active(on);
        build_shop(5, coord_def(30, 30), SHOP_SCROLL, false);
        EXPECT_EQ(notes_active(), on);

        // Every slot taken: nothing at all happens.
        for (shop_record& shop : env.shop)
            shop.type = SHOP_ARMOUR;
        // Removes the first shop's stock, so that a count of zero below proves the refused build
        // made no items.
        clear_items();
        grd(coord_def(32, 30)) = DNGN_FLOOR;
        build_shop(5, coord_def(32, 30), SHOP_SCROLL, false);
        EXPECT_EQ(notes_active(), on);
        EXPECT_EQ(grd(coord_def(32, 30)), DNGN_FLOOR);
        EXPECT_EQ(valid_items(), 0);
    }
}

TEST_F(ShopBuildTest, NotesStayOffWhileTheStockIsMade)
{
    // With every item worth a note, an identified stock would note each
    // identification if notes were on.
    const std::vector<basic_text_pattern> saved_patterns = options.note_items;
    // The pattern "." matches any non-empty text, so no item escapes for want of a matching
    // pattern.
    options.note_items = {basic_text_pattern(".")};
    set_notes_active(true);
    // Starts from an empty journal, so any note found after the loop came from the builds.
    journal_notes.clear();
    for (int seed = 0; seed < 5; ++seed)
    {
        free_all_slots();
        seed_random(seed);
        build_shop(15, coord_def(30, 30), SHOP_WAND, false);
    }
    EXPECT_TRUE(journal_notes.empty());
    journal_notes.clear();
    // The options are global too, so the saved patterns go back for later tests.
    options.note_items = saved_patterns;
}
