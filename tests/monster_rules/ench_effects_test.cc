// What monster enchantments do: start and end effects with their messages
// (seen, unseen, quiet), the ticks of the types with damage and credit, the
// end of berserk rage, the submerged tick and the checks before coming up,
// and the catch-up after an absence.
#include "monster_rules/ench_effects.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "death_watch.h"
#include "foundation/state.h"
#include "kill_counts.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_ticks.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "chronicle/kills.h"
#include "world/cloud.h"
#include "world/los.h"

namespace
{
// Puts orcs and eels on a test level, gives them enchantments and checks speed, hit points,
// position and messages as the records start, wear down or end. Records end in several ways here:
// delete_enchantment() at once, monster_lower_enchantment() by an amount, tick_all_enchantments()
// by one pass of wear, and monster_timeout_enchantments() by levels. Messages pile up until
// stored_texts() hands them over and empties the store, so a bare call to it drops what came
// before the step being checked. The cloud grid, the kill records and the arena flag are put back
// after each test.
class EnchEffects : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        saved_cgrid = env.cgrid;
        // The player may have no kill records; an empty set then fills the copy, and TearDown
        // skips the restore.
        saved_kills = you.kills ? *you.kills : kill_records();
    }
    void TearDown() override
    {
        env.cgrid = saved_cgrid;
        yorel_state.arena = false;
        if (you.kills)
            *you.kills = saved_kills;
        MonsterLevelTest::TearDown();
    }

    // An orc two cells east of the player, in plain view.
    static monsters& orc(const coord_def& where = coord_def(42, 35))
    {
        monsters& mon = put_monster(MONS_ORC, where);
        mon.hp = mon.max_hp = 20;
        mon.hit_dice = 5;
        mon.speed = 10;
        // Sight is worked out anew after the placing, since the messages depend on whether the
        // player can see the monster.
        update_player_los();
        return mon;
    }

    // A far orc, out of the player's sight.
    static monsters& far_orc() { return orc(coord_def(70, 35)); }

    FixedArray<uint16_t, GXM, GYM> saved_cgrid;
    kill_records saved_kills;
    death_watch deaths;
};
} // namespace

TEST_F(EnchEffects, SlowAndHasteChangeSpeedBothWays)
{
    struct row
    {
        int type, speed, during;
    };
    // Above 100 just the part over 100 is scaled: 120 is 100 + 20, so slow gives 100 + 10 = 110
    // and haste 100 + 40 = 140. Speed 10 is simply halved or doubled.
    for (const row& r : {row{ENCH_SLOW, 10, 5}, row{ENCH_SLOW, 120, 110}, row{ENCH_HASTE, 10, 20},
                         row{ENCH_HASTE, 120, 140}})
    {
        monsters& mon = orc();
        mon.speed = r.speed;
        add_enchantment(mon, monster_enchantment(r.type, 0, KC_OTHER, 50));
        EXPECT_EQ(mon.speed, r.during) << r.type << " " << r.speed;
        // The end effect has to work back from the changed speed: 5 becomes 10 and 110 becomes 120
        // again.
        delete_enchantment(mon, r.type);
        EXPECT_EQ(mon.speed, r.speed) << r.type;
        // Each round puts its orc on the same cell, which has to be free again.
        reset_monster(mon);
    }
    stored_texts();
}

