// Skill points per level, the aptitudes that scale them, and the skill cost
// level that the total of the player's skill points reaches.
#include "player/skills.h"

#include <gtest/gtest.h>

#include "player/player.h"
#include "player/skills2.h"

// These values are the inputs of the skill arithmetic: the points each level needs, and the
// aptitudes that scale them, where 100 leaves the points unchanged.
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
        // The player is global and there is no fixture here, so points left behind by an earlier
        // test would be added to the total.
        you.skill_points.init(0);
        you.skill_points[SK_FIGHTING] = c.total / 2;
        // Subtracting the first half keeps odd totals whole: 2449 splits into 1224 and 1225. Using
        // the first and the last skill also shows that the sum covers both ends of the range.
        you.skill_points[SK_EVOCATIONS] = c.total - c.total / 2;
        you.skill_points[45] = 99999; // no skill: not counted
        calc_total_skill_points();
        EXPECT_EQ(you.total_skill_points, c.total);
        // The level is the highest one whose needed total has been reached: 15199 stays at 11 and
        // 15200 gives 12. It starts at 1 and stops at 27, however large the total.
        EXPECT_EQ(you.skill_cost_level, c.level) << c.total;
    }
    EXPECT_EQ(skill_cost_needed(1), 0);
    EXPECT_EQ(skill_cost_needed(11), 11200);
    EXPECT_EQ(skill_cost_needed(12), 15200);
    EXPECT_EQ(skill_cost_needed(27), 75200);
}
