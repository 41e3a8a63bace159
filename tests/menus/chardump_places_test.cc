// The dump's tables by place: the visits sentences, the kills table (rows
// only for places with kills) and the turns table, with N/A for a share of
// nothing.
#include "menus/chardump_places.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/chardump.h"
#include "player/place_stats.h"
#include "player/player.h"
#include "chronicle/score_entry.h"
#include "world/branch.h"

namespace
{
// Fills the statistics of single places by hand and compares the visits sentences and the kills
// and turns tables made from them. `kills` and `turns` add to a place and to the whole game at
// once, so the Total row and the shares of each place agree. `visit` touches just the record it is
// given, so a test that needs game-wide levels sets them on `you.global_statistics` itself. The
// tables divide by these numbers, and the tests pin down what appears when a divisor is zero.
class DumpPlacesTest : public testing::Test
{
protected:
    void SetUp() override { reset_player(); }
    void TearDown() override { reset_player(); }

    // A place entered `visits` times with `seen` levels seen.
    static place_statistics& visit(place_statistics& stats, int visits, int seen)
    {
        // Sets the numbers instead of adding, unlike `kills` and `turns`, so a second call
        // replaces the first.
        stats.num_visits = visits;
        stats.levels_seen = seen;
        return stats;
    }
    // Returns the player's own record, so changes through the reference are what the dump reads.
    static place_statistics& branch(int b) { return player_place_statistics(b, LEVEL_DUNGEON); }

    // Kills by the player, allies and others, and experience, in a place
    // and in the whole game.
    static void kills(place_statistics& stats, int by_you, int by_friends, int others, int exp,
                      int skill_exp)
    {
        // The order must match the kill categories that index `mon_kills`. The amounts are added
        // to both records, so passing the global record as the place would count them twice.
        const int counts[] = {by_you, by_friends, others};
        for (int i = 0; i < KC_NCATEGORIES; ++i)
        {
            stats.mon_kills[i] += counts[i];
            you.global_statistics.mon_kills[i] += counts[i];
        }
        stats.exp_gained += exp;
        stats.skill_exp_gained += skill_exp;
        you.global_statistics.exp_gained += exp;
        you.global_statistics.skill_exp_gained += skill_exp;
    }

    static void turns(place_statistics& stats, int explore, int interlevel, int resting, int other)
    {
        for (place_statistics* s : {&stats, &you.global_statistics})
        {
            s->turns_explore += explore;
            s->turns_interlevel += interlevel;
            s->turns_resting += resting;
            s->turns_other += other;
            // The total is the sum of the four parts, so the shares in a row always have a
            // consistent base.
            s->turns_total += explore + interlevel + resting + other;
        }
    }

    static std::string section(void (*fn)(dump_params&), const score_entry* se = nullptr)
    {
        std::string text;
        dump_params par{text, "", false, false, se};
        fn(par);
        return text;
    }
};
} // namespace

TEST_F(DumpPlacesTest, VisitsSentencesInBothTenses)
{
    // Two visits to one branch still read "1 branch": the sentence counts branches entered, not
    // entries.
    visit(branch(BRANCH_MAIN_DUNGEON), 2, 3);
    EXPECT_EQ("You have visited 1 branch of the dungeon, and seen 3 of its levels.\n\n",
              section(dump_visits));

    // The levels seen are summed over the branches, 3 + 1 = 4. The Abyss and the other special
    // places aren't part of that sum and get sentences of their own, with the singular for one
    // visit.
    visit(branch(BRANCH_ORCISH_MINES), 1, 1);
    visit(level_kind_statistics(LEVEL_ABYSS), 1, 1);
    visit(level_kind_statistics(LEVEL_PANDEMONIUM), 2, 5);
    visit(level_kind_statistics(LEVEL_LABYRINTH), 3, 3);
    visit(level_kind_statistics(LEVEL_PORTAL_VAULT), 1, 1);
    const score_entry se;
    EXPECT_EQ("You visited 2 branches of the dungeon, and saw 4 of its levels.\n"
              "You visited Pandemonium 2 times, and saw 5 of its levels.\n"
              "You visited the Abyss 1 time.\n"
              "You visited 3 Labyrinths.\n"
              "You visited 1 portal chamber (including bazaars).\n"
              "\n",
              section(dump_visits, &se));
}

