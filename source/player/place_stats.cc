#include "player/place_stats.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "world/branch.h"

REVISION("$Rev: 10470 $");

void place_statistics::set_global()
{
    level_type = -1;
    branch = -1;
}

bool place_statistics::is_global() const
{
    return level_type == -1 && branch == -1;
}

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
    // Interim: the bound of levels_seen by the branch's depth waits for the
    // depths of the branch table.
    ASSERT(turns_total
           == (turns_explore + turns_travel + turns_interlevel + turns_resting + turns_other));
    // Every time added is a whole number of time units, so the sums are
    // exact and compared exactly.
    ASSERT(elapsed_total
           == (elapsed_explore + elapsed_travel + elapsed_interlevel + elapsed_resting
               + elapsed_other));
}
