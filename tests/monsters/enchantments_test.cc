// Monster enchantments: stacking with its caps and credit, fresh durations
// by type over many draws, lookups by range, lowering by time and by
// levels, the decay of degrees at their thresholds and the descriptions.
#include "monsters/enchantments.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "actions/player_rules.h"
#include "foundation/stuff.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_changes.h"

namespace
{
class Enchantments : public MonsterQueryTest
{
protected:
    void SetUp() override
    {
        MonsterQueryTest::SetUp();
        seed_random(4242);
    }

    // A speed-10 orc of hit dice 5.
    static monsters orc()
    {
        monsters mon = make_monster(MONS_ORC);
        mon.speed = 10;
        mon.hit_dice = 5;
        return mon;
    }
};
} // namespace

TEST_F(Enchantments, TheNoneRecordAndTheNames)
{
    const monster_enchantment none;
    EXPECT_EQ(none.type, ENCH_NONE);
    EXPECT_EQ(none.who, KC_OTHER);
    EXPECT_EQ(monster_enchantment(ENCH_SLOW, 2, KC_YOU, 40).max_duration, 0);

    for (const auto& [type, name] : {std::pair<int, const char*>{ENCH_NONE, "none"},
                                     {ENCH_SHORT_LIVED, "short-lived"},
                                     {ENCH_BLOOD_LUST, "blood-lust"},
                                     {ENCH_SOUL_RIPE, "soul-ripe"},
                                     {NUM_ENCHANTMENTS, "bug"},
                                     {57, "bug"}})
        EXPECT_STREQ(enchantment_name(type), name) << type;

    // Kill credit by the claim.
    EXPECT_EQ(monster_enchantment(ENCH_POIS, 1, KC_YOU).killer(), 1);
    EXPECT_EQ(monster_enchantment(ENCH_POIS, 1, KC_FRIEND).killer(), 2);
    EXPECT_EQ(monster_enchantment(ENCH_POIS, 1, KC_OTHER).killer(), 6);
    EXPECT_EQ(monster_enchantment(ENCH_POIS, 1, KC_FRIEND).kill_agent(), -1999);
    EXPECT_EQ(monster_enchantment(ENCH_POIS, 1, KC_YOU).kill_agent(), 0);
}

TEST_F(Enchantments, StackingCapsDegreesAndMergesCredit)
{
    monsters mon = orc();
    ASSERT_TRUE(add_enchantment(mon, monster_enchantment(ENCH_POIS, 2, KC_FRIEND, 100)));
    ASSERT_TRUE(add_enchantment(mon, monster_enchantment(ENCH_POIS, 3, KC_YOU)));
    ASSERT_EQ(mon.enchantments.size(), 1u);
    const monster_enchantment pois = get_enchantment(mon, ENCH_POIS);
    EXPECT_EQ(pois.degree, 4);
    EXPECT_EQ(pois.who, KC_YOU);
    // The fresh part is a degree-3 poisoning: base 3000 / 125 = 24, so 240
    // less 60 % up to 40 % more.
    EXPECT_GE(pois.duration, 100 + 96);
    EXPECT_LE(pois.duration, 100 + 336);

    for (const auto& [type, degree, twice] :
         {std::tuple{ENCH_SICK, 10, 20}, {ENCH_ABJ, 5, 6}, {ENCH_ROT, 3, 4}, {ENCH_SLOW, 1, 2}})
    {
        monsters m = orc();
        add_enchantment(m, monster_enchantment(type, degree, KC_OTHER, 50));
        add_enchantment(m, monster_enchantment(type, degree, KC_OTHER, 50));
        EXPECT_EQ(get_enchantment(m, type).degree, twice) << type;
        EXPECT_EQ(get_enchantment(m, type).duration, 100) << type;
    }

    // The operators on their own: another type changes nothing, + leaves
    // both operands alone.
    monster_enchantment a(ENCH_FIRE, 1, KC_OTHER, 30);
    const monster_enchantment b(ENCH_FIRE, 2, KC_FRIEND, 20);
    const monster_enchantment sum = a + b;
    EXPECT_EQ(sum, monster_enchantment(ENCH_FIRE, 3, KC_FRIEND, 50));
    EXPECT_EQ(a, monster_enchantment(ENCH_FIRE, 1, KC_OTHER, 30));
    a += monster_enchantment(ENCH_SLOW, 3, KC_YOU, 99);
    EXPECT_EQ(a, monster_enchantment(ENCH_FIRE, 1, KC_OTHER, 30));
}