// Adding runs the start effect of a new record only, and lowering runs the
// end effect once the record is used up.
TEST_F(EnchEffects, OnlyANewRecordStartsAndOnlyAUsedUpOneEnds)
{
    monsters& mon = far_orc();
    ASSERT_TRUE(add_enchantment(mon, monster_enchantment(ENCH_SLOW, 1, KC_OTHER, 50)));
    EXPECT_EQ(mon.speed, 5);
    // The second slowing merges into the record and still answers true. If it ran the start
    // effect, the speed of 5 would be cut once more.
    ASSERT_TRUE(add_enchantment(mon, monster_enchantment(ENCH_SLOW, 1, KC_OTHER, 20)));
    EXPECT_EQ(mon.speed, 5) << "stacking starts nothing";

    const monster_enchantment held = get_enchantment(mon, ENCH_SLOW);
    // One unit is left over, so the record stays, the answer is false and the orc is still slow.
    // The duration is read back because stacking may have changed it from 50.
    EXPECT_FALSE(monster_lower_enchantment(mon, held, held.duration - 1));
    EXPECT_EQ(mon.speed, 5);
    // The record is fetched again because the copy in held still has the old duration. Using up
    // the last unit ends the slowness, and the answer turns true.
    EXPECT_TRUE(monster_lower_enchantment(mon, get_enchantment(mon, ENCH_SLOW), 1));
    EXPECT_EQ(mon.speed, 10);
    EXPECT_FALSE(has_enchantment(mon, ENCH_SLOW));
    stored_texts();
}

TEST_F(EnchEffects, EndMessagesSeenUnseenAndQuiet)
{
    struct row
    {
        int type;
        const char* text;
    };
    // Each type goes through four passes: seen, quiet, unseen and in the arena. Haste and sickness
    // end without a word, so their text is empty.
    for (const row& r : {row{ENCH_SLOW, "The orc is no longer moving slowly.\n"},
                         row{ENCH_FEAR, "The orc seems to regain its courage.\n"},
                         row{ENCH_CONF, "The orc seems less confused.\n"},
                         row{ENCH_POIS, "The orc looks more healthy.\n"},
                         row{ENCH_ROT, "The orc is no longer rotting.\n"},
                         row{ENCH_FIRE, "The orc stops burning.\n"},
                         row{ENCH_PARALYSIS, "The orc is no longer paralysed.\n"},
                         row{ENCH_NEUTRAL, "The orc is no longer neutral.\n"},
                         row{ENCH_CHARM, "The orc is no longer charmed.\n"},
                         row{ENCH_SOUL_RIPE, "The orc's soul is no longer ripe for the taking.\n"},
                         row{ENCH_HASTE, ""},
                         row{ENCH_SICK, ""}})
    {
        monsters& seen = orc();
        add_enchantment(seen, monster_enchantment(r.type, 1, KC_OTHER, 50));
        // Drops the start message, so that what follows is the end message alone.
        stored_texts();
        EXPECT_TRUE(delete_enchantment(seen, r.type));
        EXPECT_EQ(stored_texts(), r.text) << r.type;

        add_enchantment(seen, monster_enchantment(r.type, 1, KC_OTHER, 50));
        stored_texts();
        // The last argument asks for silence, which holds even in plain view.
        delete_enchantment(seen, r.type, true);
        EXPECT_EQ(stored_texts(), "") << "quiet " << r.type;
        reset_monster(seen);

        monsters& unseen = far_orc();
        add_enchantment(unseen, monster_enchantment(r.type, 1, KC_OTHER, 50));
        stored_texts();
        delete_enchantment(unseen, r.type);
        EXPECT_EQ(stored_texts(), "") << "unseen " << r.type;
        // In the arena the far orc's end is reported although the player can't see it.
        yorel_state.arena = true;
        add_enchantment(unseen, monster_enchantment(r.type, 1, KC_OTHER, 50));
        // An arena monster never has the player as its foe or target.
        unseen.foe = MHITNOT;
        unseen.target = coord_def();
        stored_texts();
        delete_enchantment(unseen, r.type);
        EXPECT_EQ(stored_texts(), r.text) << "arena " << r.type;
        yorel_state.arena = false;
        reset_monster(unseen);
    }
    // There is no such record to remove, and the answer says so.
    EXPECT_FALSE(delete_enchantment(orc(), ENCH_SLOW));
}

