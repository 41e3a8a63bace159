// Putting monsters into conditions (sleep, sickness, rot, berserk rage,
// the summoned marks), damage with its edge amounts and the royal jelly's
// split over seeded runs.
#include "monster_rules/mon_conditions.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "death_watch.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "item_rules/makeitem.h"
#include "items/item_slots.h"
#include "items/items.h"
#include "kill_counts.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon_setup.h"
#include "monsters/monster_queries.h"
#include "player/player.h"
#include "chronicle/kills.h"
#include "world/los.h"

namespace
{
// Each test puts an orc with known numbers on the level, applies one condition and compares exact
// results. Kill records are copied and restored around the test because some deaths are credited
// to the player's side. The watch collects the deaths that happen, with their kill type and
// monster index, so a test can tell a finished death from a monster merely left at zero hit
// points.
class MonConditions : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        saved_kills = you.kills ? *you.kills : kill_records();
    }
    void TearDown() override
    {
        if (you.kills)
            *you.kills = saved_kills;
        MonsterLevelTest::TearDown();
    }

    // Expected values in the tests are worked from these numbers, such as 20 hit points and speed
    // 10; changing one here changes many of them. Callers that need a second orc at the same time
    // pass another cell.
    static monsters& orc(const coord_def& where = coord_def(42, 35))
    {
        monsters& mon = put_monster(MONS_ORC, where);
        mon.hp = mon.max_hp = 20;
        mon.hit_dice = 5;
        mon.speed = 10;
        update_player_los();
        return mon;
    }

    kill_records saved_kills;
    death_watch deaths;
};
} // namespace

TEST_F(MonConditions, SleepIsRefusedToTheBerserk)
{
    monsters& mon = orc();
    mon.put_to_sleep();
    EXPECT_EQ(mon.behaviour, BEH_SLEEP);
    EXPECT_TRUE(has_enchantment(mon, ENCH_SLEEP));
    EXPECT_TRUE(has_enchantment(mon, ENCH_WARY));

    monsters& mad = orc(coord_def(43, 35));
    // Writing the entry directly sets only the mark. go_berserk() would also change speed and
    // maximum hit points and print messages.
    mad.enchantments[ENCH_BERS] = monster_enchantment(ENCH_BERS, 0, KC_OTHER, 100);
    mad.put_to_sleep();
    EXPECT_EQ(mad.behaviour, BEH_SEEK);
    EXPECT_FALSE(has_enchantment(mad, ENCH_SLEEP));
    stored_texts();
}

TEST_F(MonConditions, SicknessNeedsALivingBodyAndTwoPoints)
{
    monsters& mon = orc();
    // One point is below the least that sickens, so nothing is added and the result is false.
    EXPECT_FALSE(mon.sicken(1));
    EXPECT_FALSE(has_enchantment(mon, ENCH_SICK));
    stored_texts();
    EXPECT_TRUE(mon.sicken(7));
    EXPECT_EQ(get_enchantment(mon, ENCH_SICK).duration, 30);
    EXPECT_EQ(stored_texts(), "The orc looks sick.\n");
    // Already sick: no second message.
    EXPECT_TRUE(mon.sicken(4));
    EXPECT_EQ(stored_texts(), "");

    monsters& undead = put_monster(MONS_PHANTOM, coord_def(43, 35));
    // The refusal below is meant to come from holiness, so that is confirmed first.
    ASSERT_NE(undead.holiness(), MH_NATURAL);
    EXPECT_FALSE(undead.sicken(10));
}

TEST_F(MonConditions, RotCostsHitPointsAndTwiceAsMuchMaximum)
{
    monsters& mon = orc();
    EXPECT_FALSE(mon.rot(&you, 0, 0, false));
    // The 2 is the immediate part: twice that comes off the maximum, 20 - 4 = 16, and hit points
    // end no higher than that. The rest, 6 - 2 = 4, becomes the degree of the lasting rot.
    EXPECT_TRUE(mon.rot(&you, 6, 2, false));
    EXPECT_EQ(mon.hp, 16);
    EXPECT_EQ(mon.max_hp, 16);
    const monster_enchantment rot = get_enchantment(mon, ENCH_ROT);
    EXPECT_EQ(rot.degree, 4);
    EXPECT_EQ(rot.who, KC_YOU);
    EXPECT_EQ(stored_texts(), "The orc rots!\n");

    monsters& imp = put_monster(MONS_IMP, coord_def(43, 35));
    ASSERT_TRUE(imp.is_unliving());
    EXPECT_FALSE(imp.rot(&you, 3, 1, false));
    EXPECT_FALSE(has_enchantment(imp, ENCH_ROT));
}

