// Skill points per level, the aptitudes that scale them, the skill cost
// level that the total of the player's skill points reaches, and skill
// practice: costs, partial pools, bonuses, magic rules and level-ups.
#include "player_rules/skills.h"
#include "tutorial_probe.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "items/identify.h"
#include "items/itemprop.h"
#include "magic/spl-cast.h"
#include "player/aptitudes.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player_state_fixture.h"

TEST(SkillPoints, PointsPerLevelAndTheTellingAptitudes)
{
    const int table[] = {0,    200,  300,  500,  750,  1050, 1350, 1700,
                         2100, 2550, 3150, 3750, 4400, 5250, 6200};
    for (int level = 0; level < 15; ++level)
        EXPECT_EQ(skill_exp_needed(level), table[level]) << level;
    EXPECT_EQ(skill_exp_needed(27), 29600);

    EXPECT_EQ(aptitude_of(SK_FIGHTING, SP_HUMAN), 100);
    EXPECT_EQ(aptitude_of(SK_SPELLCASTING, SP_HUMAN), 130);
    EXPECT_EQ(aptitude_of(SK_EVOCATIONS, SP_HUMAN), 75);
    EXPECT_EQ(aptitude_of(SK_ENCHANTMENTS, SP_DEEP_ELF), 50);
    EXPECT_EQ(aptitude_of(SK_EVOCATIONS, SP_DEEP_ELF), 67);
    EXPECT_EQ(aptitude_of(SK_SHORT_BLADES, SP_OGRE), 200);
    EXPECT_EQ(aptitude_of(SK_SPELLCASTING, SP_OGRE), 91);
    EXPECT_EQ(aptitude_of(SK_POISON_MAGIC, SP_OGRE), 160);
    EXPECT_EQ(aptitude_of(SK_INVOCATIONS, SP_OGRE), 75);
    EXPECT_EQ(aptitude_of(SK_STAVES, SP_DEMIGOD), 110);
    EXPECT_EQ(aptitude_of(SK_SPELLCASTING, SP_DEMIGOD), 143);
    EXPECT_EQ(aptitude_of(SK_INVOCATIONS, SP_DEMIGOD), 82);
}

TEST(SkillPoints, CostLevelFollowsTheTotal)
{
    const struct
    {
        int total, level;
    } cases[] = {{0, 1},      {2449, 1},   {2450, 2},   {2549, 2},   {11200, 11},
                 {15199, 11}, {15200, 12}, {75199, 26}, {75200, 27}, {1000000, 27}};
    for (const auto& c : cases)
    {
        you.skill_points.init(0);
        you.skill_points[SK_FIGHTING] = c.total / 2;
        you.skill_points[SK_EVOCATIONS] = c.total - c.total / 2;
        you.skill_points[45] = 99999; // no skill: not counted
        calc_total_skill_points();
        EXPECT_EQ(you.total_skill_points, c.total);
        EXPECT_EQ(you.skill_cost_level, c.level) << c.total;
    }
    EXPECT_EQ(skill_cost_needed(1), 0);
    EXPECT_EQ(skill_cost_needed(11), 11200);
    EXPECT_EQ(skill_cost_needed(12), 15200);
    EXPECT_EQ(skill_cost_needed(27), 75200);
}

namespace
{

// A Human with stats of 10, a large pool, every skill at 0 and trained, and
// the cost level of no points.
class PracticeTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        options.show_more_prompt = false; // many level-up messages
        you.skills.init(0);
        you.skill_points.init(0);
        you.skill_training.init(true);
        you.skill_order.init(0);
        you.total_skill_points = 0;
        you.skill_cost_level = 1;
        you.exp_pool = 20000;
    }

    // The skill at the level, with the points that the level needs.
    static void set_skill(int skill, int level)
    {
        you.skills[skill] = static_cast<unsigned char>(level);
        you.skill_points[skill] =
            skill_exp_needed(level) * aptitude_of(skill, you.species) / 100 + 1;
    }
    static void set_cost_level(int level)
    {
        you.skill_cost_level = level;
        you.total_skill_points = skill_cost_needed(level);
    }
};

