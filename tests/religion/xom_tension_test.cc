// The tension of the player's surroundings: monsters in sight (and those
// about to arrive), allies, the player's wounds, level and state.
#include <cmath>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "player_rules/experience.h"
#include "religion/religion.h"
#include "religion/xom_tension.h"

namespace
{
class TensionTest : public CombatTest
{
protected:
    void TearDown() override
    {
        you.duration.init(0);
        you.level_type = LEVEL_DUNGEON;
        CombatTest::TearDown();
    }

    // An ogre a few cells east, awake and at full health.
    static monsters& ogre(const coord_def& offset = coord_def(3, 0),
                          monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_fighter(MONS_OGRE, you.pos() + offset, att);
        mon.hp = mon.max_hp = 50; // every ogre weighs the same
        return mon;
    }

    // One monster's threat at full health through the player's level
    // scaling, as a fresh, whole player feels it.
    static int scaled(int threat)
    {
        const double next = experience_for_level(you.experience_level + 1);
        const int scale = static_cast<int>(std::ceil(std::sqrt(next / 30.0)));
        return threat / (scale + 1);
    }
};
} // namespace

TEST_F(TensionTest, NothingInSightIsNoTension)
{
    EXPECT_EQ(0, situation_tension(GOD_XOM, true));
    you.level_type = LEVEL_ABYSS;
    you.duration[DUR_PARALYSIS] = 5;
    EXPECT_EQ(0, situation_tension(GOD_XOM, true)) << "also in the Abyss, paralysed";

    // A lone neutral counts as in sight but adds nothing: the Abyss's floor
    // of 2, ten times that when the player cannot act.
    ogre(coord_def(3, 0), ATT_NEUTRAL);
    EXPECT_EQ(20, situation_tension(GOD_XOM, true));
    you.duration[DUR_PARALYSIS] = 0;
    EXPECT_EQ(2, situation_tension(GOD_XOM, true));
    you.level_type = LEVEL_DUNGEON;
    EXPECT_EQ(0, situation_tension(GOD_XOM, true));
    you.duration[DUR_PARALYSIS] = 5;
    EXPECT_EQ(1, situation_tension(GOD_XOM, true)) << "a helpless player feels at least 1";
}

TEST_F(TensionTest, AHostileMonsterByItsStateAndThePlayers)
{
    monsters& mon = ogre();
    const int threat = monster_exp_value(mon);
    ASSERT_GT(scaled(threat), 4);
    EXPECT_EQ(scaled(threat), situation_tension(GOD_XOM, true));

    // Half its health, half its threat.
    mon.hp = mon.max_hp / 2;
    EXPECT_EQ(scaled(threat * mon.hp / mon.max_hp), situation_tension(GOD_XOM, true));
    mon.hp = mon.max_hp;

    // Wounds raise it towards twice.
    you.hp = 1;
    EXPECT_EQ(scaled(2 * threat * you.hp_max / (you.hp_max + 1)), situation_tension(GOD_XOM, true));
    you.hp = you.hp_max;

    // Confused and caught halves once; haste and berserk raise it.
    add_enchantment(mon, monster_enchantment(ENCH_CONF, 1));
    add_enchantment(mon, monster_enchantment(ENCH_HELD, 1));
    EXPECT_EQ(scaled(threat / 2), situation_tension(GOD_XOM, true));
    mon.enchantments.clear();

    // The player's own troubles.
    you.duration[DUR_CONF] = 5;
    EXPECT_EQ(scaled(threat) * 2, situation_tension(GOD_XOM, true));
    you.duration[DUR_CONF] = 0;
    you.duration[DUR_HASTE] = 5;
    EXPECT_EQ(scaled(threat) * 2 / 3, situation_tension(GOD_XOM, true));
    you.duration[DUR_HASTE] = 0;

    // Berserk doubles what it weighs then (rage may add haste and health).
    add_enchantment(mon, monster_enchantment(ENCH_BERS, 1));
    int raging = monster_exp_value(mon) * mon.hp / mon.max_hp * 2;
    if (has_enchantment(mon, ENCH_HASTE))
        raging = raging * 3 / 2;
    EXPECT_EQ(scaled(raging), situation_tension(GOD_XOM, true));
    mon.enchantments.clear();

    // Asleep or fleeing, it adds nothing.
    mon.behaviour = BEH_SLEEP;
    EXPECT_EQ(0, situation_tension(GOD_XOM, true));
    mon.behaviour = BEH_FLEE;
    EXPECT_EQ(0, situation_tension(GOD_XOM, true));
}

TEST_F(TensionTest, AlliesAndTheGodsOwnGifts)
{
    monsters& foe = ogre();
    const int alone = situation_tension(GOD_XOM, true);
    // An equal ally cancels it out; never below 0.
    ogre(coord_def(-3, 0), ATT_FRIENDLY);
    EXPECT_EQ(0, situation_tension(GOD_XOM, true));
    ogre(coord_def(0, 3), ATT_FRIENDLY);
    EXPECT_EQ(0, situation_tension(GOD_XOM, true));

    // A hostile gift of the god in question adds nothing for that god.
    menv[1].type = -1;
    menv[2].type = -1;
    mgrd(you.pos() + coord_def(-3, 0)) = NON_MONSTER;
    mgrd(you.pos() + coord_def(0, 3)) = NON_MONSTER;
    EXPECT_EQ(alone, situation_tension(GOD_ZIN, true));
    foe.god = GOD_ZIN;
    foe.flags |= MF_GOD_GIFT;
    EXPECT_EQ(0, situation_tension(GOD_ZIN, true));
    EXPECT_EQ(alone, situation_tension(GOD_XOM, true));
}

TEST_F(TensionTest, MonstersOutOfSightByTheTravelFilter)
{
    // Something non-peaceful must be in sight for anything to count.
    ogre(coord_def(3, 0), ATT_NEUTRAL);
    monsters& far = ogre(coord_def(30, 0));
    const int threat = scaled(monster_exp_value(far));

    // Without the filter it counts wherever it is.
    EXPECT_EQ(threat, situation_tension(GOD_XOM, false));
    // With it, only when about to arrive in sight.
    EXPECT_EQ(0, situation_tension(GOD_XOM, true));
    far.target = you.pos() + coord_def(2, 0);
    EXPECT_EQ(threat, situation_tension(GOD_XOM, true)) << "an empty path: its target";
    far.travel_path = {you.pos() + coord_def(20, 0), you.pos() + coord_def(10, 0),
                       you.pos() + coord_def(5, 0), you.pos() + coord_def(2, 0)};
    EXPECT_EQ(0, situation_tension(GOD_XOM, true)) << "four points left";
    far.travel_path.erase(far.travel_path.begin());
    EXPECT_EQ(threat, situation_tension(GOD_XOM, true));
}

TEST(TensionDeathTest, NoGodIsAnError)
{
    EXPECT_DEATH(situation_tension(GOD_NO_GOD, true), "god != GOD_NO_GOD");
}