TEST_F(MonConditions, BerserkShakesOffSlownessAndHastesForTheSameTime)
{
    monsters& mon = orc();
    ASSERT_TRUE(mon.can_go_berserk());
    // Slowness has to be present beforehand, or there would be no lethargy to shake off and no
    // first line to expect.
    add_enchantment(mon, monster_enchantment(ENCH_SLOW, 0, KC_OTHER, 100));
    stored_texts();
    mon.go_berserk(false);
    EXPECT_EQ(stored_texts(), "The orc shakes off its lethargy.\nThe orc goes berserk!\n");
    EXPECT_FALSE(has_enchantment(mon, ENCH_SLOW));
    const int rage = get_enchantment(mon, ENCH_BERS).duration;
    // Haste and rage share one duration, so neither outlasts the other.
    EXPECT_EQ(get_enchantment(mon, ENCH_HASTE).duration, rage);
    // The length is rolled, so only its range can be checked.
    EXPECT_GE(rage, 160);
    EXPECT_LE(rage, 280);
    // Haste doubles the speed from 10 to 20, and rage raises the maximum by half, from 20 to 30.
    EXPECT_EQ(mon.speed, 20);
    EXPECT_EQ(mon.max_hp, 30);
    // Already raging: nothing more.
    mon.go_berserk(false);
    EXPECT_EQ(stored_texts(), "");
}

TEST_F(MonConditions, SummonedMarksAndItems)
{
    monsters& mon = orc();
    const int item = get_item_slot();
    // NON_ITEM means there is no free slot, and indexing mitm with it must not happen.
    ASSERT_NE(item, NON_ITEM);
    mitm[item].base_type = OBJ_WEAPONS;
    mitm[item].quantity = 1;
    mon.inv[MSLOT_WEAPON] = static_cast<short>(item);
    mark_monster_summoned(mon, 3, true, -9998);
    EXPECT_EQ(get_enchantment(mon, ENCH_ABJ).degree, 3);
    EXPECT_EQ(get_enchantment(mon, ENCH_SUMMON).degree, -9998);
    // The largest 32-bit int, so the mark does not run out in play.
    EXPECT_EQ(get_enchantment(mon, ENCH_SUMMON).duration, 2147483647);
    EXPECT_TRUE(mitm[item].flags & ISFLAG_SUMMONED);

    monsters& plain = orc(coord_def(43, 35));
    mark_monster_summoned(plain, 2, false, 0);
    // A summon kind of 0 adds no such mark.
    EXPECT_FALSE(has_enchantment(plain, ENCH_SUMMON));
    // Frees the borrowed slot, which would otherwise stay taken for later tests.
    mitm[item] = item_record();
}