TEST_F(Enchantments, AddingRefusalsAndGivenDurations)
{
    monsters mon = orc();
    EXPECT_FALSE(add_enchantment(mon, monster_enchantment(ENCH_NONE)));
    EXPECT_TRUE(mon.enchantments.empty());

    monsters golem = make_monster(MONS_IRON_GOLEM);
    EXPECT_FALSE(add_enchantment(golem, monster_enchantment(ENCH_FEAR)));
    monsters raging = orc();
    add_enchantment(raging, monster_enchantment(ENCH_BERS, 0, KC_OTHER, 100));
    EXPECT_FALSE(add_enchantment(raging, monster_enchantment(ENCH_FEAR)));
    EXPECT_TRUE(add_enchantment(mon, monster_enchantment(ENCH_FEAR)));

    // A duration of the caller's stands, with no maximum recorded; a fresh
    // one sets the maximum.
    add_enchantment(mon, monster_enchantment(ENCH_HASTE, 0, KC_YOU, 77));
    EXPECT_EQ(get_enchantment(mon, ENCH_HASTE).duration, 77);
    EXPECT_EQ(get_enchantment(mon, ENCH_HASTE).max_duration, 0);
    const monster_enchantment fear = get_enchantment(mon, ENCH_FEAR);
    EXPECT_GE(fear.duration, 15);
    EXPECT_EQ(fear.max_duration, fear.duration);

    // Stacking without a duration adds a fresh one and raises the maximum.
    add_enchantment(mon, monster_enchantment(ENCH_FEAR));
    const monster_enchantment stacked = get_enchantment(mon, ENCH_FEAR);
    EXPECT_GT(stacked.duration, fear.duration);
    EXPECT_EQ(stacked.max_duration, stacked.duration);
}

TEST_F(Enchantments, FreshDurationsStayInTheirRangeAndFloor)
{
    // Speed 10, hit dice 5: the speed factor is exactly 10, so the value is
    // 10 x base and the result lies in [value - 60 %, value + 40 %], never
    // below 15.
    const struct
    {
        int type;
        int degree;
        int base;
    } cases[] = {
        {ENCH_SLOW, 0, 15},      {ENCH_HASTE, 0, 40}, {ENCH_INV, 0, 40},
        {ENCH_FEAR, 0, 13},      {ENCH_CONF, 0, 10},  {ENCH_POIS, 2, 16},
        {ENCH_ROT, 3, 10},       {ENCH_ABJ, 6, 190},  {ENCH_ABJ, 3, 30},
        {ENCH_BACKLIT, 2, 15},   {ENCH_CHARM, 0, 33}, {ENCH_FIRE, 4, 20},
        {ENCH_TP, 1, 2},         {ENCH_WARY, 0, 20},  {ENCH_SHORT_LIVED, 0, 5},
        {ENCH_PARALYSIS, 0, 9},  {ENCH_HELD, 0, 4},   {ENCH_PETRIFYING, 0, 5},
        {ENCH_PETRIFIED, 0, 13}, {ENCH_SICK, 5, 2},   {ENCH_SUBMERGED, 0, 2},
    };
    const monsters mon = orc();
    for (const auto& c : cases)
    {
        const monster_enchantment e(c.type, c.degree);
        const int value = 10 * c.base;
        const int low = std::max(15, value - value * 60 / 100);
        const int high = std::max(15, value + value * 40 / 100);
        int seen_low = high, seen_high = low;
        for (int i = 0; i < 400; ++i)
        {
            const int d = e.calc_duration(mon, nullptr);
            ASSERT_GE(d, low) << c.type;
            ASSERT_LE(d, high) << c.type;
            seen_low = std::min(seen_low, d);
            seen_high = std::max(seen_high, d);
        }
        // The draws spread over the range.
        EXPECT_LT(seen_low, (low + high) / 2) << c.type;
        EXPECT_GT(seen_high, (low + high) / 2) << c.type;
    }

    // Base 2 gives 8..28, so the floor of 15 is met often.
    const monster_enchantment sick(ENCH_SICK, 1);
    int floored = 0;
    for (int i = 0; i < 200; ++i)
        floored += sick.calc_duration(mon, nullptr) == 15;
    EXPECT_GT(floored, 0);

    // A wild degree is bounded instead of overflowing.
    const monster_enchantment wild(ENCH_POIS, 2000000000);
    for (int i = 0; i < 20; ++i)
        EXPECT_GT(wild.calc_duration(mon, nullptr), 15);

    // An added record's degree counts instead of the record's own.
    const monster_enchantment weak(ENCH_POIS, 1), strong(ENCH_POIS, 4);
    for (int i = 0; i < 100; ++i)
        EXPECT_GE(weak.calc_duration(mon, &strong), 320 - 192);
}

