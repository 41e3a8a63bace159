// The one generator and the draws built on it: exact sequences, ranges, the
// edge rules that draw nothing, and repeatable sub-sequences through push/pop.
#include <csignal>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/stuff.h"

using testing::ExitedWithCode;
using testing::KilledBySignal;
using testing::MatchesRegex;

namespace
{
// The next raw output after seeding with s, for checking what a draw used.
uint32_t raw_after_seed(uint32_t s)
{
    // Reseeding first makes the result depend on s alone. The draw leaves the generator one step
    // past the seed, so callers seed again before the code they check.
    seed_random(s);
    return random_u32();
}

// True when f() made no draw: the next raw output is the first of the seed.
template <class F> bool draws_nothing(F f)
{
    // Seed 99 is set twice because finding the expected output already uses up the first draw. If
    // f() drew once, the last line would return the second output of the seed instead.
    const uint32_t expected = raw_after_seed(99);
    seed_random(99);
    f();
    return random_u32() == expected;
}
} // namespace

TEST(RandomDeathTest, UnseededGeneratorUsesSeed5489)
{
    // Run in a fresh process, where nothing has drawn yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The comparison happens in the child process, and its result comes back as the exit status, 0
    // for a match. The number is also the first output after seed_random(5489) in the next test,
    // which ties the unseeded state to that seed.
    EXPECT_EXIT(exit(random_u32() == 3499211612u ? 0 : 1), ExitedWithCode(0), "");
}

TEST(Random, ReferenceSequence)
{
    seed_random(5489);
    EXPECT_EQ(random_u32(), 3499211612u);
    EXPECT_EQ(random_u32(), 581869302u);
    EXPECT_EQ(random_u32(), 3890346734u);
    seed_random(5489);
    for (int i = 0; i < 9999; ++i)
        random_u32();
    // The 10000th output of the reference generator.
    EXPECT_EQ(random_u32(), 4123659995u);
}

TEST(Random, EdgeCasesDrawNothing)
{
    // The inner expectation checks the value and the outer one that the generator did not move.
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(random2(0), 0); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(random2(1), 0); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(random2(-5), 0); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_TRUE(one_chance_in(1)); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_TRUE(x_in_y_chance(5, 5)); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_TRUE(x_in_y_chance(7, 5)); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_FALSE(x_in_y_chance(0, 5)); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(random_range(5, 5), 5); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(roll_dice(0, 6), 0); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(roll_dice(3, 0), 0); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(divide_round_up(7, 2), 4); }));
    // With false, the result is half of 9, cut down to 4, with no roll.
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(random2_or_half(9, false), 4); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(random2_limited(0, 5), 0); }));
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(random2_best_of(10, 0), 0); }));
}

// The raw output is divided by 0xFFFFFFFF / n + 1, not reduced modulo n. For n = 3 the divisor is
// 1431655765 + 1, so a raw 3499211612 gives 2. Without the + 1, the largest raw output would give
// 3, which is out of range. Seeded sequences rest on this exact form.
TEST(Random, Random2UsesTheDivisionForm)
{
    for (uint32_t s = 1; s < 300; ++s)
    {
        const uint32_t r = raw_after_seed(s);
        seed_random(s);
        EXPECT_EQ(random2(2), r >= 0x80000000u ? 1 : 0);
        seed_random(s);
        EXPECT_EQ(random2(3), static_cast<int>(r / 1431655766u));
        seed_random(s);
        EXPECT_EQ(random2(1000), static_cast<int>(r / (0xFFFFFFFFu / 1000 + 1)));
    }
    // The largest raw output still gives 2 for n = 3.
    EXPECT_EQ(0xFFFFFFFFu / 1431655766u, 2u);
}