TEST_F(MonConditions, HurtEdgeAmountsAndTheKillersCredit)
{
    monsters& mon = orc();
    EXPECT_EQ(monster_hurt(mon, nullptr, 0, BEAM_MISSILE, true), 0);
    EXPECT_EQ(mon.hp, 20);
    // The return value is the hit points really lost: 50 against 20 gives 20. With the last
    // argument false the dead monster is not cleaned up.
    EXPECT_EQ(monster_hurt(mon, nullptr, 50, BEAM_MISSILE, false), 20);
    EXPECT_EQ(mon.hp, 0);
    EXPECT_TRUE(deaths.deaths.empty()); // the record is left to its caller

    // Hit points above the maximum are cut back and counted as damage.
    monsters& over = orc(coord_def(43, 35));
    over.hp = 25;
    // 25 - 2 = 23 is still above the maximum of 20, so it is cut to 20 and the loss reported is 5,
    // not 2 or 7.
    EXPECT_EQ(monster_hurt(over, nullptr, 2, BEAM_MISSILE, false), 5);
    EXPECT_EQ(over.hp, 20);

    struct row
    {
        const actor* agent;
        int kill;
    };
    // A friendly killer's credit puts the kill among the pets'.
    monsters& killer = orc(coord_def(44, 36));
    killer.attitude = ATT_FRIENDLY;
    for (const row& r : {row{nullptr, KILL_MISC}, row{&you, KILL_PLAYER}, row{&killer, KILL_MONSTER}})
    {
        deaths.deaths.clear();
        // Read before the kill, so that the credit shows as a difference of one; missing records
        // count as 0.
        const int pets = you.kills ? plain_kills(you.kills->categories[KC_FRIENDLY], MONS_ORC) : 0;
        monsters& victim = orc(coord_def(45, 35));
        // The index is taken while the victim still lives, because the death empties its slot.
        const int index = monster_index(victim);
        // The amount -9999 takes everything, here all 20 hit points. The final true completes the
        // death, which also clears the cell for the next round's victim.
        EXPECT_EQ(monster_hurt(victim, r.agent, -9999, BEAM_MISSILE, true), 20);
        ASSERT_EQ(deaths.deaths.size(), 1u);
        EXPECT_EQ(deaths.deaths[0].kill_type, r.kill);
        EXPECT_EQ(deaths.deaths[0].index, index);
        if (r.kill == KILL_MONSTER)
        {
            ASSERT_NE(nullptr, you.kills);
            EXPECT_EQ(pets + 1, plain_kills(you.kills->categories[KC_FRIENDLY], MONS_ORC));
        }
    }

    // No hit dice: every hit point goes.
    monsters& drained = orc(coord_def(45, 36));
    drained.hit_dice = 0;
    EXPECT_EQ(monster_hurt(drained, nullptr, 1, BEAM_MISSILE, false), 20);
}

namespace
{
// Counts the living monsters of the three kinds that the royal jelly can split into. Callers
// compare two counts, since earlier offspring stay on the level.
int count_jellies()
{
    int n = 0;
    for (const monsters& m : menv)
        if (m.alive()
            && (m.type == MONS_ACID_BLOB || m.type == MONS_DEATH_OOZE || m.type == MONS_AZURE_JELLY))
            ++n;
    return n;
}
} // namespace

TEST_F(MonConditions, RoyalJellySplitsOnHardBlowsOnly)
{
    monsters& jelly = put_monster(MONS_ROYAL_JELLY, coord_def(44, 35));
    jelly.hit_dice = 21;
    jelly.hp = jelly.max_hp = 500;
    update_player_los();

    // Neither blow may split it: the first is too weak, and the second is strong but of the
    // torment kind.
    monster_hurt(jelly, nullptr, 8, BEAM_MISSILE, false);
    monster_hurt(jelly, nullptr, 60, BEAM_TORMENT_DAMAGE, false);
    EXPECT_EQ(count_jellies(), 0);

    bool seen_many = false;
    for (int run = 0; run < 10; ++run)
    {
        const int before = count_jellies();
        stored_texts();
        // Restored before each blow, since ten blows of 60 make 600 and would kill a jelly of 500.
        jelly.hp = 500;
        monster_hurt(jelly, nullptr, 60, BEAM_MISSILE, false);
        const int made = count_jellies() - before;
        EXPECT_GE(made, 1);
        EXPECT_LE(made, 6);
        const std::string text = stored_texts();
        // The largest threshold is tested first: 5 or 6 jellies give "alarmingly", 3 or 4
        // "violently", 2 "vigorously" and 1 no adverb.
        const char* how = made > 4 ? " alarmingly" : made > 2 ? " violently" : made > 1 ? " vigorously" : "";
        EXPECT_NE(text.find(std::string("The royal jelly shudders") + how + ".\n"), std::string::npos)
            << text;
        if (made == 1)
        {
            EXPECT_NE(text.find("\nThe royal jelly spits out another jelly.\n"), std::string::npos);
        }
        else
        {
            seen_many = true;
            EXPECT_NE(text.find("spits out " + number_in_words(made) + " more jellies."),
                      std::string::npos)
                << text;
        }
    }
    // Without at least one larger split in ten runs, the plural message would have gone untested.
    EXPECT_TRUE(seen_many);
    // The split must not leave a monster recorded as the one acting.
    EXPECT_FALSE(yorel_state.is_monster_acting());
}