TEST_F(PracticeTest, NothingWithoutAPoolOrAtMastery)
{
    you.exp_pool = 0;
    EXPECT_EQ(0, practise_skill(SK_FIGHTING, 10));
    EXPECT_EQ(0, you.skill_points[SK_FIGHTING]);

    you.exp_pool = 1000;
    set_skill(SK_AXES, 27);
    const int points = you.skill_points[SK_AXES];
    EXPECT_EQ(0, practise_skill(SK_AXES, 100));
    EXPECT_EQ(points, you.skill_points[SK_AXES]);
    EXPECT_EQ(1000, you.exp_pool);
}

TEST_F(PracticeTest, FirstGainsScaledByAStat)
{
    const struct
    {
        int skill, str, intel, dex, gain;
    } cases[] = {
        {SK_FIGHTING, 3, 10, 10, 5},   {SK_FIGHTING, 14, 10, 10, 14},
        {SK_ARMOUR, 20, 10, 4, 20},    {SK_DODGING, 20, 10, 4, 5},
        {SK_BOWS, 10, 10, 12, 12},     {SK_CONJURATIONS, 10, 16, 10, 16},
        {SK_INVOCATIONS, 3, 3, 3, 10}, {SK_EVOCATIONS, 3, 3, 3, 10},
    };
    for (const auto& c : cases)
    {
        you.skill_points[c.skill] = 0;
        you.stat_str = static_cast<int8_t>(c.str);
        you.stat_int = static_cast<int8_t>(c.intel);
        you.stat_dex = static_cast<int8_t>(c.dex);
        EXPECT_EQ(c.gain, practise_skill(c.skill, 1)) << c.skill;
        EXPECT_EQ(c.gain, you.skill_points[c.skill]) << c.skill;
    }
    // Past level 0 the stat no longer matters.
    set_skill(SK_FIGHTING, 1);
    you.stat_str = 3;
    EXPECT_EQ(10, practise_skill(SK_FIGHTING, 1));
}

TEST_F(PracticeTest, CostsAcrossTheScale)
{
    // Level, cost level, skill and the cost before the draw of 0..4 off.
    const struct
    {
        int level, cost_level, skill, cost;
    } cases[] = {
        {1, 1, SK_FIGHTING, 2},       {5, 4, SK_FIGHTING, 6},       {5, 5, SK_FIGHTING, 7},
        {5, 12, SK_FIGHTING, 29},     {10, 1, SK_FIGHTING, 14},     {12, 1, SK_FIGHTING, 27},
        {20, 27, SK_FIGHTING, 250},   {8, 1, SK_DODGING, 10},       {5, 4, SK_CONJURATIONS, 3},
        {5, 12, SK_CONJURATIONS, 24}, {5, 16, SK_CONJURATIONS, 79}, {16, 9, SK_INVOCATIONS, 51},
    };
    for (const auto& c : cases)
    {
        set_cost_level(c.cost_level);
        set_skill(c.skill, c.level);
        you.exp_pool = 20000;
        ASSERT_EQ(10, practise_skill(c.skill, 1)) << c.level << " " << c.cost_level;
        const int spent = 20000 - you.exp_pool;
        EXPECT_LE(spent, c.cost) << c.level << " " << c.cost_level << " " << c.skill;
        EXPECT_GE(spent, std::max(1, c.cost - 4))
            << c.level << " " << c.cost_level << " " << c.skill;
        you.skills[c.skill] = 0;
        you.skill_points[c.skill] = 0;
    }
}

