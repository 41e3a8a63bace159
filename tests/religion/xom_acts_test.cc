// Xom's choice of acts: the good and the bad chain with the acts that live
// inside them, each taking its journal note, the journeys' bounds, the
// stat-loss note, and the estimate of the level explored.
#include <cstdio>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "actions/level_change.h"
#include "actions/stairs.h"
#include "combat_fixture.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "player/player_stats.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "religion/xom_acts.h"
#include "world/env.h"
#include "world/map_knowledge.h"

namespace
{
class XomActsTest : public CombatTest
{
protected:
    bool saved_notes = false;
    bool saved_skip_more = false;

    void SetUp() override
    {
        CombatTest::SetUp();
        saved_notes = notes_active();
        // The general gift ends with a --more--; no key waits in a test.
        saved_skip_more = skip_more_prompts;
        skip_more_prompts = true;
        set_notes_active(true);
        journal_notes.clear();
        you.religion = GOD_XOM;
        you.piety = 100;
        you.gift_timeout = 100;
    }
    void TearDown() override
    {
        journal_notes.clear();
        set_notes_active(saved_notes);
        skip_more_prompts = saved_skip_more;
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.gift_timeout = 0;
        you.duration.init(0);
        CombatTest::TearDown();
    }

    // A fresh start for each act: the player whole and back in place, with
    // rock walls three cells off to turn to glass.
    static void fresh_start()
    {
        // Summons of earlier acts leave: the player comes back to an empty
        // level.
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != -1)
            {
                if (in_bounds(menv[i].pos()))
                    mgrd(menv[i].pos()) = NON_MONSTER;
                menv[i] = monsters();
            }
        you.move_to_pos(coord_def(40, 35));
        for (int x = 30; x <= 50; ++x)
            for (int y = 25; y <= 45; ++y)
                grd(coord_def(x, y)) =
                    grid_distance(coord_def(x, y), you.pos()) == 3 ? DNGN_ROCK_WALL : DNGN_FLOOR;
        update_player_los();
        you.hp = you.hp_max;
        you.stat_str = you.stat_str_max = 15;
        you.stat_int = you.stat_int_max = 15;
        you.stat_dex = you.stat_dex_max = 15;
        you.duration.init(0);
        you.mutations.init(0);
        you.escaped_death_cause = NUM_DEATH_CAUSES;
        you.escaped_death_aux.clear();
        // A nasty act may truly kill, and the death stops note taking.
        set_notes_active(true);
        you.experience_level = 1;
        you.level_type = LEVEL_DUNGEON;
        you.piety = 100;
    }

    // The kinds of Xom's notes taken by many acts: the text up to a digit or
    // a parenthesis, so "3-stop teleportation journey" counts as
    // "-stop teleportation journey".
    static std::map<std::string, int> act_kinds(bool niceness, int severity, int tension, int runs)
    {
        std::map<std::string, int> kinds;
        for (int i = 0; i < runs; ++i)
        {
            fresh_start();
            journal_notes.clear();
            xom_act(niceness, severity, tension);
            for (const journal_note& note : journal_notes)
            {
                if (note.type != NOTE_XOM)
                    continue;
                std::string kind;
                for (char c : note.name)
                    if (c == '(' || c == ':')
                        break;
                    else if (c < '0' || c > '9')
                        kind += c;
                ++kinds[kind];
            }
        }
        stored_texts();
        return kinds;
    }
};
} // namespace

TEST_F(XomActsTest, TheGoodChainReachesEachOfItsActs)
{
    seed_random(3);
    const auto kinds = act_kinds(true, 60, 5, 300);
    EXPECT_GT(kinds.count("potion effect "), 0u);
    EXPECT_GT(kinds.count("-stop teleportation journey"), 0u);
    EXPECT_GT(kinds.count("vitrification"), 0u);
    // Every act was Xom's own: none of it amused him.
    EXPECT_EQ(0, yorel_state.is_god_acting());
}

TEST_F(XomActsTest, TheBadChainReachesEachOfItsActs)
{
    seed_random(4);
    last_descent = descent_call();
    // Banishment is the last link and most acts now happen before it: many
    // runs are needed to reach it.
    const auto kinds = act_kinds(false, 60, 5, 2000);
    EXPECT_GT(kinds.count("stat loss"), 0u);
    EXPECT_GT(kinds.count("-stop teleportation journey"), 0u);
    // The banishment took its note and went through to the Abyss.
    EXPECT_GT(kinds.count("banishment"), 0u);
    EXPECT_GT(last_descent.count, 0);
    EXPECT_EQ(DNGN_ENTER_ABYSS, last_descent.forced_feature);
}

// The stops of the teleportation journey noted, or 0 when none was.
static int journey_stops()
{
    for (const journal_note& note : journal_notes)
    {
        int stops = 0;
        if (std::sscanf(note.name.c_str(), "%d-stop", &stops) == 1)
        {
            EXPECT_EQ(5, note.second) << "the tension";
            EXPECT_EQ(100, note.first) << "the mood at the time";
            return stops;
        }
    }
    return 0;
}

