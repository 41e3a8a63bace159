// Weapon and missile generation: the brand chooser's tables, the curare
// chance, the kinds, makes, brands and quantities over seeded draws.
#include <gtest/gtest.h>

#include <map>

#include "item_rules/makeitem.h"
#include "item_rules/makeitem_weapons.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "items/randart.h"
#include "test_items.h"
#include "world_fixture.h"

namespace
{
// Creates weapons and missiles in bulk and compares the counts with the expected rates, within a
// margin. There are two ways in: make() runs the full create_item path, while the brand chooser
// and the appearance flags are called directly on records built by make_item. The fixture builds
// the property index before each test and empties the item table afterwards. Counts are kept in
// maps, where a result that was never drawn reads as 0 and so fails its check.
class WeaponGeneration : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        build_item_prop_index();
    }
    void TearDown() override
    {
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        WorldTest::TearDown();
    }

    // Makes an unplaced item and hands back a copy, freeing the slot.
    static item_record make(int cls, int type, int level, int race = 0, int ego = 0)
    {
        const int p = create_item(0, cls, type, true, level, race, 0, ego);
        EXPECT_NE(p, NON_ITEM);
        // The copy must be taken before clear() wipes the record. Freeing the slot at once means a
        // test drawing 10000 items holds one slot at a time.
        const item_record item = mitm[p];
        mitm[p].clear();
        return item;
    }
};
} // namespace

TEST_F(WeaponGeneration, CurareChanceByLevel)
{
    // one_chance_in(n): over many draws the rate is about 1/n.
    const struct
    {
        // The chance grows from 1 in 15 at level 0 to 1 in 6 at level 28, and is still 1 in 6 at
        // level 50.
        int level, n;
    } cases[] = {{0, 15}, {1, 15}, {2, 14}, {10, 11}, {27, 7}, {28, 6}, {50, 6}};
    for (const auto& c : cases)
    {
        int hits = 0;
        const int runs = 20000;
        for (int i = 0; i < runs; ++i)
            hits += curare_roll(c.level);
        // For a rate of 1/6 over 20000 runs the standard deviation is about 0.0026, so the margin
        // of 0.012 is more than four of them wide.
        EXPECT_NEAR(static_cast<double>(hits) / runs, 1.0 / c.n, 0.012) << c.level;
    }
}

TEST_F(WeaponGeneration, BrandChooserKeepsForcedAndNeverBrandsPlainKinds)
{
    // A brand already on the record is returned unchanged, which is why the frequency test below
    // starts each draw from an unbranded bow.
    EXPECT_EQ(choose_weapon_brand(make_item(OBJ_WEAPONS, WPN_KATANA, 0, SPWPN_SPEED), 10),
              SPWPN_SPEED);
    // One draw could come out unbranded by luck, so each kind is drawn 200 times, at the good
    // level where a bow does get brands.
    for (int type : {WPN_QUICK_BLADE, WPN_KATANA, WPN_ANKUS, WPN_BLOWGUN, WPN_CLUB, WPN_KNIFE})
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(choose_weapon_brand(make_item(OBJ_WEAPONS, type), ITEM_LEVEL_GOOD),
                      SPWPN_NORMAL);
    // The loop relies on the blessed kinds being consecutive values, from the falchion to the
    // triple sword.
    for (int type = WPN_BLESSED_FALCHION; type <= WPN_BLESSED_TRIPLE_SWORD; ++type)
        EXPECT_EQ(choose_weapon_brand(make_item(OBJ_WEAPONS, type), ITEM_LEVEL_GOOD),
                  SPWPN_HOLY_WRATH);
}

TEST_F(WeaponGeneration, LauncherBrandFrequencies)
{
    std::map<int, int> counts;
    const int runs = 20000;
    for (int i = 0; i < runs; ++i)
        ++counts[choose_weapon_brand(make_item(OBJ_WEAPONS, WPN_BOW), ITEM_LEVEL_GOOD)];
    // The five shares add up to 1, so a good bow is not expected to stay unbranded. For flame,
    // 0.375 of 20000 is 7500, give or take 400.
    EXPECT_NEAR(counts[SPWPN_FLAME], 0.375 * runs, 400);
    EXPECT_NEAR(counts[SPWPN_FROST], 0.375 * runs, 400);
    EXPECT_NEAR(counts[SPWPN_PROTECTION], 0.17 * runs, 300);
    EXPECT_NEAR(counts[SPWPN_VORPAL], 0.06 * runs, 200);
    EXPECT_NEAR(counts[SPWPN_SPEED], 0.02 * runs, 120);
}

TEST_F(WeaponGeneration, MissileKindFrequencies)
{
    std::map<int, int> counts;
    const int runs = 10000;
    for (int i = 0; i < runs; ++i)
    {
        const item_record m = make(OBJ_MISSILES, OBJ_RANDOM, 5);
        ++counts[m.sub_type];
        EXPECT_GE(m.quantity, 1);
    }
    const struct
    {
        int type, weight;
    } weights[] = {{MI_STONE, 30},  {MI_DART, 20},        {MI_ARROW, 20},  {MI_BOLT, 12},
                   {MI_NEEDLE, 10}, {MI_SLING_BULLET, 5}, {MI_JAVELIN, 2}, {MI_THROWING_NET, 1}};
    // The weights add up to 100, so each is a percentage. A stone is expected 3000 times within
    // 340, a net 100 times within 50.
    for (const auto& w : weights)
        EXPECT_NEAR(counts[w.type], w.weight * runs / 100, 40 + w.weight * runs / 1000) << w.type;
}