TEST_F(PracticeTest, ShortPoolBuysPartOfAPass)
{
    set_cost_level(27);
    set_skill(SK_FIGHTING, 20); // a cost of 250
    const int points = you.skill_points[SK_FIGHTING];
    you.exp_pool = 100;
    EXPECT_EQ(4, practise_skill(SK_FIGHTING, 1));
    EXPECT_EQ(points + 4, you.skill_points[SK_FIGHTING]);
    EXPECT_LE(you.exp_pool, 4);

    // A pool too small for a tenth gains nothing and costs nothing.
    you.exp_pool = 20;
    EXPECT_EQ(0, practise_skill(SK_FIGHTING, 1));
    EXPECT_EQ(20, you.exp_pool);
}

TEST_F(PracticeTest, UntrainedSkillsOnOnePassInFour)
{
    set_skill(SK_MACES_FLAILS, 1);
    you.skill_training[SK_MACES_FLAILS] = false;
    const int gained = practise_skill(SK_MACES_FLAILS, 400);
    // 10 points a pass on about 100 of 400 passes.
    EXPECT_GT(gained, 600);
    EXPECT_LT(gained, 1400);
}

TEST_F(PracticeTest, RelatedSkillsAndStealthGainMore)
{
    const struct
    {
        int skill, helper, helper_level;
        bool bonus;
    } cases[] = {
        {SK_SHORT_BLADES, SK_LONG_BLADES, 5, true}, {SK_LONG_BLADES, SK_SHORT_BLADES, 5, true},
        {SK_POLEARMS, SK_STAVES, 5, true},          {SK_AXES, SK_MACES_FLAILS, 5, true},
        {SK_THROWING, SK_SLINGS, 5, true},          {SK_SHORT_BLADES, SK_LONG_BLADES, 1, false},
        {SK_STEALTH, SK_FIGHTING, 0, true},         {SK_AXES, SK_STAVES, 5, false},
        {SK_DODGING, SK_FIGHTING, 5, false},
    };
    for (const auto& c : cases)
    {
        set_skill(c.skill, 1);
        if (c.helper_level)
            set_skill(c.helper, c.helper_level);
        const int gained = practise_skill(c.skill, 20);
        if (c.bonus)
            EXPECT_GT(gained, 200 + 100) << c.skill; // 14.5 more a pass on average
        else
            EXPECT_EQ(200, gained) << c.skill;
        you.skills.init(0);
        you.skill_points.init(0);
    }
    // Axes belongs to two pairs and can gain from both.
    set_skill(SK_AXES, 1);
    set_skill(SK_POLEARMS, 5);
    set_skill(SK_MACES_FLAILS, 5);
    EXPECT_GT(practise_skill(SK_AXES, 20), 200 + 400);
}

TEST_F(PracticeTest, MagicRestrictions)
{
    // Fire below Ice: held back by both element rules, about 2 passes in 9.
    set_skill(SK_FIRE_MAGIC, 1);
    set_skill(SK_ICE_MAGIC, 15);
    const int fire = practise_skill(SK_FIRE_MAGIC, 450) / 10;
    EXPECT_GT(fire, 60);
    EXPECT_LT(fire, 150);

    // Air below Fire only: the first rule alone, about 2 in 3.
    set_skill(SK_AIR_MAGIC, 1);
    const int air = practise_skill(SK_AIR_MAGIC, 300) / 10;
    EXPECT_GT(air, 150);
    EXPECT_LT(air, 250);

    // A school below five others (count 6): fails one pass in 4.
    for (int sk :
         {SK_CONJURATIONS, SK_ENCHANTMENTS, SK_SUMMONINGS, SK_NECROMANCY, SK_TRANSLOCATIONS})
        set_skill(sk, 15);
    set_skill(SK_DIVINATIONS, 1);
    const int div = practise_skill(SK_DIVINATIONS, 400) / 10;
    EXPECT_GT(div, 250);
    EXPECT_LT(div, 350);
    // Invocations counts the schools above it too: with six (count 7) a
    // pass fails one time in 3.
    set_skill(SK_INVOCATIONS, 1);
    const int invocations = practise_skill(SK_INVOCATIONS, 300) / 10;
    EXPECT_GT(invocations, 150);
    EXPECT_LT(invocations, 250);
}