TEST_F(EnchEffects, BerserkRageScalesHitPointsAndLeavesFatigueAndSlow)
{
    monsters& mon = orc();
    // Starts at half, to show that rage scales current and maximum hit points alike: 10 of 20
    // becomes 15 of 30, and the end brings back 10 of 20.
    mon.hp = 10;
    add_enchantment(mon, monster_enchantment(ENCH_BERS, 0, KC_OTHER, 5));
    // Far too long to run out in one tick, so its absence afterwards is the work of the ending
    // rage.
    add_enchantment(mon, monster_enchantment(ENCH_HASTE, 0, KC_OTHER, 500));
    EXPECT_EQ(mon.hp, 15);
    EXPECT_EQ(mon.max_hp, 30);
    stored_texts();

    tick_all_enchantments(mon);
    EXPECT_EQ(stored_texts(), "The orc is no longer berserk.\n");
    EXPECT_EQ(mon.hp, 10);
    EXPECT_EQ(mon.max_hp, 20);
    EXPECT_FALSE(has_enchantment(mon, ENCH_HASTE));
    // Slow (type 1) was added after the pass went by it and fatigue (type 23)
    // during it: neither has been worn yet, so both keep the one draw.
    const int slow = get_enchantment(mon, ENCH_SLOW).duration;
    EXPECT_EQ(get_enchantment(mon, ENCH_FATIGUE).duration, slow);
    EXPECT_GE(slow, 70);
    EXPECT_LE(slow, 130);
    // Haste is gone and slowness is in force: 10 halved.
    EXPECT_EQ(mon.speed, 5);

    // Fatigue running out takes the slowness along, quietly.
    update_enchantment(mon, monster_enchantment(ENCH_FATIGUE, 0, KC_OTHER, 5));
    tick_all_enchantments(mon);
    EXPECT_EQ(stored_texts(), "The orc looks more energetic.\n");
    EXPECT_FALSE(has_enchantment(mon, ENCH_SLOW));
    EXPECT_EQ(mon.speed, 10);
}

TEST_F(EnchEffects, PoisonAndStickyFlameKillWithTheRecordsCredit)
{
    struct row
    {
        int type, who, kill;
    };
    for (const row& r : {row{ENCH_POIS, KC_YOU, KILL_PLAYER}, row{ENCH_POIS, KC_FRIEND, KILL_MONSTER},
                         row{ENCH_FIRE, KC_OTHER, KILL_MISC}, row{ENCH_FIRE, KC_YOU, KILL_PLAYER}})
    {
        // The watch collects deaths over the whole test, so it is emptied to make the count of 1
        // belong to this row.
        deaths.deaths.clear();
        // The tally may not start at 0, so the row compares the difference.
        const int friends_kills =
            you.kills ? plain_kills(you.kills->categories[KC_FRIENDLY], MONS_ORC) : 0;
        bool died = false;
        // A tick may leave the orc alive, so up to 50 fresh ones are tried. With 1 hit point the
        // first damage kills, and a duration of 1000 keeps the record from wearing off before
        // that.
        for (int tries = 0; tries < 50 && !died; ++tries)
        {
            monsters& mon = orc();
            mon.hp = 1;
            add_enchantment(mon, monster_enchantment(r.type, 4, r.who, 1000));
            tick_all_enchantments(mon);
            died = !mon.alive();
            // A survivor has to leave the cell before the next orc is put there.
            if (!died)
                reset_monster(mon);
        }
        ASSERT_TRUE(died) << r.type;
        EXPECT_EQ(deaths.count(r.kill), 1) << r.type << " " << r.who;
        if (r.who == KC_FRIEND)
        {
            // An unnamed friend's kill counts as the pets'.
            ASSERT_NE(nullptr, you.kills);
            EXPECT_EQ(friends_kills + 1, plain_kills(you.kills->categories[KC_FRIENDLY], MONS_ORC));
        }
    }
    stored_texts();
}