TEST_F(WeaponGeneration, MissileBrandsAndQuantities)
{
    for (int i = 0; i < 300; ++i)
    {
        // Deep enough that the draw bound is 1 or less: always flame.
        const item_record deep = make(OBJ_MISSILES, MI_ARROW, 37);
        EXPECT_EQ(deep.special, SPMSL_FLAME);
        EXPECT_GE(deep.quantity, 1);
        EXPECT_LE(deep.quantity, 30);
        // Good missiles are flame, frost or poisoned.
        const item_record good = make(OBJ_MISSILES, MI_BOLT, ITEM_LEVEL_GOOD);
        EXPECT_TRUE(good.special == SPMSL_FLAME || good.special == SPMSL_FROST
                    || good.special == SPMSL_POISONED);
        // Needles are always poisoned or curare; curare ones come in 2..8.
        const item_record needle = make(OBJ_MISSILES, MI_NEEDLE, 5);
        EXPECT_TRUE(needle.special == SPMSL_POISONED || needle.special == SPMSL_CURARE);
        if (needle.special == SPMSL_CURARE)
        {
            EXPECT_GE(needle.quantity, 2);
            EXPECT_LE(needle.quantity, 8);
        }
        // Even the good level, which brands the bolts above, leaves a net plain.
        const item_record net = make(OBJ_MISSILES, MI_THROWING_NET, ITEM_LEVEL_GOOD);
        EXPECT_EQ(net.special, SPMSL_NORMAL);
        EXPECT_TRUE(net.quantity == 1 || net.quantity == 2);
        const item_record stone = make(OBJ_MISSILES, MI_STONE, 5);
        EXPECT_GE(stone.quantity, 1);
        EXPECT_LE(stone.quantity, 45);
        const item_record javelin = make(OBJ_MISSILES, MI_JAVELIN, 5);
        EXPECT_GE(javelin.quantity, 2);
        EXPECT_LE(javelin.quantity, 8);
    }
}

TEST_F(WeaponGeneration, RacialMakes)
{
    // Asked makes stick; a random make on a bow is none half the time and
    // elven most often otherwise.
    EXPECT_EQ(get_item_race_flags(make(OBJ_WEAPONS, WPN_DAGGER, 5, ITEM_RACE_ELVEN)), ISFLAG_ELVEN);
    EXPECT_EQ(get_item_race_flags(make(OBJ_MISSILES, MI_BOLT, 5, ITEM_RACE_DWARVEN)),
              ISFLAG_DWARVEN);
    std::map<uint32_t, int> counts;
    const int runs = 8000;
    for (int i = 0; i < runs; ++i)
        ++counts[get_item_race_flags(make(OBJ_WEAPONS, WPN_BOW, 5, ITEM_RACE_RANDOM))];
    // Rolls in order, later overriding: orcish 1/6, elven 1/2.
    const double none = 0.5 + 0.5 * (5.0 / 6) * 0.5;
    // Half the bows get no roll at all. In the other half elven is rolled last and wins half the
    // time, giving 0.25, or 2000 of 8000.
    const double elven = 0.5 * 0.5;
    // An orcish make survives only if the elven roll after it misses, hence the last factor: 1/24,
    // or about 333 of 8000.
    const double orcish = 0.5 * (1.0 / 6) * 0.5;
    EXPECT_NEAR(counts[0], none * runs, 250);
    EXPECT_NEAR(counts[ISFLAG_ELVEN], elven * runs, 200);
    EXPECT_NEAR(counts[ISFLAG_ORCISH], orcish * runs, 150);
}

TEST_F(WeaponGeneration, AppearanceFlagsFollowBrandsAndPluses)
{
    // A club shows neither mark even with a brand, while the long sword below with the same brand
    // must show one.
    item_record club = make_item(OBJ_WEAPONS, WPN_CLUB, 0, SPWPN_FLAMING);
    set_random_appearance_flags(club);
    EXPECT_EQ(club.flags & (GLOWING_APPEARANCE | RUNED_APPEARANCE), 0u);
    // Which mark appears may vary, so the check accepts either one and is repeated.
    for (int i = 0; i < 50; ++i)
    {
        item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_FLAMING);
        set_random_appearance_flags(sword);
        EXPECT_NE(sword.flags & (GLOWING_APPEARANCE | RUNED_APPEARANCE), 0u);
        item_record plain = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
        set_random_appearance_flags(plain);
        EXPECT_EQ(plain.flags & (GLOWING_APPEARANCE | RUNED_APPEARANCE), 0u);
        // Armour may also answer with the shiny look, so its mask is wider than the one for
        // weapons.
        item_record robe = make_item(OBJ_ARMOUR, ARM_ROBE, 0, SPARM_FIRE_RESISTANCE);
        set_random_appearance_flags(robe);
        EXPECT_NE(robe.flags & (GLOWING_APPEARANCE | RUNED_APPEARANCE | SHINY_APPEARANCE), 0u);
    }
}

TEST_F(WeaponGeneration, KindsAtLevelZeroComeFromTheCommonList)
{
    // At level 0 the common list always answers: twelve entries, the
    // dagger twice.
    std::map<int, int> counts;
    const int runs = 12000;
    for (int i = 0; i < runs; ++i)
        ++counts[make(OBJ_WEAPONS, OBJ_RANDOM, 0).sub_type];
    // The size has to be checked before the lookups below, because counts[type] inserts a missing
    // kind and would raise it. Twelve entries with one repeat leave eleven kinds.
    EXPECT_EQ(counts.size(), 11u);
    EXPECT_NEAR(counts[WPN_DAGGER], 2000, 150);
    for (int type : {WPN_KNIFE, WPN_QUARTERSTAFF, WPN_SLING, WPN_SPEAR, WPN_HAND_AXE, WPN_MACE,
                     WPN_CLUB, WPN_HAMMER, WPN_WHIP, WPN_SABRE})
        EXPECT_NEAR(counts[type], 1000, 110) << type;
}
