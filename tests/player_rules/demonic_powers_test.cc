// Demonic powers: one power per window of the level schedule, chosen by
// level, skills and body, granted as innate levels; the stat fallback.
#include <string>

#include <gtest/gtest.h>

#include "player/mutation.h"
#include "player/mutation_table.h"
#include "player_rules/demonic_powers.h"
#include "player_rules/experience.h"
#include "player_state_fixture.h"

namespace
{

// Levels up a demonspawn or grants powers directly, then checks how many came and what they
// changed. experience_level_change hands out powers by the level schedule, while
// grant_demonic_power gives one at once for the current level; both raise
// ATTR_DEMONIC_POWER_COUNT. The choices are random, so several tests repeat with fixed seeds.
class DemonicPowerTest : public PlayerStateTest
{
protected:
    // OnePowerPerWindowFromOneTo27 also calls this by hand for each seed, so it has to bring the
    // player back to a first-level start, experience and skills included.
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        options.show_more_prompt = false;
        reset_mutation_table();
        you.species = SP_DEMONSPAWN;
        you.hp = you.hp_max = 10;
        you.experience = 0;
        you.experience_level = you.max_experience_level = 1;
        you.exp_pool = 0;
        you.skills.init(0);
        you.skill_points.init(0);
    }
    void TearDown() override
    {
        reset_mutation_table();
        PlayerStateTest::TearDown();
    }
    // Adds up levels, not mutations: one held at level 2 counts twice.
    static int innate_total()
    {
        int total = 0;
        for (int id = 0; id < NUM_MUTATIONS; ++id)
            total += you.innate_levels[id];
        return total;
    }
};

TEST_F(DemonicPowerTest, OnePowerPerWindowFromOneTo27)
{
    for (unsigned seed : {1u, 2u, 3u, 4u})
    {
        SetUp();
        seed_random(seed);
        // The variable expected counts the windows already closed: 1 from level 4, 2 from level 9.
        // The real count may run one ahead, because a window's power can come before its last
        // level, so at level 5 either 1 or 2 is right.
        const int window_end[] = {4, 9, 14, 19, 24, 27};
        int expected = 0;
        for (int level = 2; level <= 27; ++level)
        {
            you.experience = experience_for_level(level + 1) + 1;
            experience_level_change(true);
            if (expected < 6 && level == window_end[expected])
                ++expected;
            // By each window's last level its power has come, never two.
            EXPECT_GE(you.attribute[ATTR_DEMONIC_POWER_COUNT], expected) << seed << " " << level;
            EXPECT_LE(you.attribute[ATTR_DEMONIC_POWER_COUNT], expected + 1) << seed << " " << level;
        }
        EXPECT_EQ(6, you.attribute[ATTR_DEMONIC_POWER_COUNT]) << seed;
        // Every power took hold as innate levels (or the stat fallback).
        EXPECT_GT(innate_total(), 0) << seed;
        for (int id = 0; id < NUM_MUTATIONS; ++id)
            EXPECT_LE(you.innate_levels[id], you.mutations[id]) << id;
        TearDown();
    }
}

TEST_F(DemonicPowerTest, LowLevelPowersAreInnate)
{
    you.experience_level = 3;
    // Three grants at one level: the schedule plays no part when the function is called directly.
    for (int i = 0; i < 3; ++i)
        grant_demonic_power();
    EXPECT_EQ(3, you.attribute[ATTR_DEMONIC_POWER_COUNT]);
    EXPECT_NE(std::string::npos,
              messages().find("intrinsic_gain:Your demonic ancestry asserts itself...\n"));
    EXPECT_GT(innate_total(), 0);
    EXPECT_EQ(0, count_mutations(false, false)); // none of them removable
    // Low levels never get the higher powers.
    for (int id : {MUT_SMITE, MUT_HURL_HELLFIRE, MUT_CALL_TORMENT, MUT_CHANNEL_HELL})
        EXPECT_EQ(0, you.mutations[id]) << id;
}

TEST_F(DemonicPowerTest, FireMageNeverGetsThrowFlames)
{
    you.experience_level = 5;
    you.skills[SK_FIRE_MAGIC] = 3;
    for (unsigned seed = 1; seed < 40; ++seed)
    {
        seed_random(seed);
        // Both arrays are emptied for each seed, so the fire skill and not an earlier grant is
        // what rules the flames out.
        you.mutations.init(0);
        you.innate_levels.init(0);
        grant_demonic_power();
        EXPECT_EQ(0, you.mutations[MUT_THROW_FLAMES]) << seed;
        EXPECT_EQ(0, you.mutations[MUT_BREATHE_FLAMES]) << seed;
    }
}

TEST_F(DemonicPowerTest, CoveringIsCappedAtThree)
{
    you.experience_level = 12;
    // Unlike in the fire mage's test, nothing is cleared between seeds: starting from fur at 2,
    // powers pile up and press against the cap.
    you.mutations[MUT_SHAGGY_FUR] = 2;
    for (unsigned seed = 1; seed < 60; ++seed)
    {
        seed_random(seed);
        grant_demonic_power();
        EXPECT_LE(body_covering_level(), 3) << seed;
    }
}

TEST_F(DemonicPowerTest, NothingFitsGivesStats)
{
    // Every power already held: the lists never leave a choice.
    for (int id = 0; id < NUM_MUTATIONS; ++id)
        you.mutations[id] = 1;
    you.experience_level = 12;
    you.stat_str = you.stat_int = you.stat_dex = 10;
    grant_demonic_power();
    // The stat fallback still counts as a power, even though no mutation was gained.
    EXPECT_EQ(1, you.attribute[ATTR_DEMONIC_POWER_COUNT]);
    EXPECT_EQ(11, you.stat_str);
    EXPECT_EQ(11, you.stat_int);
    EXPECT_EQ(11, you.stat_dex);
    EXPECT_NE(std::string::npos, messages().find("intrinsic_gain:You feel much better now.\n"));
}

} // namespace