TEST_F(EnchEffects, SleepLastsOneTickAndSummonNeverChanges)
{
    monsters& mon = orc();
    add_enchantment(mon, monster_enchantment(ENCH_SLEEP));
    // 2147483647 is the largest 32-bit int. The record is compared as a whole after the tick, so
    // not even the duration may move.
    add_enchantment(mon, monster_enchantment(ENCH_SUMMON, -9998, KC_OTHER, 2147483647));
    const monster_enchantment summon = get_enchantment(mon, ENCH_SUMMON);
    tick_all_enchantments(mon);
    EXPECT_FALSE(has_enchantment(mon, ENCH_SLEEP));
    EXPECT_EQ(get_enchantment(mon, ENCH_SUMMON), summon);
}

TEST_F(EnchEffects, AShapeshifterFollowingThroughTheStairsKeepsItsFormUntilItArrives)
{
    for (const int kind : {MONS_SHAPESHIFTER, MONS_GLOWING_SHAPESHIFTER})
    {
        monsters& mon = orc();
        mon.type = kind;
        add_enchantment(mon, monster_enchantment(kind == MONS_SHAPESHIFTER ? ENCH_SHIFTER
                                                                           : ENCH_GLOSHIFTER));
        // Twenty ticks with this mark set must leave both the type and the mark alone.
        mon.flags |= MF_TAKING_STAIRS;
        for (int i = 0; i < 20; ++i)
            tick_all_enchantments(mon);
        EXPECT_EQ(mon.type, kind);
        EXPECT_TRUE(mon.flags & MF_TAKING_STAIRS);

        // Once the mark is cleared it changes again at every tick.
        mon.flags &= ~MF_TAKING_STAIRS;
        // Stops at the first change, so the check below sees the first new form.
        for (int i = 0; i < 20 && mon.type == kind; ++i)
            tick_all_enchantments(mon);
        EXPECT_NE(mon.type, kind);
        if (mon.alive())
            reset_monster(mon);
    }
}

TEST_F(EnchEffects, ShortLifeAndAbjurationRemoveTheMonster)
{
    monsters& mon = orc();
    // A duration of 5 is worn off by a single tick, as with the rage above.
    add_enchantment(mon, monster_enchantment(ENCH_ABJ, 1, KC_OTHER, 5));
    tick_all_enchantments(mon);
    EXPECT_FALSE(mon.alive());
    // Sent away, not killed: no death is heard.
    EXPECT_EQ(0, deaths.count(KILL_MISC) + deaths.count(KILL_PLAYER) + deaths.count(KILL_MONSTER));

    monsters& other = orc();
    add_enchantment(other, monster_enchantment(ENCH_SHORT_LIVED, 0, KC_OTHER, 500));
    // Silence doesn't hold back the effect: the monster is still removed, and this time the watch
    // hears of it, as KILL_REMOVED.
    delete_enchantment(other, ENCH_SHORT_LIVED, true);
    EXPECT_FALSE(other.alive());
    EXPECT_EQ(deaths.count(KILL_REMOVED), 1);
}

TEST_F(EnchEffects, NaturallyInvisibleComesBackAndPetrifiedTakesPetrifying)
{
    monsters& ghost = orc();
    // Turns the placed orc into a naturally invisible kind. The check after it makes sure that the
    // type table says so, or the test would prove nothing.
    ghost.type = MONS_UNSEEN_HORROR;
    ASSERT_TRUE(mons_type_flag(ghost.type, MSF_INVISIBLE));
    add_enchantment(ghost, monster_enchantment(ENCH_INV));
    delete_enchantment(ghost, ENCH_INV);
    EXPECT_TRUE(has_enchantment(ghost, ENCH_INV));

    // A cell of its own, because the ghost still stands at (42, 35).
    monsters& stone = orc(coord_def(41, 36));
    add_enchantment(stone, monster_enchantment(ENCH_PETRIFYING, 0, KC_OTHER, 50));
    add_enchantment(stone, monster_enchantment(ENCH_PETRIFIED, 0, KC_OTHER, 50));
    stored_texts();
    // Petrifying still had 50 to run, but it goes along with the petrification and without a
    // message of its own.
    delete_enchantment(stone, ENCH_PETRIFIED);
    EXPECT_FALSE(has_enchantment(stone, ENCH_PETRIFYING));
    EXPECT_EQ(stored_texts(), "The orc is no longer petrified.\n");
}

