#include "magic/spells3.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "religion/religion.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

bool teleport_control_allowed(bool)
{
    return !((env.level_flags | get_branch_flags()) & BFLAG_NO_TELE_CONTROL);
}

void teleport_immediately(bool, bool)
{
    // Interim: see the header.
    for (int tries = 0; tries < 1000; ++tries)
    {
        const coord_def c = random_inner_square();
        if (grd(c) == DNGN_FLOOR && !monster_at(c) && c != you.pos())
        {
            you.move_to_pos(c);
            return;
        }
    }
}

bool inside_halo(const coord_def&)
{
    return false; // Interim: see the header.
}

int halo_radius()
{
    if (you.religion != GOD_SHINING_ONE || you.piety < piety_threshold(0)
        || you.penance[GOD_SHINING_ONE])
        return 0;
    return std::min(8, you.piety / 20);
}

void blink_randomly(bool, bool quiet)
{
    if (!quiet) // Interim: see the header.
        mpr("You blink.");
}

void toggle_delayed_teleport()
{
    // Interim: see the header.
    if (you.duration[DUR_TELEPORT])
        you.duration[DUR_TELEPORT] = 0;
    else
    {
        mpr("You feel strangely unstable.");
        you.duration[DUR_TELEPORT] = 3 + random2(3);
    }
}

// Stand-in until the controlled blink has its real body.
#include "foundation/interim_log.h"
#include <string>

int cast_controlled_blink(int power, bool, bool)
{
    // Interim: see the header.
    note_interim_call("cast_controlled_blink(" + std::to_string(power) + ")");
    blink_randomly(false, false);
    return 1;
}