TEST_F(Enchantments, FreshDurationsDrawTheSpeedFirst)
{
    monsters fast = orc();
    fast.speed = 30;
    // Haste at speed 30: D(250) = 8, base 1000 / 8 = 125.
    const monster_enchantment haste(ENCH_HASTE);
    for (uint32_t seed = 1; seed < 20; ++seed)
    {
        seed_random(seed);
        const int got = haste.calc_duration(fast, nullptr);
        seed_random(seed);
        const int per_action = speed_to_duration(30);
        const int expected = std::max(15, random_percent_variation(per_action * 125, 60, 40, 2));
        EXPECT_EQ(got, expected) << seed;
    }
    // A zero speed counts as normal speed.
    monsters still = orc();
    still.speed = 0;
    EXPECT_EQ(monster_enchantment().level_factor(still, 10), 15);
    EXPECT_EQ(monster_enchantment().level_factor(fast, 0), 1);
}

TEST_F(Enchantments, LookupsByTypeAndRange)
{
    monsters mon = orc();
    add_enchantment(mon, monster_enchantment(ENCH_ABJ, 2, KC_YOU, 90));
    EXPECT_EQ(get_enchantment(mon, ENCH_SUMMON, ENCH_ABJ).type, ENCH_ABJ);
    EXPECT_TRUE(has_enchantment_in_range(mon, ENCH_SUMMON, ENCH_ABJ));
    EXPECT_FALSE(has_enchantment_in_range(mon, ENCH_SUMMON, 0));
    EXPECT_FALSE(has_enchantment_in_range(mon, ENCH_BACKLIT, ENCH_SOUL_RIPE));

    const monsters bare = orc();
    const monster_enchantment none = get_enchantment(bare, ENCH_SUMMON, ENCH_ABJ);
    EXPECT_EQ(none, monster_enchantment());
    EXPECT_EQ(none.who, KC_OTHER);

    // Updating overwrites every field of a held record, and only of one.
    monster_enchantment changed(ENCH_ABJ, 5, KC_OTHER, 12);
    changed.max_duration = 300;
    update_enchantment(mon, changed);
    EXPECT_EQ(get_enchantment(mon, ENCH_ABJ), changed);
    update_enchantment(mon, monster_enchantment(ENCH_SLOW, 1, KC_YOU, 5));
    update_enchantment(mon, monster_enchantment(ENCH_NONE, 1, KC_YOU, 5));
    EXPECT_EQ(mon.enchantments.size(), 1u);

    // Iteration runs in type order whatever the order of adding.
    monsters many = orc();
    for (int type : {ENCH_HELD, ENCH_SLOW, ENCH_SOUL_RIPE, ENCH_CONF})
        add_enchantment(many, monster_enchantment(type, 0, KC_OTHER, 10));
    int last = ENCH_NONE;
    for (const auto& [type, e] : many.enchantments)
    {
        EXPECT_GT(type, last);
        EXPECT_EQ(e.type, type);
        last = type;
    }
}

TEST_F(Enchantments, LoweringByTimeAndByLevels)
{
    monsters mon = orc();
    add_enchantment(mon, monster_enchantment(ENCH_SLOW, 3, KC_YOU, 100));
    const monster_enchantment held = get_enchantment(mon, ENCH_SLOW);

    // Nothing and less than nothing leave the record as it is: lowering
    // never lengthens an enchantment.
    for (const int amount : {0, -1, -50})
    {
        EXPECT_FALSE(monster_lower_enchantment(mon, held, amount)) << amount;
        EXPECT_EQ(get_enchantment(mon, ENCH_SLOW), held) << amount;
    }
    EXPECT_FALSE(monster_lower_enchantment(mon, held, 99));
    EXPECT_EQ(get_enchantment(mon, ENCH_SLOW).duration, 1);
    EXPECT_TRUE(monster_lower_enchantment(mon, get_enchantment(mon, ENCH_SLOW), 1));
    EXPECT_FALSE(has_enchantment(mon, ENCH_SLOW));

    add_enchantment(mon, monster_enchantment(ENCH_ROT, 3, KC_YOU, 100));
    const monster_enchantment rot = get_enchantment(mon, ENCH_ROT);
    for (const int levels : {0, -1, -3})
    {
        EXPECT_FALSE(monster_lower_enchantment_levels(mon, rot, levels)) << levels;
        EXPECT_EQ(get_enchantment(mon, ENCH_ROT), rot) << levels;
    }
    EXPECT_FALSE(monster_lower_enchantment_levels(mon, rot, 2));
    EXPECT_EQ(get_enchantment(mon, ENCH_ROT).degree, 1);
    EXPECT_EQ(get_enchantment(mon, ENCH_ROT).duration, 100);
    EXPECT_TRUE(monster_lower_enchantment_levels(mon, get_enchantment(mon, ENCH_ROT), 5));
    EXPECT_FALSE(has_enchantment(mon, ENCH_ROT));
}