TEST_F(EnchEffects, TimeoutByLevels)
{
    monsters& mon = orc();
    add_enchantment(mon, monster_enchantment(ENCH_POIS, 2, KC_OTHER, 500));
    add_enchantment(mon, monster_enchantment(ENCH_SICK, 5, KC_OTHER, 500));
    add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 500));
    add_enchantment(mon, monster_enchantment(ENCH_SHIFTER));
    const coord_def start = mon.pos();
    // Three levels use up poison of degree 2, bring sickness from 5 down to 2 and end confusion of
    // degree 0 despite its duration of 500. The shapeshifter record is left alone.
    monster_timeout_enchantments(mon, 3);
    EXPECT_FALSE(has_enchantment(mon, ENCH_POIS));
    EXPECT_FALSE(has_enchantment(mon, ENCH_CONF));
    EXPECT_EQ(get_enchantment(mon, ENCH_SICK).degree, 2);
    EXPECT_TRUE(has_enchantment(mon, ENCH_SHIFTER));
    // The confusion's end makes it blink away, the grid following it.
    EXPECT_NE(mon.pos(), start);
    // Both grid entries are checked, since a move that updated just one would leave the orc on two
    // cells or on none.
    EXPECT_EQ(mgrd(mon.pos()), monster_index(mon));
    EXPECT_EQ(mgrd(start), NON_MONSTER);
}

// --- Under the surface ---------------------------------------------------------------

namespace
{
// Adds an eel that is already under water. Its record is written straight into the enchantments,
// so no start effect runs; ending it goes through delete_enchantment() or the ticks, which may
// refuse to let it come up.
class Submerged : public EnchEffects
{
protected:
    // An eel under deep water at the cell, unhurt.
    monsters& eel(const coord_def& where)
    {
        grd(where) = DNGN_DEEP_WATER;
        monsters& mon = put_monster(MONS_ELECTRICAL_EEL, where);
        mon.hp = mon.max_hp = 12;
        mon.hit_dice = 3;
        mon.speed = 10;
        mon.enchantments[ENCH_SUBMERGED] = monster_enchantment(ENCH_SUBMERGED);
        update_player_los();
        return mon;
    }
};
} // namespace

TEST_F(Submerged, ACloudKeepsItDownAndInViewItComesUpSoon)
{
    monsters& mon = eel(coord_def(42, 35));
    // The grid holds an index into the clouds, and 0 is a valid one, so the cell counts as clouded
    // without a cloud being made.
    env.cgrid(mon.pos()) = 0;
    for (int i = 0; i < 200; ++i)
        tick_all_enchantments(mon);
    EXPECT_TRUE(has_enchantment(mon, ENCH_SUBMERGED));

    env.cgrid(mon.pos()) = NO_CLOUD;
    int ticks = 0;
    // Which tick brings it up isn't fixed, so the loop waits for it; the limit of 100 keeps a
    // failure from hanging the test.
    while (has_enchantment(mon, ENCH_SUBMERGED) && ticks < 100)
    {
        tick_all_enchantments(mon);
        ++ticks;
    }
    EXPECT_LT(ticks, 100);

    // At half its hit points or below it stays down.
    mon.enchantments[ENCH_SUBMERGED] = monster_enchantment(ENCH_SUBMERGED);
    // 6 of 12 is exactly half, the edge of the rule. Unhurt, the eel came up in fewer than 100
    // ticks above, so 300 without surfacing are a fair proof.
    mon.hp = 6;
    for (int i = 0; i < 300; ++i)
        tick_all_enchantments(mon);
    EXPECT_TRUE(has_enchantment(mon, ENCH_SUBMERGED));
}