TEST_F(XomActsTest, BadJourneysEndWithinTheirBound)
{
    // No monster threatens on this level, so only the bound ends a long
    // bad journey: never more than eleven stops.
    seed_random(5);
    int longest = 0;
    for (int i = 0; i < 600; ++i)
    {
        fresh_start();
        journal_notes.clear();
        xom_act(false, 60, 5);
        longest = std::max(longest, journey_stops());
    }
    EXPECT_GT(longest, 1);
    EXPECT_LE(longest, 11);
    stored_texts();
}

TEST_F(XomActsTest, AGoodJourneyEndsOnlyOnItsOneInTen)
{
    // A good journey goes on 3 times in 4, and always once it is long,
    // until its 1-in-10 end: about one in forty runs past the eleven stops
    // that bound a bad one.
    seed_random(7);
    int longest = 0;
    int journeys = 0;
    for (int i = 0; i < 500; ++i)
    {
        fresh_start();
        // Unseen, so the level never counts as mostly explored.
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.remembered_map(coord_def(x, y)) = remembered_cell();
        journal_notes.clear();
        yorel_state.enter_god_action(GOD_XOM, false);
        const bool done = xom_good_teleportation_journey(5);
        yorel_state.leave_god_action(GOD_XOM);
        const int stops = journey_stops();
        journeys += done && stops >= 1;
        longest = std::max(longest, stops);
    }
    EXPECT_EQ(500, journeys);
    EXPECT_GT(longest, 11);
    stored_texts();
}

TEST_F(XomActsTest, TheNastyStatLossNamesTheStatThatFell)
{
    // Bored: nasty, so the stat is drawn by the stat loss itself.
    seed_random(6);
    int checked = 0;
    // The other bad acts come first in many runs, so up to 3000 runs.
    for (int i = 0; i < 3000 && checked < 5; ++i)
    {
        const int checked_before = checked;
        fresh_start();
        you.gift_timeout = 0;
        journal_notes.clear();
        xom_act(false, 60, 5);
        for (const journal_note& note : journal_notes)
        {
            int loss = 0, current = 0, maximum = 0;
            char stat[4] = {};
            if (std::sscanf(note.name.c_str(), "stat loss: -%d %3s (%d/%d)", &loss, stat, &current,
                            &maximum)
                != 4)
            {
                continue;
            }
            const std::string name = stat;
            const int now = name == "Str"   ? you.stat_str
                            : name == "Int" ? you.stat_int
                                            : you.stat_dex;
            EXPECT_EQ(now, current) << note.name;
            EXPECT_EQ(15, maximum) << note.name;
            EXPECT_EQ(15 - loss, current) << note.name;
            ++checked;
        }
        // A bad act cures his boredom, and he tells the player where they
        // stand now (checked after the stat losses: another act may have
        // left the player dead, which ends the act early).
        const std::string said = stored_texts();
        if (checked > checked_before)
        {
            EXPECT_GT(you.gift_timeout, 0);
            EXPECT_NE(said.find("You are now " + describe_xom_favour(false)), std::string::npos)
                << said;
        }
    }
    EXPECT_EQ(5, checked);
    stored_texts();
}

TEST_F(XomActsTest, NothingToDoEndsWithNoAct)
{
    // Severity 1 and no tension: the only good links are spells, which do
    // not exist here yet; the choosers give up instead of hanging.
    fresh_start();
    for (int i = 0; i < 20; ++i)
        xom_act(true, 1, 0);
    // Dead already: nothing at all, with a word on the diagnostic channel.
    you.hp = 0;
    xom_act(true, 50, 5);
    EXPECT_NE(stored_texts().find("Player is already dead, skipping Xom act."), std::string::npos);
}

TEST_F(XomActsTest, AnotherGodCallsInAFavour)
{
    fresh_start();
    yorel_state.enter_god_action(GOD_LUGONU, true);
    xom_act(true, 10, 0);
    yorel_state.leave_god_action(GOD_LUGONU);
    EXPECT_NE(
        stored_texts().find("Lugonu asks Xom for help in punishing you, and Xom happily agrees."),
        std::string::npos);
}

TEST_F(XomActsTest, ExploredShareOfTheLevel)
{
    // Nothing seen on an open level: nothing explored; every cell seen:
    // all of it.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.remembered_map(coord_def(x, y)) = remembered_cell();
    EXPECT_EQ(0, level_explored_percent(true));
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.remembered_map(coord_def(x, y)).knowledge |= MAP_SEEN_FLAG;
    EXPECT_EQ(100, level_explored_percent(true));

    // Rock walled in on every side is never sampled.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            env.remembered_map(coord_def(x, y)) = remembered_cell();
            grd(coord_def(x, y)) = DNGN_ROCK_WALL;
        }
    EXPECT_EQ(100, level_explored_percent(false));
}
