// The experience a monster earns: one or two levels gained at once, the
// monsters that cannot gain, and the message by intelligence that names the
// monster as it was.
#include "monster_rules/mon_experience.h"

#include <limits>

#include <gtest/gtest.h>

#include "monster_query_fixture.h"
#include "monsters/mon-util.h"
#include "monsters/mon_growth.h"
#include "monsters/monster_queries.h"

namespace
{
class MonsterExperience : public MonsterQueryTest
{
protected:
    // A monster of the type filled from its row, next to the player.
    static monsters& grown(int type, const coord_def& where = coord_def(41, 35))
    {
        monsters& mon = put_monster(type, where);
        fill_monster_from_species(mon);
        return mon;
    }
};

TEST_F(MonsterExperience, GainingOneAndTwoLevels)
{
    update_player_los();
    monsters& orc = grown(MONS_ORC);
    orc.experience = 15;
    EXPECT_FALSE(monster_gain_exp(orc, 21)); // 36: one short
    EXPECT_EQ(1, orc.hit_dice);
    EXPECT_TRUE(monster_gain_exp(orc, 1));
    EXPECT_EQ(2, orc.hit_dice);
    EXPECT_EQ(37u, orc.experience);
    EXPECT_EQ("The orc looks more experienced.\n", stored_texts());

    monsters& big = grown(MONS_ORC, coord_def(42, 35));
    big.experience = 15;
    EXPECT_TRUE(monster_gain_exp(big, 100000));
    EXPECT_EQ(3, big.hit_dice); // two levels at most
    EXPECT_EQ((68u + 117u) / 2, big.experience);
    EXPECT_EQ(MONS_ORC, big.type);

    // An unseen monster grows silently.
    monsters& far = grown(MONS_ORC, coord_def(5, 5));
    stored_texts();
    EXPECT_TRUE(monster_gain_exp(far, 100));
    EXPECT_EQ("", stored_texts());
}

TEST_F(MonsterExperience, WhoCannotGain)
{
    const uint32_t max = std::numeric_limits<uint32_t>::max();
    monsters& orc = grown(MONS_ORC);
    orc.experience = max - 10;
    EXPECT_FALSE(monster_gain_exp(orc, 11)); // would overflow: nothing
    EXPECT_EQ(max - 10, orc.experience);
    EXPECT_EQ(1, orc.hit_dice);

    for (int type : {MONS_MUMMY, MONS_RED_DEVIL})
    {
        monsters& unholy = grown(type, coord_def(42, 36));
        unholy.experience = 50;
        const int hd = unholy.hit_dice;
        EXPECT_FALSE(monster_gain_exp(unholy, 100000)) << type;
        EXPECT_EQ(hd, unholy.hit_dice) << type;
        EXPECT_EQ(50u, unholy.experience) << type;
        reset_monster(unholy);
    }

    monsters dead = make_monster(MONS_ORC);
    dead.hp = 0;
    EXPECT_FALSE(monster_gain_exp(dead, 1000));
    EXPECT_EQ(0u, dead.experience);

    // At 26 hit dice the last threshold makes it 27, and then no more.
    monsters& elder = grown(MONS_GOBLIN, coord_def(43, 35));
    elder.hit_dice = 26;
    elder.experience = monster_level_thresholds[26];
    EXPECT_TRUE(monster_gain_exp(elder, 10000000));
    EXPECT_EQ(27, elder.hit_dice);
    const uint32_t at_top = elder.experience;
    EXPECT_FALSE(monster_gain_exp(elder, 10));
    EXPECT_EQ(at_top, elder.experience);
    EXPECT_FALSE(monster_level_up(elder));
}

TEST_F(MonsterExperience, MessagesByIntelligenceWithTheOldName)
{
    update_player_los();
    monsters& larva = grown(MONS_KILLER_BEE_LARVA);
    larva.hit_dice = 1;
    larva.experience = 15;
    ASSERT_LT(monster_intelligence(larva), MIND_NORMAL);
    monster_gain_exp(larva, 22);
    EXPECT_EQ("The killer bee larva looks stronger.\n", stored_texts());

    // An orc reaching the warrior's hit dice turns into one at once; the
    // message still names the orc.
    monsters& orc = grown(MONS_ORC, coord_def(42, 35));
    orc.hit_dice = mons_type_hit_dice(MONS_ORC_WARRIOR) - 1;
    orc.experience = monster_level_thresholds[orc.hit_dice];
    EXPECT_TRUE(monster_gain_exp(orc, monster_level_thresholds[orc.hit_dice + 1] - orc.experience));
    EXPECT_EQ(MONS_ORC_WARRIOR, orc.type);
    EXPECT_EQ("The orc looks more experienced.\n", stored_texts());
}
} // namespace
