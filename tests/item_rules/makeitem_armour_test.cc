// Armour generation: kind weights by level, egos by kind, bardings, racial
// makes, the plain, bad and enchanted branches, the hide rules and the
// enchantment cap, over seeded draws.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "item_rules/makeitem.h"
#include "item_rules/makeitem_armour.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "items/randart.h"
#include "test_items.h"
#include "world_fixture.h"

namespace
{
// The tests draw thousands of items and compare rates or check limits. Those that go through
// make() get copies, and the slot in the global array is freed at once, so long loops do not fill
// it.
class ArmourGeneration : public WorldTest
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

    // An ego of 0 lets generation choose, a positive one is forced and -1 forbids any. Artefacts
    // stay off unless asked for with 1, as they would blur the measured rates.
    static item_record make(int type, int level, int race = 0, int ego = 0, int artefacts = 0)
    {
        const int p = create_item(artefacts, OBJ_ARMOUR, type, true, level, race, 0, ego);
        EXPECT_NE(p, NON_ITEM);
        const item_record item = mitm[p];
        mitm[p].clear();
        return item;
    }
};

// Three standard deviations of a rate over n draws, plus a little.
double tolerance(double p, int n) { return 3.5 * std::sqrt(p * (1 - p) / n) + 0.001; }
} // namespace

TEST_F(ArmourGeneration, KindWeightsAtTheFirstLevel)
{
    const int runs = 100000;
    std::map<int, int> count;
    for (int i = 0; i < runs; ++i)
        ++count[random_armour_type(0)];

    // L = 11. The accessory step (1/5) overrides all the others.
    const double p2 = 11.0 / 35, p3 = 11.0 / 60;
    // Chance that at least one of two rare steps replaces the body armour: 1 - (1 - 0.001375) x (1
    // - 0.0011), about 0.0025.
    const double rare = 1 - (1 - 11.0 / 400 / 20) * (1 - 11.0 / 500 / 20);
    const double body = 0.8 * (1 - rare);
    // A robe can come out in three ways, so the terms are added: a third when neither the p2 nor
    // the p3 step is taken, 0.2 x 0.75 within p2, and an eighth within p3. The sum is about 0.248,
    // or 0.198 after the factor body.
    const double robe = ((1 - p3) * ((1 - p2) / 3 + p2 * 0.2 * 0.75) + p3 / 8) * body;
    const struct
    {
        int type;
        // The accessory fifth is split evenly five ways, 0.2 / 5 = 0.04 each. The shield and
        // headgear shares are split again by kind: 0.5 + 0.333 + 0.167 makes up the whole shield
        // share.
        double p;
    } cases[] = {
        {ARM_CLOAK, 0.04},
        {ARM_GLOVES, 0.04},
        {ARM_BOOTS, 0.04},
        {ARM_BUCKLER, 0.04 * 0.5},
        {ARM_SHIELD, 0.04 * 0.333},
        {ARM_LARGE_SHIELD, 0.04 * 0.167},
        {ARM_CAP, 0.04 / 9},
        {ARM_HELMET, 0.04 * (2.0 / 3 + 1.0 / 9)},
        {ARM_PLATE_MAIL, p3 / 8 * body},
        {ARM_ROBE, robe},
        {ARM_ANIMAL_SKIN, (1 - p3) * p2 / 4 * body},
    };
    // The allowed gap follows the rate: for 0.04 over 100000 draws it is 3.5 x 0.00062 + 0.001,
    // about 0.0032.
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(count[c.type]) / runs, c.p, tolerance(c.p, runs)) << c.type;
    // Bardings come only from boots in generate_armour.
    EXPECT_EQ(count[ARM_CENTAUR_BARDING] + count[ARM_NAGA_BARDING], 0);
}

TEST_F(ArmourGeneration, DeepLevelsGiveTheRareKinds)
{
    std::map<int, int> count;
    for (int i = 0; i < 40000; ++i)
        ++count[random_armour_type(50)];
    EXPECT_GT(count[ARM_CRYSTAL_PLATE_MAIL], 0);
    EXPECT_GT(count[ARM_GOLD_DRAGON_ARMOUR], 0);
    EXPECT_GT(count[ARM_TROLL_HIDE], 0);
}