TEST_F(Submerged, OnThePlayersCellItMovesToFreeWaterOrStaysDown)
{
    // Only one water cell next to the player.
    monsters& mon = eel(you.pos());
    // The player stands at (40, 35), so this cell touches the player's diagonally.
    grd(coord_def(41, 34)) = DNGN_DEEP_WATER;
    EXPECT_TRUE(delete_enchantment(mon, ENCH_SUBMERGED, true));
    EXPECT_EQ(mon.pos(), coord_def(41, 34));
    EXPECT_EQ(mgrd(coord_def(41, 34)), monster_index(mon));
    EXPECT_NE(mgrd(you.pos()), monster_index(mon));
    reset_monster(mon);

    // No free water: it stays down while its own cell hides it.
    grd(coord_def(41, 34)) = DNGN_FLOOR;
    monsters& stuck = eel(you.pos());
    // The refusal leaves record and position as they were, so a caller must look at the answer
    // before treating the eel as surfaced.
    EXPECT_FALSE(delete_enchantment(stuck, ENCH_SUBMERGED));
    EXPECT_TRUE(has_enchantment(stuck, ENCH_SUBMERGED));
    EXPECT_EQ(stuck.pos(), you.pos());
}

TEST_F(Submerged, TheGridIsRepairedUnderADeadSlot)
{
    monsters& mon = eel(coord_def(44, 35));
    // An unused slot number, written over the eel's own, makes the grid point at a monster that
    // isn't there. Ending the record has to notice this and put the right index back.
    const int dead = free_monster_slot(MAX_MONSTERS);
    mgrd(mon.pos()) = dead;
    stored_texts();
    EXPECT_TRUE(delete_enchantment(mon, ENCH_SUBMERGED, true));
    EXPECT_EQ(mgrd(mon.pos()), monster_index(mon));
    const std::string texts = stored_texts();
    // The long report wraps; its name is the real one, though it is hidden.
    EXPECT_EQ(texts.rfind("mgrd(44,35) points to dead monster, even though it contains submerged", 0), 0u)
        << texts;
    // Searched for anywhere in the text, because its place depends on the wrapping.
    EXPECT_NE(texts.find("electrical eel (see bug 2293518)"), std::string::npos) << texts;
}

TEST_F(Submerged, ALurkerWithAVisibleFoeFarOffStaysDown)
{
    monsters& mon = eel(coord_def(42, 35));
    mon.behaviour = BEH_LURK;
    mon.foe = MHITYOU;
    // Two cells away from its foe the eel refuses to come up; right beside it, below, it agrees.
    EXPECT_FALSE(delete_enchantment(mon, ENCH_SUBMERGED));

    // Moves the eel by hand to the next cell. Its position, both grid entries and the water have
    // to agree, as a grid entry that disagrees is a case of its own, tested above.
    mon.position = coord_def(41, 35);
    mgrd(coord_def(42, 35)) = NON_MONSTER;
    mgrd(mon.pos()) = monster_index(mon);
    grd(mon.pos()) = DNGN_DEEP_WATER;
    EXPECT_TRUE(delete_enchantment(mon, ENCH_SUBMERGED));
}

TEST_F(EnchEffects, AHeldMonsterWithoutANetIsFreeAtItsNextTick)
{
    monsters& mon = orc();
    // Written directly into the enchantments, with no net on the cell to back it up. The duration
    // of 100 shows that it isn't time that frees the orc.
    mon.enchantments[ENCH_HELD] = monster_enchantment(ENCH_HELD, 0, KC_OTHER, 100);
    stored_texts();
    tick_all_enchantments(mon);
    EXPECT_FALSE(has_enchantment(mon, ENCH_HELD));
    EXPECT_EQ(stored_texts(), "The orc breaks free.\n");

    // Asleep, it does not even notice.
    mon.enchantments[ENCH_HELD] = monster_enchantment(ENCH_HELD, 0, KC_OTHER, 100);
    mon.behaviour = BEH_SLEEP;
    tick_all_enchantments(mon);
    EXPECT_TRUE(has_enchantment(mon, ENCH_HELD));
}
