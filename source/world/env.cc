#include "world/env.h"

#include "foundation/state.h"
#include "foundation/version.h"
#include "monsters/arena_events.h"
#include "monsters/monster_type.h"

REVISION("$Rev: 10470 $");

level_environment::level_environment()
    : mgrd(NON_MONSTER), igrd(NON_ITEM), cgrid(NO_CLOUD), grid_colours(0),
      level_monster_types(MONS_PROGRAM_BUG)
{
    // Every other member is built as its own record says: empty item and
    // monster slots, free cloud slots of kill category "other", traps of
    // no kind at (0, 0), zeroed shops, an empty marker set and property
    // table, and zero counters.
}

void reset_level()
{
    // Copied from one record built like `env` itself, so that a member added
    // to the record is reset without a change here.
    static const level_environment* const fresh = new level_environment;
    env = *fresh;
}

void count_turn_on_level()
{
    if (env.turns_on_level < TURNS_ON_LEVEL_MAX)
        ++env.turns_on_level;
}

coord_def random_inner_square()
{
    coord_def c;
    if (yorel_state.arena)
    {
        coord_def top_left, bottom_right;
        arena_view_bounds(top_left, bottom_right);
        c.x = random_range(top_left.x, bottom_right.x - 1);
        c.y = random_range(top_left.y, bottom_right.y - 1);
    }
    else
    {
        c.x = random_range(2, GXM - 3);
        c.y = random_range(2, GYM - 3);
    }
    return c;
}