TEST_F(PracticeTest, LevelUpsWithTheirMessagesAndEffects)
{
    // One level a pass, however many points.
    tutorial_probe tutorial;
    you.skill_points[SK_FIGHTING] = 100000;
    practise_skill(SK_FIGHTING, 1);
    EXPECT_EQ(1, you.skills[SK_FIGHTING]);
    practise_skill(SK_FIGHTING, 3);
    EXPECT_EQ(4, you.skills[SK_FIGHTING]);
    EXPECT_EQ("intrinsic_gain:You have gained Fighting skill!\n"
              "intrinsic_gain:Your Fighting skill increases to level 2!\n"
              "intrinsic_gain:Your Fighting skill increases to level 3!\n"
              "intrinsic_gain:Your Fighting skill increases to level 4!\n",
              messages());
    // Raised at every level, given once; the new skill's own description
    // goes to the (muted) tutorial channel.
    EXPECT_TRUE(tutorial.given(TEV_SKILL_RAISED));
    EXPECT_EQ(1, tutorial.given_count());
    ASSERT_FALSE(journal_notes.empty());
    EXPECT_EQ(NOTE_SKILL_LEVEL, journal_notes.back().type);
    EXPECT_EQ(SK_FIGHTING, journal_notes.back().first);
    EXPECT_EQ(4, journal_notes.back().second);

    // Mastery says so alone; the raised skill ranks last among its equals.
    set_skill(SK_ARMOUR, 26);
    set_skill(SK_DODGING, 27);
    you.skill_points[SK_ARMOUR] = skill_exp_needed(27);
    you.redraw_evasion = you.redraw_armour_class = false;
    practise_skill(SK_ARMOUR, 1);
    EXPECT_EQ(27, you.skills[SK_ARMOUR]);
    EXPECT_EQ("intrinsic_gain:You have mastered Armour!\n", messages());
    EXPECT_EQ(1, you.skill_order[SK_ARMOUR]);
    EXPECT_TRUE(you.redraw_evasion);
    EXPECT_TRUE(you.redraw_armour_class);
}

TEST_F(PracticeTest, SpellcastingAndStaves)
{
    wield(make_item(OBJ_STAVES, 0));
    you.skill_points[SK_SPELLCASTING] = 10000;
    practise_skill(SK_SPELLCASTING, 1);
    EXPECT_EQ("intrinsic_gain:You have gained Spellcasting skill!\n"
              "plain:You're starting to get the hang of this magic thing.\n",
              messages());
    // Spellcasting 1 is too little to tell the staff of wizardry.
    EXPECT_FALSE(type_is_identified(you.inv[you.equip[EQ_WEAPON]]));

    // Not the best magic skill: no such words. The staff tells itself once
    // the skill it answers to reaches 4.
    you.inv[you.equip[EQ_WEAPON]].sub_type = STAFF_CONJURATION;
    you.skills[SK_SPELLCASTING] = 0;
    set_skill(SK_CONJURATIONS, 3);
    you.skill_points[SK_CONJURATIONS] = 10000;
    practise_skill(SK_CONJURATIONS, 1);
    EXPECT_EQ("intrinsic_gain:Your Conjurations skill increases to level 4!\n"
              "plain:You are wielding a staff of conjuration.\n",
              messages());
    EXPECT_TRUE(type_is_identified(you.inv[you.equip[EQ_WEAPON]]));
}

TEST_F(PracticeTest, CostLevelRisesOneStepAPass)
{
    you.total_skill_points = 5000;
    you.skill_cost_level = 1;
    practise_skill(SK_FIGHTING, 1);
    EXPECT_EQ(2, you.skill_cost_level);
    practise_skill(SK_FIGHTING, 3);
    EXPECT_EQ(5, you.skill_cost_level);
    EXPECT_EQ(5040, you.total_skill_points);
}

} // namespace