TEST(Random, RangesHoldOverManyDraws)
{
    seed_random(12345);
    std::set<int> r3, dice, avg3, avg11, range;
    // The fixed seed makes the outcome repeatable. A total of 3 or 18 on three six-sided dice has
    // a chance of 1 in 216, so about 93 of each are expected here.
    for (int i = 0; i < 20000; ++i)
    {
        r3.insert(random2(3));
        dice.insert(roll_dice(3, 6));
        avg3.insert(random2avg(10, 3));
        avg11.insert(random2avg(10, 11));
        range.insert(random_range(-2, 4));
    }
    EXPECT_EQ(r3, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(*dice.begin(), 3);
    EXPECT_EQ(*dice.rbegin(), 18);
    EXPECT_GE(*avg3.begin(), 0);
    EXPECT_LE(*avg3.rbegin(), 9);
    // Later rolls can reach 10, but the first stops at 9, so eleven rolls sum to at most 109, and
    // 109 / 11 cuts down to 9.
    EXPECT_LE(*avg11.rbegin(), 9);
    EXPECT_EQ(range, (std::set<int>{-2, -1, 0, 1, 2, 3, 4}));
}

TEST(Random, Random2avgWithOneRollIsRandom2)
{
    for (uint32_t s = 1; s < 100; ++s)
    {
        seed_random(s);
        const int a = random2(10);
        seed_random(s);
        EXPECT_EQ(random2avg(10, 1), a);
    }
}

TEST(Random, LaterRollsOfRandom2avgComeFromMaxPlusOne)
{
    seed_random(77);
    // Separate declarators are evaluated left to right, so a, b and c take the draws in a known
    // order. Calls added up in a single expression would have no fixed order.
    const int a = random2(10), b = random2(11), c = random2(11);
    seed_random(77);
    EXPECT_EQ(random2avg(10, 3), (a + b + c) / 3);
}

TEST(Random, ThreeArgumentRangeAverages)
{
    seed_random(4);
    const int a = random_range(1, 6), b = random_range(1, 6), c = random_range(1, 6);
    seed_random(4);
    EXPECT_EQ(random_range(1, 6, 3), (a + b + c) / 3);
}

TEST(Random, DivideRandomRound)
{
    seed_random(3);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(divide_random_round(7, 2));
    // 7 / 2 is 3 with remainder 1, so the draw decides between 3 and 4, and both must turn up.
    EXPECT_EQ(seen, (std::set<int>{3, 4}));

    // A negative remainder never rounds, but the draw is made.
    const uint32_t first = raw_after_seed(8);
    seed_random(8);
    EXPECT_EQ(divide_random_round(-7, 2), -3);
    // Had no draw been made, this output would equal the first one of seed 8.
    EXPECT_NE(random_u32(), first);
}

TEST(Random, PercentVariationStaysInItsBand)
{
    seed_random(9);
    for (int i = 0; i < 2000; ++i)
    {
        const int v = random_percent_variation(100, 20, 30, 2);
        EXPECT_GE(v, 80);
        EXPECT_LE(v, 130);
    }
}

TEST(Random, ChoicesCoverEveryValue)
{
    seed_random(10);
    std::map<int, int> among, weighted;
    std::map<std::string, int> strings;
    for (int i = 0; i < 30000; ++i)
    {
        // The -1 ends the list and is not a choice; the null pointer and the zero weight below do
        // the same for their calls.
        among[choose_among(4, 5, 6, -1)]++;
        strings[choose_among_strings("a", "b", static_cast<const char*>(nullptr))]++;
        // Arguments come in pairs, weight before value: 10 has weight 1 and 20 has weight 3, so
        // 30000 picks should split into about 7500 and 22500.
        weighted[choose_weighted(1, 10, 3, 20, 0)]++;
    }
    // The tolerances are at least seven standard deviations wide, about 82 for a count of 10000. A
    // value never chosen reads as 0 from the map and fails.
    for (int v : {4, 5, 6})
        EXPECT_NEAR(among[v], 10000, 600) << v;
    EXPECT_NEAR(strings["a"], 15000, 700);
    EXPECT_NEAR(weighted[10], 7500, 600);
    EXPECT_NEAR(weighted[20], 22500, 600);
    // A single value is chosen without a draw.
    EXPECT_TRUE(draws_nothing([] { EXPECT_EQ(choose_among(8, -1), 8); }));
}

#define TEN_ONES 1, 1, 1, 1, 1, 1, 1, 1, 1, 1
// Nine groups of ten. Nine more ones make the 99 values that are accepted, and one more TEN_ONES
// makes 100, which aborts.
#define NINETY_ONES                                                                                \
    TEN_ONES, TEN_ONES, TEN_ONES, TEN_ONES, TEN_ONES, TEN_ONES, TEN_ONES, TEN_ONES, TEN_ONES

TEST(RandomDeathTest, ChoiceListsHoldAtMost99Values)
{
    EXPECT_EQ(choose_among(NINETY_ONES, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1), 1);
    EXPECT_EXIT(choose_among(NINETY_ONES, TEN_ONES, -1), KilledBySignal(SIGABRT),
                MatchesRegex(std::string("ASSERT\\(nargs > 0\\) in 'stuff\\.cc' at line [0-9]+ failed\\.") + "\nWriting crash info to .*"));
}

TEST(RandomDeathTest, BadRangesAssert)
{
    EXPECT_EXIT(random_range(6, 5), KilledBySignal(SIGABRT),
                MatchesRegex(std::string("ASSERT\\(low <= high\\) in 'stuff\\.cc' at line [0-9]+ failed\\.") + "\nWriting crash info to .*"));
    // The bounds are in order here, so it is the roll count of zero that trips the assertion.
    EXPECT_EXIT(random_range(1, 5, 0), KilledBySignal(SIGABRT),
                MatchesRegex(std::string("ASSERT\\(nrolls > 0\\) in 'stuff\\.cc' at line [0-9]+ failed\\.") + "\nWriting crash info to .*"));
}

TEST(Random, SavedStateRepeatsTheSubSequence)
{
    seed_random(2024);
    std::vector<uint32_t> main_line;
    for (int i = 0; i < 10; ++i)
        main_line.push_back(random_u32());

    seed_random(2024);
    std::vector<uint32_t> sub1, sub2, after;
    save_rng_state();
    seed_random(1);
    for (int i = 0; i < 10; ++i)
        sub1.push_back(random_u32());
    restore_rng_state();

    // The restore above put the generator back where the first save found it, so this second
    // detour starts from the same state.
    save_rng_state();
    seed_random(1);
    for (int i = 0; i < 10; ++i)
        sub2.push_back(random_u32());
    restore_rng_state();

    for (int i = 0; i < 10; ++i)
        after.push_back(random_u32());

    EXPECT_EQ(sub1, sub2);
    // Twenty draws and two reseedings happened in between, yet the main sequence goes on as if
    // there had been none.
    EXPECT_EQ(after, main_line);
    EXPECT_EQ(saved_rng_state_depth(), 0);
}

TEST(Random, NestedSavesUndoOneEach)
{
    seed_random(5);
    save_rng_state();
    random_u32();
    save_rng_state();
    EXPECT_EQ(saved_rng_state_depth(), 2);
    random_u32();
    restore_rng_state();
    restore_rng_state();
    EXPECT_EQ(saved_rng_state_depth(), 0);
    // Read this before calling raw_after_seed, which reseeds. Had just the inner save been undone,
    // it would be the second output of seed 5, not the first.
    const uint32_t next = random_u32();
    EXPECT_EQ(next, raw_after_seed(5));
}

TEST(Random, RestoreOnEmptyStackChangesNothing)
{
    seed_random(6);
    random_u32();
    const uint32_t next_a = random_u32();
    seed_random(6);
    random_u32();
    // Nothing is saved at this point, so the state after one draw must stand and the second output
    // of seed 6 comes next.
    restore_rng_state();
    EXPECT_EQ(random_u32(), next_a);
}

TEST(Random, DiceDefRollsItsDice)
{
    seed_random(11);
    const dice_def d(2, 4);
    for (int i = 0; i < 500; ++i)
    {
        const int r = d.roll();
        EXPECT_GE(r, 2);
        EXPECT_LE(r, 8);
    }
}
