// The wonder cards: Focus and Shuffle on the stats with their deaths,
// Experience, the Sage's choice, the Helix on mutations, the Potion and Wild
// Magic.
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "player/mutation.h"
#include "player_rules/experience.h"

namespace
{
// All three stats start at 10, current and maximum alike, so the tests can state exact results.
// Deaths do not end a test: the handler installed by CardTest records them in card_death and
// card_deaths, and play goes on.
class WonderCardTest : public CardTest
{
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        set_stats(10, 10, 10);
    }
    void TearDown() override
    {
        // The player is global, so mutations from the Helix would otherwise leak into later tests.
        you.mutations.init(0);
        set_stats(10, 10, 10);
        CardTest::TearDown();
    }
    // Current value and maximum are set together. A test that wants a drained stat lowers the
    // current one afterwards.
    static void set_stats(int str, int intel, int dex)
    {
        you.stat_str = you.stat_str_max = static_cast<int8_t>(str);
        you.stat_int = you.stat_int_max = static_cast<int8_t>(intel);
        you.stat_dex = you.stat_dex_max = static_cast<int8_t>(dex);
    }
    static int sum_max() { return you.stat_str_max + you.stat_int_max + you.stat_dex_max; }
    static int sum_now() { return you.stat_str + you.stat_int + you.stat_dex; }
};
} // namespace

TEST_F(WonderCardTest, FocusKillsThroughTheStatThatFellToNothing)
{
    // Focus raises the highest stat by one and lowers the lowest by one. In the first row strength
    // goes from 1 to 0, hence the death by weakness.
    const struct
    {
        int str, intel, dex;
        int cause;
    } cases[] = {
        {1, 10, 12, DEATH_WEAKNESS},
        {12, 1, 10, DEATH_STUPIDITY},
        {10, 12, 1, DEATH_CLUMSINESS},
    };
    for (const auto& c : cases)
    {
        set_stats(c.str, c.intel, c.dex);
        // The handler only counts upwards, so each row needs a fresh zero to expect exactly one
        // death.
        card_deaths = 0;
        draw(CARD_FOCUS, 0);
        EXPECT_EQ(card_deaths, 1) << c.cause;
        EXPECT_EQ(card_death.death_kind, c.cause);
        EXPECT_EQ(card_death.kill_aux, "the Focus card");
    }
}

TEST_F(WonderCardTest, FocusWithEqualStatsStillMovesTwoOfThem)
{
    for (int seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        set_stats(10, 10, 10);
        draw(CARD_FOCUS, 0);
        int up = 0, down = 0;
        for (int v : {you.stat_str_max, you.stat_int_max, you.stat_dex_max})
        {
            up += v == 11;
            down += v == 9;
        }
        // Had the card raised and lowered the same stat, it would be back at 10 and both counts
        // would be 0.
        EXPECT_EQ(up, 1);
        EXPECT_EQ(down, 1);
    }
    EXPECT_EQ(card_deaths, 0);
}

TEST_F(WonderCardTest, ShuffleKeepsTheSumsAndBlamesTheActingGod)
{
    for (int seed = 1; seed <= 6; ++seed)
    {
        seed_random(seed);
        set_stats(8, 13, 17);
        // Two points of drain keep the sums apart: the maxima give 8 + 13 + 17 = 38, the current
        // values 8 + 11 + 17 = 36. Both must survive the shuffle.
        you.stat_int = 11;
        draw(CARD_SHUFFLE, 0);
        EXPECT_EQ(sum_max(), 38);
        EXPECT_EQ(sum_now(), 36);
    }

    // Dealt by a god's wrath, a death is that god's doing.
    set_stats(0, 13, 17);
    yorel_state.enter_god_action(GOD_ROVIRAV_EZIDI, true);
    draw(CARD_SHUFFLE, 0);
    yorel_state.leave_god_action(GOD_ROVIRAV_EZIDI);
    // A zero among the stats stays a zero wherever it lands, so this shuffle must kill. The
    // counter was last reset in SetUp, so 1 also shows that the six shuffles above killed nobody.
    EXPECT_EQ(card_deaths, 1);
    EXPECT_EQ(card_death.kill_aux, "the wrath of Rovirav Ezidi");
}

TEST_F(WonderCardTest, ExperienceGivesAtMostOneLevelAndFillsThePool)
{
    you.experience_level = 5;
    you.experience = experience_for_level(6) + 1;
    you.exp_pool = 0;
    draw(CARD_EXPERIENCE, 2);
    EXPECT_EQ(you.experience_level, 6);
    // This is a ceiling: power 928 at level 2 times 50 would be 46400.
    EXPECT_EQ(you.exp_pool, 20000);
    EXPECT_TRUE(said_contains(seen(), "You feel more experienced."));

    you.experience_level = 27;
    you.exp_pool = 0;
    draw(CARD_EXPERIENCE, 0);
    EXPECT_TRUE(said_contains(seen(), "You feel knowledgeable."));
    // Below the ceiling the pool gets the plain product, here 90 * 50 = 4500.
    EXPECT_EQ(you.exp_pool, power_at(0) * 50);
}

TEST_F(WonderCardTest, TheSageStudiesASkillUnlessEveryOneIsMastered)
{
    draw(CARD_SAGE, 1);
    EXPECT_GE(you.duration[DUR_SAGE], 200);
    // Power 778 at level 1 gives 778 / 25 = 31 percent after integer division.
    EXPECT_EQ(you.sage_bonus_percent, power_at(1) / 25);
    EXPECT_TRUE(said_contains(seen(), std::string("You feel studious about ")
                                          + skill_label(you.sage_skill) + "."));

    for (int skill = 0; skill < NUM_SKILLS; ++skill)
        you.skills[skill] = 27;
    // Called directly because draw() at level 0 would put Evocations back to 10, leaving a skill
    // to study.
    card_effect(CARD_SAGE, DECK_RARITY_COMMON, false);
    EXPECT_EQ(stored_texts(), "You feel omnipotent.\n");
}

TEST_F(WonderCardTest, TheHelixGivesAFirstMutationToAnUnmutatedPlayer)
{
    ASSERT_EQ(count_mutations(true, false), 0);
    draw(CARD_HELIX, 0);
    EXPECT_GT(count_mutations(true, false), 0) << seen();
}

TEST_F(WonderCardTest, ThePotionAndWildMagicAlwaysDoSomething)
{
    for (int seed = 1; seed <= 5; ++seed)
    {
        seed_random(seed);
        you.hp = you.hp_max;
        draw(CARD_POTION, 0);
        draw(CARD_WILD_MAGIC, 0);
        // The messages are read once after both cards, so a word from either is enough.
        EXPECT_FALSE(seen().empty()) << seed;
    }
}
