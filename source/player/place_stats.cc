/*
 * Checks, adds up and finds the tallies of visits, levels, experience, kills, turns and time kept
 * for each dungeon branch, each other kind of level and the game as a whole. A record's level_type
 * and branch together say which of these it belongs to, and they also choose its slot in the
 * player record. Records read from a file pass through valid before being stored, while the
 * running game updates the slots through references and can check them with assert_valid.
 */
#include "player/place_stats.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/branch.h"

REVISION("$Rev: 10470 $");

// Both fields must be -1 to mean the whole game. A branch of -1 alone is normal for a place
// outside the dungeon, such as the Abyss.
void place_statistics::set_global()
{
    level_type = -1;
    branch = -1;
}

bool place_statistics::is_global() const { return level_type == -1 && branch == -1; }

// The same rules as assert_valid, answered instead of asserted, for records
// that come from outside the running game.
bool place_statistics::valid() const
{
    // Settled before anything else because the depth test below uses branch as an index into
    // branches.
    const bool place_ok =
        is_global()
        || (level_type == LEVEL_DUNGEON && branch >= BRANCH_MAIN_DUNGEON && branch < NUM_BRANCHES)
        || (level_type > LEVEL_DUNGEON && level_type < NUM_LEVEL_AREA_TYPES && branch == -1);
    if (!place_ok)
        return false;
    // Visits and levels seen are zero together or positive together, so 3 visits with 0 levels is
    // refused, as is any negative number.
    if (!((num_visits == 0 && levels_seen == 0) || (num_visits > 0 && levels_seen > 0)))
        return false;
    if ((level_type == LEVEL_LABYRINTH || level_type == LEVEL_ABYSS) && num_visits != levels_seen)
        return false;
    // A branch whose depth is not positive sets no limit. With a depth of 5, a record of 6 levels
    // seen is refused.
    if (level_type == LEVEL_DUNGEON && branches[branch].depth > 0
        && levels_seen > branches[branch].depth)
        return false;
    // Summed wide: a record from a file may hold any values, and their sum
    // must not overflow.
    const long long turn_sum = static_cast<long long>(turns_explore) + turns_travel
                               + turns_interlevel + turns_resting + turns_other;
    if (turns_total != turn_sum)
        return false;
    return elapsed_total
           == (elapsed_explore + elapsed_travel + elapsed_interlevel + elapsed_resting
               + elapsed_other);
}

// Applies the rules of valid one by one, so a failure points at the rule that broke. A rule
// changed in one of the two must be changed in the other.
void place_statistics::assert_valid() const
{
    ASSERT(
        is_global()
        || (level_type == LEVEL_DUNGEON && branch >= BRANCH_MAIN_DUNGEON && branch < NUM_BRANCHES)
        || (level_type > LEVEL_DUNGEON && level_type < NUM_LEVEL_AREA_TYPES && branch == -1));
    ASSERT((num_visits == 0 && levels_seen == 0) || (num_visits > 0 && levels_seen > 0));
    // A labyrinth or the Abyss is a new level on every visit.
    if (level_type == LEVEL_LABYRINTH || level_type == LEVEL_ABYSS)
        ASSERT(num_visits == levels_seen);
    if (level_type == LEVEL_DUNGEON && branches[branch].depth > 0)
        ASSERT(levels_seen <= branches[branch].depth);
    ASSERT(turns_total
           == (turns_explore + turns_travel + turns_interlevel + turns_resting + turns_other));
    // Every time added is a whole number of time units, so the sums are
    // exact and compared exactly; a NaN fails too.
    ASSERT(elapsed_total
           == (elapsed_explore + elapsed_travel + elapsed_interlevel + elapsed_resting
               + elapsed_other));
}

// Totals and their parts are added alike, so a sum of records whose turns balance still balances:
// 10 = 4 + 6 plus 5 = 0 + 5 gives 15 = 4 + 11. The place fields are left alone, so the result
// keeps the left side's place.
place_statistics& place_statistics::operator+=(const place_statistics& other)
{
    num_visits += other.num_visits;
    levels_seen += other.levels_seen;
    exp_gained += other.exp_gained;
    skill_exp_gained += other.skill_exp_gained;
    for (int k = 0; k < KC_NCATEGORIES; ++k)
        mon_kills[k] += other.mon_kills[k];
    turns_total += other.turns_total;
    turns_explore += other.turns_explore;
    turns_travel += other.turns_travel;
    turns_interlevel += other.turns_interlevel;
    turns_resting += other.turns_resting;
    turns_other += other.turns_other;
    elapsed_total += other.elapsed_total;
    elapsed_explore += other.elapsed_explore;
    elapsed_travel += other.elapsed_travel;
    elapsed_interlevel += other.elapsed_interlevel;
    elapsed_resting += other.elapsed_resting;
    elapsed_other += other.elapsed_other;
    return *this;
}

// Gives the player's own record, not a copy, so writing through the reference changes it. The
// branch matters only in the dungeon, where the caller must pass one in range.
place_statistics& player_place_statistics(int branch, int level_type)
{
    if (level_type == LEVEL_DUNGEON)
        return you.branch_statistics[branch];
    ASSERT(level_type > LEVEL_DUNGEON && level_type < NUM_LEVEL_AREA_TYPES);
    // The dungeon has no slot in this array, so the kinds after it are stored one place down.
    return you.level_type_statistics[level_type - 1];
}

place_statistics& level_kind_statistics(int level_type)
{
    // NUM_BRANCHES only fills the unused argument and is no index, so the kind passed must not be
    // LEVEL_DUNGEON.
    return player_place_statistics(NUM_BRANCHES, level_type);
}

// The reference belongs to the place the player is in at the call; after a move to another branch
// or kind of level it must be fetched again.
place_statistics& current_place_statistics()
{
    return player_place_statistics(you.branch, you.level_type);
}

void set_place_statistics(const place_statistics& stats, const std::string& filename)
{
    // The record comes from a file: a broken rule means the file is damaged,
    // not that the game is wrong.
    if (!stats.valid())
        end_program(EXIT_SAVE_ERROR, false, "Damaged file: %s", filename.c_str());

    // The global record has to be picked out first: its level_type of -1 is not the dungeon
    // either, and would give index -2 in the next case.
    if (stats.is_global())
        you.global_statistics = stats;
    else if (stats.level_type != LEVEL_DUNGEON)
        you.level_type_statistics[stats.level_type - 1] = stats;
    else
        you.branch_statistics[stats.branch] = stats;
}

// Returns copies, the branches first and then the other kinds of level, each in stored order. The
// global record is left out, so adding up the list counts nothing twice.
std::vector<place_statistics> place_statistics_list(bool visited_only, bool dungeon_only)
{
    std::vector<place_statistics> list;
    for (const place_statistics& stats : you.branch_statistics)
        if (!visited_only || stats.num_visits != 0)
            list.push_back(stats);
    if (!dungeon_only)
        for (const place_statistics& stats : you.level_type_statistics)
            if (!visited_only || stats.num_visits != 0)
                list.push_back(stats);
    return list;
}