TEST_F(DumpPlacesTest, AGameWithoutKillsHasNoKillsTableButItsTurns)
{
    visit(branch(BRANCH_MAIN_DUNGEON), 1, 2);
    visit(you.global_statistics, 1, 2);
    // 40 turns in all, none of them between levels. Resting takes 20 of 40, so D is 50.0, and F is
    // 40 turns over 2 levels seen, 20.0. The Dungeon is the only place, so its row equals the
    // Total.
    turns(branch(BRANCH_MAIN_DUNGEON), 10, 0, 20, 10);
    // Without a kill the legend and heading are left out as well, not just the rows.
    EXPECT_EQ("", section(dump_kills_by_place));

    const std::string text = section(dump_turns_by_place);
    const std::string rule =
        std::string(15, ' ') + "+-------+-------+-------+-------+-------+----------------------\n";
    EXPECT_EQ(0u, text.find("Table legend:\n A = Turns spent in this place"));
    EXPECT_NE(std::string::npos,
              text.find("you've seen.\n\n" + std::string(15, ' ')
                        + "    A       B       C       D       E               F\n" + rule));
    // The rule before and after the rows is part of the searched text, so an extra row would make
    // the search fail.
    EXPECT_NE(std::string::npos,
              text.find(rule
                        + "         Total | 100.0 | 100.0 |   0.0 |  50.0 |  25.0 |          20.0\n"
                          "       Dungeon | 100.0 | 100.0 |   0.0 |  50.0 |  25.0 |          20.0\n"
                        + rule + "\n"))
        << text;
}

TEST_F(DumpPlacesTest, KillsRowsWithNotANumberWhereNothingWasCounted)
{
    // No ally ever killed anything: column C reads N/A in every row. The
    // Orcish Mines saw no kill: no row there, though it was visited.
    visit(branch(BRANCH_MAIN_DUNGEON), 1, 2);
    visit(branch(BRANCH_ORCISH_MINES), 1, 1);
    visit(level_kind_statistics(LEVEL_ABYSS), 1, 1);
    visit(you.global_statistics, 3, 4);
    // With the Abyss there are 5 kills in all. The Dungeon has 4 of them (80.0), 3 of the player's
    // own 4 (75.0), the only one by others (100.0), 30 of 40 experience (75.0) and 60 of 100 skill
    // experience (60.0). The last column is skill experience per level seen: 60 / 2 = 30.0, and
    // for the Total 100 / 4 = 25.0.
    kills(branch(BRANCH_MAIN_DUNGEON), 3, 0, 1, 30, 60);
    kills(level_kind_statistics(LEVEL_ABYSS), 1, 0, 0, 10, 40);

    const std::string text = section(dump_kills_by_place);
    EXPECT_EQ(0u, text.find("Table legend:\n A = Kills in this place as a percentage of kills in "
                            "the entire game.\n"))
        << text;
    const std::string rule =
        std::string(15, ' ') + "+-------+-------+-------+-------+-------+-------+--------------\n";
    EXPECT_NE(
        std::string::npos,
        text.find(
            rule
            + "         Total | 100.0 | 100.0 |   N/A | 100.0 | 100.0 | 100.0 |          25.0\n"
              "       Dungeon |  80.0 |  75.0 |   N/A | 100.0 |  75.0 |  60.0 |          30.0\n"
              "         Abyss |  20.0 |  25.0 |   N/A |   0.0 |  25.0 |  40.0 |          40.0\n"
            + rule + "\n"))
        << text;
    EXPECT_EQ(std::string::npos, text.find("Orcish Mines"));
}

TEST_F(DumpPlacesTest, TurnsOfInterLevelTravelOnlyLeaveNothingToShare)
{
    place_statistics& hall = visit(branch(BRANCH_HALL_OF_BLADES), 1, 1);
    // All 5 turns are travel between levels, so C is 100.0. Shares of the other turns would divide
    // zero by zero and read N/A, while the last column divides 0 by the one level seen and stays
    // 0.0.
    turns(hall, 0, 5, 0, 0);
    // An empty label makes the row use the place's own name. "Hall of Blades" has 14 characters,
    // exactly the width of the label column, so no blank comes before it.
    EXPECT_EQ("Hall of Blades | 100.0 |   N/A | 100.0 |   N/A |   N/A |           0.0\n",
              turns_by_place_row("", hall));
    // A label longer than the column widens its row.
    EXPECT_EQ(0u, turns_by_place_row("A place of long name", hall).find("A place of long name | "));
}