TEST_F(Enchantments, DegreesDropAtTheirThresholds)
{
    // With a maximum of 900: degree 2 lasts down to 600, 3 to 750, 4 to 810.
    for (const auto& [degree, threshold] : {std::pair{2, 600}, {3, 750}, {4, 810}})
    {
        for (const int start : {threshold, threshold - 1})
        {
            monsters mon = orc();
            monster_enchantment e(ENCH_POIS, degree, KC_YOU, start);
            e.max_duration = 900;
            mon.enchantments[ENCH_POIS] = e;
            EXPECT_FALSE(monster_decay_enchantment(mon, e, true));
            const monster_enchantment after = get_enchantment(mon, ENCH_POIS);
            if (start == threshold)
            {
                EXPECT_EQ(after.degree, degree) << degree;
                EXPECT_EQ(after.duration, start - 10) << degree;
                EXPECT_EQ(after.max_duration, 900) << degree;
            }
            else
            {
                // The drop keeps the duration as it was passed in.
                EXPECT_EQ(after.degree, degree - 1) << degree;
                EXPECT_EQ(after.duration, start) << degree;
                EXPECT_EQ(after.max_duration, start) << degree;
            }
        }
    }

    // The example: degree 4 of maximum 1000 drops at the first tick below 900.
    monsters mon = orc();
    monster_enchantment e(ENCH_POIS, 4, KC_YOU, 1000);
    e.max_duration = 1000;
    mon.enchantments[ENCH_POIS] = e;
    int ticks = 0;
    while (get_enchantment(mon, ENCH_POIS).degree == 4 && ticks < 100)
    {
        monster_decay_enchantment(mon, get_enchantment(mon, ENCH_POIS), true);
        ++ticks;
    }
    EXPECT_EQ(ticks, 12); // the ticks from 1000 down to 900 hold; 890 drops
    EXPECT_EQ(get_enchantment(mon, ENCH_POIS).max_duration, 890);

    // Without degree decay, or at degree 1, only the time runs.
    monsters plain = orc();
    monster_enchantment low(ENCH_POIS, 4, KC_YOU, 100);
    low.max_duration = 900;
    plain.enchantments[ENCH_POIS] = low;
    monster_decay_enchantment(plain, low, false);
    EXPECT_EQ(get_enchantment(plain, ENCH_POIS).degree, 4);
    EXPECT_EQ(get_enchantment(plain, ENCH_POIS).duration, 90);

    // The last tick deletes the record.
    monster_enchantment last(ENCH_CONF, 0, KC_YOU, 10);
    plain.enchantments[ENCH_CONF] = last;
    EXPECT_TRUE(monster_decay_enchantment(plain, last, true));
    EXPECT_FALSE(has_enchantment(plain, ENCH_CONF));
}

TEST_F(Enchantments, ANetWearsOffAtTheMonstersSpeed)
{
    monsters quick = orc();
    quick.speed = 20;
    const monster_enchantment net(ENCH_HELD, 0, KC_OTHER, 100);
    quick.enchantments[ENCH_HELD] = net;
    monster_decay_enchantment(quick, net, true);
    EXPECT_EQ(get_enchantment(quick, ENCH_HELD).duration, 95);
    const monster_enchantment slow(ENCH_SLOW, 0, KC_OTHER, 100);
    quick.enchantments[ENCH_SLOW] = slow;
    monster_decay_enchantment(quick, slow, true);
    EXPECT_EQ(get_enchantment(quick, ENCH_SLOW).duration, 90);
}

TEST_F(Enchantments, Descriptions)
{
    monsters mon = orc();
    EXPECT_EQ(describe_enchantments(mon), "");
    add_enchantment(mon, monster_enchantment(ENCH_POIS, 2, KC_FRIEND, 300));
    add_enchantment(mon, monster_enchantment(ENCH_HASTE, 0, KC_YOU, 150));
    EXPECT_EQ(describe_enchantments(mon), "haste (0:150 you), pois (2:300 pet)");
    EXPECT_EQ(monster_enchantment(ENCH_HELD, 0, KC_OTHER, 7).describe(), "held (0:7)");
    EXPECT_EQ(monster_enchantment(NUM_ENCHANTMENTS, 1, 9, 2).describe(), "bug (1:2)");
    EXPECT_EQ(monster_enchantment(-4, 1, -1, 2).describe(), "bug (1:2)");
    EXPECT_EQ(enchantment_who_suffix(KC_NCATEGORIES), "");
}
