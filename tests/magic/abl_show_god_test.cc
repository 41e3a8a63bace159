// God powers used through the activation frame: their own checks, their
// effects, the Invocations practice and the costs, with a level-change
// double behind Lugonu's ways in and out of the Abyss.
#include "magic/abl-show-god.h"

#include <string>

#include <gtest/gtest.h>

#include "../game/level_change_fixture.h"
#include "magic/abl-show-activate.h"
#include "magic/abl-show-table.h"
#include "magic/abl-show.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "records/notes.h"
#include "religion/religion.h"

namespace
{
class GodPowerTest : public LevelChangeTest
{
protected:
    void SetUp() override
    {
        LevelChangeTest::SetUp();
        save_rng_state();
        seed_random(148);
        you.religion = GOD_LUGONU;
        you.piety = 150;
        you.skills.init(0);
        you.skill_points.init(0);
        you.skills[SK_INVOCATIONS] = 6;
        you.exp_pool = 5000;
        you.nutrition = 6000;
        you.hunger_state = HUNGER_SATIATED;
        you.mp_gain_offset = HP_MP_OFFSET_BIAS + 40;
        recompute_max_mp();
        you.mp = 20;
        you.turn_is_over = false;
        stored_texts();
    }
    void TearDown() override
    {
        restore_rng_state();
        you.religion = GOD_NO_GOD;
        LevelChangeTest::TearDown();
    }
    static bool use(int ability)
    {
        talent t;
        t.which = ability;
        t.fail = 0;
        return activate_ability(t);
    }
    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
};
} // namespace

TEST_F(GodPowerTest, LugonuRefusesTheAbyssWaysWhereTheyCannotLeadAndChargesNothing)
{
    const struct
    {
        int ability;
        level_kind_type kind;
        const char* message;
    } cases[] = {
        {ABIL_DEPART_THE_ABYSS, LEVEL_DUNGEON, "You aren't in the Abyss!"},
        {ABIL_ENTER_THE_ABYSS, LEVEL_ABYSS, "You're already here!"},
        {ABIL_ENTER_THE_ABYSS, LEVEL_PANDEMONIUM, "That doesn't work from Pandemonium."},
        {ABIL_CORRUPT, LEVEL_ABYSS, "This place is already infused with evil and corruption."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        go_to(BRANCH_MAIN_DUNGEON, 5, c.kind);
        last_descent = descent_call();
        const int mp = you.mp;
        EXPECT_FALSE(use(c.ability));
        EXPECT_TRUE(has(stored_texts(), c.message));
        EXPECT_EQ(mp, you.mp);
        EXPECT_EQ(150, you.piety);
        EXPECT_FALSE(you.turn_is_over);
        EXPECT_EQ(0, last_descent.count);
    }
}

TEST_F(GodPowerTest, DepartingTheAbyssLeavesThroughItsExitPractisesAndPays)
{
    go_to(BRANCH_MAIN_DUNGEON, 5, LEVEL_ABYSS);
    EXPECT_TRUE(use(ABIL_DEPART_THE_ABYSS));
    EXPECT_EQ(DNGN_EXIT_ABYSS, last_descent.forced_feature);
    EXPECT_GT(you.skill_points[SK_INVOCATIONS], 0);
    EXPECT_EQ(19, you.mp);
    EXPECT_LT(you.piety, 150);
    EXPECT_TRUE(you.turn_is_over);
}

TEST_F(GodPowerTest, EnteringTheAbyssTakesItsTollAndIsNotNoted)
{
    go_to(BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON);
    // At one hit point the maximum falls and comes back to 1, and the
    // current points stay at 1.
    you.hp = you.hp_max = 1;
    you.hp_gain_offset = HP_MP_OFFSET_BIAS;
    EXPECT_TRUE(use(ABIL_ENTER_THE_ABYSS));
    EXPECT_EQ(DNGN_ENTER_ABYSS, last_descent.forced_feature);
    EXPECT_EQ(LEVEL_ABYSS, you.level_type);
    EXPECT_EQ(1, you.hp_max);
    EXPECT_EQ(1, you.hp);
    EXPECT_LT(you.mp, 20 - 9);
    for (const journal_note& note : journal_notes)
        EXPECT_FALSE(has(note.desc, "Cast into")) << note.desc;
    EXPECT_TRUE(notes_active());
    EXPECT_EQ(0, you.skill_points[SK_INVOCATIONS]);
}

TEST_F(GodPowerTest, ZadavizAndZorUzodPowersTakeEffectAndPractise)
{
    you.religion = GOD_ZADAVIZ;
    EXPECT_TRUE(use(ABIL_MIGHT));
    EXPECT_GT(you.duration[DUR_MIGHT], 0);
    const int practised = you.skill_points[SK_INVOCATIONS];
    EXPECT_GT(practised, 0);

    you.religion = GOD_ZOR_UZOD;
    you.mp = 5;
    EXPECT_TRUE(use(ABIL_CHANNEL_ENERGY));
    EXPECT_TRUE(has(stored_texts(), "You channel some magical energy."));
    EXPECT_GT(you.mp, 5);
    EXPECT_GT(you.skill_points[SK_INVOCATIONS], practised);
}

TEST_F(GodPowerTest, RenouncingAsksTwiceAndTakesTheTurnEitherWay)
{
    keys("Yn");
    EXPECT_TRUE(use(ABIL_RENOUNCE_RELIGION));
    EXPECT_EQ(GOD_LUGONU, you.religion);
    EXPECT_TRUE(you.turn_is_over);

    you.turn_is_over = false;
    keys("YY");
    EXPECT_TRUE(use(ABIL_RENOUNCE_RELIGION));
    EXPECT_EQ(GOD_NO_GOD, you.religion);
    EXPECT_TRUE(you.turn_is_over);
}