TEST_F(ArmourGeneration, BodyArmourTypeIsAlwaysWornOnTheBody)
{
    for (const int level : {0, 10, 30})
        for (int i = 0; i < 2000; ++i)
            EXPECT_EQ(armour_type_slot(random_body_armour_type(level)), EQ_BODY_ARMOUR);
}

TEST_F(ArmourGeneration, EgoTablesByKind)
{
    const int runs = 60000;
    const struct
    {
        int type;
        int ego;
        // Rate at level 10. A 0 marks an ego the kind must not get: running is for boots but not
        // for naga barding, while fire and cold resistance are for bardings but not for boots.
        double p;
    } cases[] = {
        {ARM_BOOTS, SPARM_RUNNING, 1.0 / 3},
        {ARM_BOOTS, SPARM_FIRE_RESISTANCE, 0},
        {ARM_BOOTS, SPARM_COLD_RESISTANCE, 0},
        {ARM_CENTAUR_BARDING, SPARM_FIRE_RESISTANCE, 1.0 / 6},
        {ARM_NAGA_BARDING, SPARM_COLD_RESISTANCE, 1.0 / 6},
        {ARM_NAGA_BARDING, SPARM_RUNNING, 0},
        {ARM_SHIELD, SPARM_PROTECTION, 0.48},
        {ARM_BUCKLER, SPARM_RESISTANCE, 0.04},
        {ARM_GLOVES, SPARM_DEXTERITY, 0.5},
        {ARM_CLOAK, SPARM_PRESERVATION, 0.25},
        {ARM_WIZARD_HAT, SPARM_NORMAL, 0.5},
        {ARM_WIZARD_HAT, SPARM_MAGIC_RESISTANCE, 0.5 / 3},
        {ARM_HELMET, SPARM_SEE_INVISIBLE, 0.5},
        {ARM_ROBE, SPARM_MAGIC_RESISTANCE, 0.25},
        // Poison resistance wins last: 1/5.
        {ARM_CHAIN_MAIL, SPARM_POISON_RESISTANCE, 0.2},
        {ARM_CHAIN_MAIL, SPARM_PONDEROUSNESS, 0},
        {ARM_PLATE_MAIL, SPARM_PONDEROUSNESS, 1.0 / 15},
    };
    for (const auto& c : cases)
    {
        // The item carries no ego, since one already there would be returned unchanged. All draws
        // can share it: it is const and the choice comes back as a value.
        const item_record item = make_item(OBJ_ARMOUR, c.type);
        int hits = 0;
        for (int i = 0; i < runs; ++i)
            hits += choose_armour_ego(item, OBJ_RANDOM, 10) == c.ego;
        EXPECT_NEAR(static_cast<double>(hits) / runs, c.p, tolerance(c.p, runs))
            << c.type << " " << c.ego;
    }
}

TEST_F(ArmourGeneration, ArchmagiOnlyForARobeOfRandomType)
{
    const item_record robe = make_item(OBJ_ARMOUR, ARM_ROBE);
    int random_hint = 0, forced_hint = 0;
    for (int i = 0; i < 20000; ++i)
    {
        // The second argument is the kind that was asked for, not the kind of the item: the same
        // robe is tried as a chance result and as a forced one.
        random_hint += choose_armour_ego(robe, OBJ_RANDOM, 39) == SPARM_ARCHMAGI;
        forced_hint += choose_armour_ego(robe, ARM_ROBE, 39) == SPARM_ARCHMAGI;
    }
    // r = 3 (1/4), then (39 + 11) in 50: every time.
    EXPECT_NEAR(random_hint / 20000.0, 0.25, 0.015);
    EXPECT_EQ(forced_hint, 0);

    // An existing ego is kept.
    const item_record warm = make_item(OBJ_ARMOUR, ARM_ROBE, 0, SPARM_FIRE_RESISTANCE);
    EXPECT_EQ(choose_armour_ego(warm, OBJ_RANDOM, 0), SPARM_FIRE_RESISTANCE);

    // Through generation: a forced robe, good or bad, is never of the
    // Archmagi.
    for (int i = 0; i < 3000; ++i)
    {
        EXPECT_NE(get_armour_ego_type(make(ARM_ROBE, ITEM_LEVEL_GOOD)), SPARM_ARCHMAGI);
        EXPECT_NE(get_armour_ego_type(make(ARM_ROBE, -1)), SPARM_ARCHMAGI);
    }
}

