// The spell queries the monster code asks before the spell table exists:
// the Summoning school and the utility spells.
#include "magic/spl-util.h"

#include <gtest/gtest.h>

TEST(SpellQueries, SummoningSchoolAndUtilitySpells)
{
    for (int spell : {38, 39, 60, 108, 178, 197})
        EXPECT_TRUE(spell_has_school(spell, SPTYP_SUMMONING)) << spell;
    for (int spell : {0, 5, 36, 54, 198})
        EXPECT_FALSE(spell_has_school(spell, SPTYP_SUMMONING)) << spell;
    for (int spell : {2, 18, 31, 48, 153})
        EXPECT_FALSE(spell_lacks_utility_flag(spell)) << spell;
    for (int spell : {0, 5, 36, 71, 185})
        EXPECT_TRUE(spell_lacks_utility_flag(spell)) << spell;
}
