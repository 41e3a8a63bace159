// Statistics per place: the six rules each record keeps (asserted in play,
// a damaged file when a record from a save breaks one), the sums, the
// lookups of a place's record and the list the dump and the save use.
#include "player/place_stats.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <climits>
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include "player/player.h"
#include "world/branch.h"

using testing::ExitedWithCode;
using testing::HasSubstr;

namespace
{

// A branch record of the Orcish Mines (4 levels deep), seen twice in all.
place_statistics mines_record()
{
    // A record that keeps all the rules: 30 + 12 turns make 42, 300 + 125 time units make 425, and
    // 2 levels fit into a depth of 4. The broken rules start from it, so it has to stay valid
    // itself, or their cases would fail for the wrong reason.
    place_statistics stats;
    stats.level_type = LEVEL_DUNGEON;
    stats.branch = BRANCH_ORCISH_MINES;
    stats.num_visits = 2;
    stats.levels_seen = 2;
    stats.turns_explore = 30;
    stats.turns_other = 12;
    stats.turns_total = 42;
    stats.elapsed_explore = 300.0;
    stats.elapsed_other = 125.0;
    stats.elapsed_total = 425.0;
    return stats;
}

struct broken_rule
{
    // A label for failure messages, never compared with anything.
    const char* rule;
    const char* assertion; // part of the failing expression
    // Applied to a new mines_record and meant to spoil one rule. If it spoiled an earlier one as
    // well, a different assertion would stop the program first and the expected text would be
    // missing.
    std::function<void(place_statistics&)> breaks;
};

// Shared by three tests: valid must return false, assert_valid must die with the quoted text, and
// set_place_statistics must end the game. A row added here is run through all three.
const broken_rule broken_rules[] = {
    {"unset place", "is_global()", [](place_statistics& s) { s.level_type = s.branch = -2; }},
    {"branch past the table", "is_global()", [](place_statistics& s) { s.branch = NUM_BRANCHES; }},
    {"level kind with a branch", "is_global()",
     [](place_statistics& s) { s.level_type = LEVEL_PANDEMONIUM; }},
    {"no such level kind", "is_global()",
     [](place_statistics& s)
     {
         // The branch becomes -1, as for a proper level kind, so the kind being out of range is
         // all that is left to refuse.
         s.level_type = NUM_LEVEL_AREA_TYPES;
         s.branch = -1;
     }},
    {"visits without levels", "num_visits == 0", [](place_statistics& s) { s.levels_seen = 0; }},
    {"levels without visits", "num_visits == 0", [](place_statistics& s) { s.num_visits = 0; }},
    {"labyrinth seen less than visited", "num_visits == levels_seen",
     [](place_statistics& s)
     {
         // The record keeps its 2 levels seen, so 3 visits are one too many. The Abyss row below
         // errs the other way, with 3 levels for 2 visits, and so the rule has to be an equality
         // and not a bound.
         s.level_type = LEVEL_LABYRINTH;
         s.branch = -1;
         s.num_visits = 3;
     }},
    {"abyss seen more than visited", "num_visits == levels_seen",
     [](place_statistics& s)
     {
         s.level_type = LEVEL_ABYSS;
         s.branch = -1;
         s.levels_seen = 3;
     }},
    {"more levels than the branch has", "levels_seen <= branches[branch].depth",
     [](place_statistics& s) { s.levels_seen = 5; }},
    {"turns that do not add up", "turns_total ==", [](place_statistics& s) { s.turns_travel = 1; }},
    {"time that does not add up",
     "elapsed_total ==", [](place_statistics& s) { s.elapsed_resting = 0.5; }},
    // Sums of whole time units are exact; anything else is caught exactly.
    {"time off by a rounding", "elapsed_total ==",
     [](place_statistics& s)
     {
         // In binary doubles 0.1 + 0.2 comes out slightly above 0.3, so the exact comparison
         // refuses the record. A comparison with a tolerance would let this case through.
         s.elapsed_explore = 0.1;
         s.elapsed_other = 0.2;
         s.elapsed_total = 0.3;
     }},
    {"time that is not a number",
     "elapsed_total ==", [](place_statistics& s) { s.elapsed_total = std::nan(""); }},
};

TEST(PlaceStatistics, TheRulesHold)
{
    // A newly built record has no place yet and is not valid. A place has to be set, here by
    // set_global, before assert_valid may be called.
    place_statistics fresh;
    EXPECT_FALSE(fresh.is_global());
    EXPECT_FALSE(fresh.valid());
    fresh.set_global();
    EXPECT_TRUE(fresh.is_global());
    EXPECT_TRUE(fresh.valid());
    fresh.assert_valid();

    place_statistics mines = mines_record();
    EXPECT_TRUE(mines.valid());
    mines.assert_valid();
    // The depth is an inclusive bound: 4 levels seen in a branch of 4 pass, while the broken rule
    // with 5 does not.
    mines.num_visits = mines.levels_seen = 4; // the whole branch
    EXPECT_TRUE(mines.valid());

    place_statistics abyss;
    abyss.level_type = LEVEL_ABYSS;
    abyss.branch = -1;
    abyss.num_visits = abyss.levels_seen = 3;
    EXPECT_TRUE(abyss.valid());
    // The Dungeon has 27 levels; a portal vault kind has no bound.
    place_statistics vaults;
    // One visit with 60 levels seen is accepted, so portal vaults are held neither to the equality
    // of visits and levels that binds the Abyss nor to a branch depth.
    vaults.level_type = LEVEL_PORTAL_VAULT;
    vaults.branch = -1;
    vaults.num_visits = 1;
    vaults.levels_seen = 60;
    EXPECT_TRUE(vaults.valid());

    for (const broken_rule& rule : broken_rules)
    {
        // Built anew for each rule, so that one rule's damage does not carry over into the next.
        place_statistics stats = mines_record();
        rule.breaks(stats);
        // The row whose total is not a number is caught as well, because such a value compares
        // unequal to everything and an equality test cannot pass with it.
        EXPECT_FALSE(stats.valid()) << rule.rule;
    }

    // Turn counts from a damaged save whose sum leaves the int range are
    // summed without overflow and refused.
    place_statistics huge = mines_record();
    huge.turns_explore = INT_MAX;
    huge.turns_travel = INT_MAX;
    huge.turns_total = -2;
    EXPECT_FALSE(huge.valid());
}

TEST(PlaceStatisticsDeathTest, EachRuleBrokenFailsItsAssertion)
{
    for (const broken_rule& rule : broken_rules)
    {
        place_statistics stats = mines_record();
        rule.breaks(stats);
        // The statement runs in a child process, so stopping there leaves this loop running. The
        // text is looked up in the child's error output, so rewording an assertion or renaming a
        // field it uses means changing the table too.
        EXPECT_DEATH(stats.assert_valid(), HasSubstr(rule.assertion)) << rule.rule;
    }
}

TEST(PlaceStatistics, AddingKeepsThePlace)
{
    place_statistics total = mines_record();
    place_statistics turn;
    // The added record is global on purpose. The sum has to keep the Mines as its place, neither
    // taking over nor comparing the place of what is added.
    turn.set_global();
    turn.num_visits = 1;
    turn.levels_seen = 1;
    turn.exp_gained = 7;
    turn.skill_exp_gained = 3;
    turn.mon_kills[KC_FRIENDLY] = 2;
    // The part and its total grow together. Raising one alone would leave a sum that breaks the
    // rule on turns, and likewise for time in the next line.
    turn.turns_total = turn.turns_resting = 1;
    turn.elapsed_total = turn.elapsed_resting = 10.0;
    total += turn;
    // Added twice to show accumulation: visits go 2 + 1 + 1 = 4, turns 42 + 2 = 44 and time 425 +
    // 20 = 445. Levels seen reach 4, exactly the depth of the Mines, so the result is still valid.
    total += turn;

    EXPECT_EQ(LEVEL_DUNGEON, total.level_type);
    EXPECT_EQ(BRANCH_ORCISH_MINES, total.branch);
    EXPECT_EQ(4, total.num_visits);
    EXPECT_EQ(4, total.levels_seen);
    EXPECT_EQ(14, total.exp_gained);
    EXPECT_EQ(6, total.skill_exp_gained);
    EXPECT_EQ(0, total.mon_kills[KC_YOU]);
    EXPECT_EQ(4, total.mon_kills[KC_FRIENDLY]);
    EXPECT_EQ(44, total.turns_total);
    EXPECT_EQ(2, total.turns_resting);
    // An exact comparison of doubles works here because whole time units of this size have no
    // rounding error.
    EXPECT_EQ(445.0, total.elapsed_total);
    EXPECT_EQ(20.0, total.elapsed_resting);
    EXPECT_TRUE(total.valid());
}

// A new game's record for each lookup and list, put back afterwards.
class PlayerPlaceStatistics : public testing::Test
{
protected:
    void SetUp() override
    {
        // Copies the whole player before the reset. In the other order the copy would hold the new
        // game's record and TearDown could not bring the old one back.
        saved = std::make_unique<player>(you);
        reset_player_record(you);
    }
    void TearDown() override { you = *saved; }
    std::unique_ptr<player> saved;
};

TEST_F(PlayerPlaceStatistics, RecordOfAPlace)
{
    // Addresses are compared, so the lookup must return the player's own record and not a copy;
    // changes made through it reach the player.
    EXPECT_EQ(&you.branch_statistics[3], &player_place_statistics(3, LEVEL_DUNGEON));
    // A level kind ignores the branch.
    EXPECT_EQ(&you.level_type_statistics[1], &player_place_statistics(5, LEVEL_ABYSS));
    EXPECT_EQ(LEVEL_ABYSS, player_place_statistics(5, LEVEL_ABYSS).level_type);
    // Level kinds are stored one place below their number: the Abyss in entry 1, Pandemonium in
    // entry 2 and portal vaults in entry 3. The ordinary dungeon has no entry there, as its
    // records are kept by branch.
    EXPECT_EQ(&you.level_type_statistics[3], &level_kind_statistics(LEVEL_PORTAL_VAULT));
    EXPECT_EQ(LEVEL_PORTAL_VAULT, level_kind_statistics(LEVEL_PORTAL_VAULT).level_type);

    you.level_type = LEVEL_DUNGEON;
    you.branch = BRANCH_LAIR;
    EXPECT_EQ(&you.branch_statistics[BRANCH_LAIR], &current_place_statistics());
    // The branch is still the Lair, yet the level kind decides, so a branch left over from before
    // does no harm outside the dungeon.
    you.level_type = LEVEL_PANDEMONIUM;
    EXPECT_EQ(&you.level_type_statistics[2], &current_place_statistics());
}

TEST_F(PlayerPlaceStatistics, ListsOfRecords)
{
    // The first argument keeps only places with visits and the second leaves out the level kinds.
    // In a new game nothing has been visited, so both lists are empty.
    EXPECT_TRUE(place_statistics_list(true, false).empty());
    EXPECT_TRUE(place_statistics_list(true, true).empty());

    const std::vector<place_statistics> all = place_statistics_list(false, false);
    // An assertion that ends the test, because the loops below index into the list. The 24 entries
    // are 20 branches followed by 4 level kinds.
    ASSERT_EQ(24u, all.size());
    for (int i = 0; i < NUM_BRANCHES; ++i)
    {
        EXPECT_EQ(LEVEL_DUNGEON, all[i].level_type);
        EXPECT_EQ(i, all[i].branch);
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(k + 1, all[NUM_BRANCHES + k].level_type);
    EXPECT_EQ(20u, place_statistics_list(false, true).size());

    // Only the visits are set, which is all the selection looks at. The visits are entered out of
    // order to show that the list follows the order of the records, branches first and level kinds
    // after them.
    you.branch_statistics[BRANCH_LAIR].num_visits = 1;
    you.branch_statistics[BRANCH_MAIN_DUNGEON].num_visits = 3;
    you.level_type_statistics[1].num_visits = 2;
    const std::vector<place_statistics> visited = place_statistics_list(true, false);
    ASSERT_EQ(3u, visited.size());
    EXPECT_EQ(BRANCH_MAIN_DUNGEON, visited[0].branch);
    EXPECT_EQ(BRANCH_LAIR, visited[1].branch);
    EXPECT_EQ(LEVEL_ABYSS, visited[2].level_type);
    EXPECT_EQ(2u, place_statistics_list(true, true).size());
}

TEST_F(PlayerPlaceStatistics, RecordsFromASaveGoToTheirPlaces)
{
    // The record's own place decides where it goes: global totals, a level kind's entry or a
    // branch's. The file name plays no part unless the record is damaged.
    place_statistics global;
    global.set_global();
    global.num_visits = global.levels_seen = 9;
    set_place_statistics(global, "Bob.sav");
    EXPECT_EQ(9, you.global_statistics.num_visits);

    place_statistics abyss;
    abyss.level_type = LEVEL_ABYSS;
    abyss.branch = -1;
    abyss.num_visits = abyss.levels_seen = 2;
    set_place_statistics(abyss, "Bob.sav");
    EXPECT_EQ(2, you.level_type_statistics[1].num_visits);

    set_place_statistics(mines_record(), "Bob.sav");
    EXPECT_EQ(42, you.branch_statistics[BRANCH_ORCISH_MINES].turns_total);
}

TEST_F(PlayerPlaceStatistics, DamagedRecordFromASaveEndsTheGameNamingTheFile)
{
    for (const broken_rule& rule : broken_rules)
    {
        place_statistics stats = mines_record();
        rule.breaks(stats);
        // In play a broken rule fails an assertion, but a record from a save ends the program with
        // exit code 255 and a message naming the file. The exit happens in a child process, so the
        // player record in this test is not touched.
        EXPECT_EXIT(set_place_statistics(stats, "saves/Bob.sav"), ExitedWithCode(255),
                    HasSubstr("Damaged file: saves/Bob.sav"))
            << rule.rule;
    }
}

TEST(PlaceStatisticsDeathTest, LookupsCheckThePlace)
{
    EXPECT_DEATH(player_place_statistics(0, 7), HasSubstr("level_type"));
    EXPECT_DEATH(player_place_statistics(0, -1), HasSubstr("level_type"));
    // The kind is valid here, so the check passes on to the branch, and the array's own bounds
    // check stops an index one past the last branch.
    EXPECT_DEATH(player_place_statistics(NUM_BRANCHES, LEVEL_DUNGEON), HasSubstr("index < SIZE"));
}

} // namespace