TEST_F(ArmourGeneration, CapAndHideRulesForEveryKind)
{
    for (int type = 0; type < NUM_ARMOURS; ++type)
        for (const int level : {0, 15, 50, ITEM_LEVEL_GOOD})
            for (int i = 0; i < 150; ++i)
            {
                const item_record item = make(type, level, ITEM_RACE_RANDOM);
                ASSERT_TRUE(is_valid_item(item));
                EXPECT_LE(item.plus, armour_max_enchant(item)) << type;
                if (armour_is_hide(item, false))
                {
                    EXPECT_EQ(item.plus, 0) << type;
                }
                // No ego was asked for here, and the rule depends on that: a forced ego does stay
                // on such kinds, as the next test shows.
                if (armour_is_hide(item, true) || item.sub_type == ARM_CRYSTAL_PLATE_MAIL
                    || item.sub_type == ARM_ANIMAL_SKIN)
                {
                    EXPECT_EQ(get_armour_ego_type(item), SPARM_NORMAL) << type;
                }
                if (level == ITEM_LEVEL_GOOD)
                {
                    EXPECT_FALSE(armour_is_hide(item, false)) << type;
                }
                // Boots can come out as bardings when the make is random, which would break the
                // rule below that the kind is kept.
                if (item.sub_type != ARM_BOOTS && item.sub_type != ARM_CENTAUR_BARDING
                    && item.sub_type != ARM_NAGA_BARDING)
                {
                    // The kind asked for is kept, except that a good hide becomes the armour made
                    // from it. Expecting type + 1 relies on each such armour standing directly
                    // after its hide in the enum.
                    EXPECT_EQ(item.sub_type,
                              level == ITEM_LEVEL_GOOD
                                      && armour_is_hide(make_item(OBJ_ARMOUR, type), false)
                                  ? type + 1
                                  : type);
                }
            }
}

// Asking for an ego overrides the ban checked in the test above. The 0 before the ego in these
// calls is the race.
TEST_F(ArmourGeneration, ForcedEgoSurvivesOnHidesAndCrystal)
{
    for (const int type :
         {ARM_CRYSTAL_PLATE_MAIL, ARM_ANIMAL_SKIN, ARM_DRAGON_ARMOUR, ARM_TROLL_LEATHER_ARMOUR})
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(get_armour_ego_type(make(type, 5, 0, SPARM_FIRE_RESISTANCE)),
                      SPARM_FIRE_RESISTANCE)
                << type;
    // A good troll hide comes out as troll leather armour.
    EXPECT_EQ(make(ARM_TROLL_HIDE, ITEM_LEVEL_GOOD).sub_type, ARM_TROLL_LEATHER_ARMOUR);
    // No ego allowed: never one.
    for (int i = 0; i < 2000; ++i)
        EXPECT_EQ(get_armour_ego_type(make(ARM_CLOAK, ITEM_LEVEL_GOOD, 0, -1)), SPARM_NORMAL);
}

