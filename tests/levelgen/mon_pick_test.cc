#include "levelgen/mon_pick.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "monsters/monster_type.h"

namespace
{
struct demon_range
{
    int low, high;
    int type;
};

struct demon_class_case
{
    int demon_class;
    int sides;
    std::vector<demon_range> ranges;
};

const demon_class_case demon_classes[] = {
    {DEMON_LESSER,
     60,
     {{50, 59, MONS_IMP},
      {41, 49, MONS_WHITE_IMP},
      {32, 40, MONS_LEMURE},
      {23, 31, MONS_UFETUBUS},
      {14, 22, MONS_MANES},
      {5, 13, MONS_MIDGE},
      {0, 4, MONS_SHADOW_IMP}}},
    {DEMON_COMMON,
     3948,
     {{3368, 3947, MONS_NEQOXEC},
      {2788, 3367, MONS_ORANGE_DEMON},
      {2208, 2787, MONS_HELLWING},
      {1628, 2207, MONS_SMOKE_DEMON},
      {1048, 1627, MONS_YNOXINUL},
      {890, 1047, MONS_RED_DEVIL},
      {811, 889, MONS_HELLION},
      {732, 810, MONS_ROTTING_DEVIL},
      {653, 731, MONS_TORMENTOR},
      {574, 652, MONS_REAPER},
      {495, 573, MONS_SOUL_EATER},
      {416, 494, MONS_HAIRY_DEVIL},
      {337, 415, MONS_ICE_DEVIL},
      {258, 336, MONS_BLUE_DEVIL},
      {179, 257, MONS_BEAST},
      {100, 178, MONS_IRON_DEVIL},
      {50, 99, MONS_SUN_DEMON},
      {0, 49, MONS_SHADOW_IMP}}},
    {DEMON_GREATER,
     1000,
     {{869, 999, MONS_CACODEMON},
      {738, 868, MONS_BALRUG},
      {607, 737, MONS_BLUE_DEATH},
      {476, 606, MONS_GREEN_DEATH},
      {345, 475, MONS_EXECUTIONER},
      {245, 344, MONS_FIEND},
      {155, 244, MONS_ICE_FIEND},
      {74, 154, MONS_SHADOW_FIEND},
      {0, 73, MONS_PIT_FIEND}}},
};

int demon_for_roll(const demon_class_case& demons, int roll)
{
    for (const demon_range& range : demons.ranges)
        if (roll >= range.low && roll <= range.high)
            return range.type;
    return -1;
}
} // namespace

// Replayed from the same seed: one roll of the class's size, read by its
// ranges.
TEST(MonsterPick, RandomDemonOfEachClassFollowsItsRanges)
{
    for (const demon_class_case& demons : demon_classes)
    {
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 4000; ++seed)
        {
            seed_random(seed);
            const int demon = random_demon_of_class(demons.demon_class);
            seed_random(seed);
            const int roll = random2(demons.sides);
            ASSERT_EQ(demon_for_roll(demons, roll), demon)
                << "class " << demons.demon_class << " roll " << roll;
            seen.insert(demon);
        }
        EXPECT_EQ(demons.ranges.size(), seen.size()) << demons.demon_class;
    }
}

TEST(MonsterPick, AnyClassDrawsTheClassFirst)
{
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        seed_random(seed);
        const int demon = random_demon_of_class(DEMON_RANDOM);
        seed_random(seed);
        const int demon_class = random2(3);
        const demon_class_case& demons = demon_classes[demon_class];
        EXPECT_EQ(demon_for_roll(demons, random2(demons.sides)), demon) << seed;
    }
    for (int demon_class : {-1, 4, 100})
        EXPECT_EQ(MONS_PROGRAM_BUG, random_demon_of_class(demon_class));
}