TEST_F(ArmourGeneration, BardingsAndMakes)
{
    const int runs = 40000;
    int naga = 0, centaur = 0, orcish = 0, none = 0;
    for (int i = 0; i < runs; ++i)
    {
        const item_record boots = make(ARM_BOOTS, 5, ITEM_RACE_RANDOM);
        naga += boots.sub_type == ARM_NAGA_BARDING;
        centaur += boots.sub_type == ARM_CENTAUR_BARDING;
        const item_record mail = make(ARM_PLATE_MAIL, 5, ITEM_RACE_RANDOM);
        orcish += get_item_race_flags(mail) == ISFLAG_ORCISH;
        none += get_item_race_flags(mail) == 0;
    }
    // The naga roll comes first at 1 in 8, and the centaur roll takes 1 in 7 of the remaining 7 in
    // 8, so both end at 1 in 8.
    EXPECT_NEAR(naga / double(runs), 1.0 / 8, tolerance(1.0 / 8, runs));
    EXPECT_NEAR(centaur / double(runs), 7.0 / 8 / 7, tolerance(1.0 / 8, runs));
    // Plate mail: a coin flip for none, then 1/5 dwarven, 1/5 orcish.
    EXPECT_NEAR(orcish / double(runs), 0.5 * 0.2, tolerance(0.1, runs));
    // Orcish is rolled after dwarven and replaces it, so its rate is the full 0.5 x 0.2 = 0.1. No
    // make needs the coin flip or two failed rolls: 0.5 + 0.5 x 0.64 = 0.82, which leaves 0.08 for
    // dwarven.
    EXPECT_NEAR(none / double(runs), 0.5 + 0.5 * 0.8 * 0.8, tolerance(0.82, runs));

    // Asked-for makes always hold; bardings take none.
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(get_item_race_flags(make(ARM_CHAIN_MAIL, 5, ITEM_RACE_ORCISH)), ISFLAG_ORCISH);
        EXPECT_EQ(get_item_race_flags(make(ARM_CLOAK, 5, ITEM_RACE_ELVEN)), ISFLAG_ELVEN);
        EXPECT_EQ(get_item_race_flags(make(ARM_BOOTS, 5, ITEM_RACE_NONE)), 0u);
        // Asking for no make also stops the change into a barding.
        EXPECT_EQ(make(ARM_BOOTS, 5, ITEM_RACE_NONE).sub_type, ARM_BOOTS);
    }
}

TEST_F(ArmourGeneration, PlainBadAndEnchantedBranches)
{
    const int runs = 50000;
    int cursed = 0, negative = 0;
    for (int i = 0; i < runs; ++i)
    {
        const item_record item = make(ARM_LEATHER_ARMOUR, 0, ITEM_RACE_NONE);
        cursed += item_cursed(item);
        negative += item.plus < 0;
    }
    // Plain with 199/250; then cursed on 1/12, lowered on a further 1/5
    // by random2(3) (two in three of which take something off).
    const double plain = 199.0 / 250;
    EXPECT_NEAR(cursed / double(runs), plain / 12, tolerance(plain / 12, runs));
    // About 6.6 % of all items are cursed, and lowering happens within that share: 0.0663 / 5 x 2
    // / 3 is about 0.0088. The factor 2 / 3 drops the draws where random2(3) gives 0.
    EXPECT_NEAR(negative / double(runs), plain / 12 / 5 * 2 / 3, 0.003);

    for (int i = 0; i < 500; ++i)
    {
        // Bad armour at -5 is cursed and lowered by 1..3.
        const item_record bad = make(ARM_SCALE_MAIL, -5, ITEM_RACE_NONE);
        EXPECT_TRUE(item_cursed(bad));
        // The plus starts at 0, so lowering it by 1..3 ends between -3 and -1.
        EXPECT_GE(bad.plus, -3);
        EXPECT_LE(bad.plus, -1);
        // A wizard hat is never plain: it keeps 0..2.
        const item_record hat = make(ARM_WIZARD_HAT, 0, ITEM_RACE_NONE);
        // The curse belongs to the plain branch, which a hat does not enter, so no hat may be
        // cursed even at level 0.
        EXPECT_FALSE(item_cursed(hat));
        EXPECT_GE(hat.plus, 0);
    }
}

TEST_F(ArmourGeneration, ArtefactsAtDepth)
{
    int artefacts = 0;
    for (int i = 0; i < 4000; ++i)
    {
        const item_record item = make(ARM_LEATHER_ARMOUR, 30, 0, 0, 1);
        if (is_artefact(item))
            ++artefacts;
    }
    // (3 x 30 + 101) in 4000, about 4.8 %.
    EXPECT_NEAR(artefacts / 4000.0, 191.0 / 4000, 0.015);
    // By the same formula level 2 would give 107 in 4000, about 13 in these 500 draws. Finding
    // none shows that shallow items are barred whatever the roll.
    for (int i = 0; i < 500; ++i)
        EXPECT_FALSE(is_artefact(make(ARM_LEATHER_ARMOUR, 2, 0, 0, 1)));
}
