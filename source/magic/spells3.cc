#include "magic/spells3.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

bool teleport_control_allowed(bool)
{
    return !((env.level_flags | get_branch_flags()) & BFLAG_NO_TELE_CONTROL);
}

void teleport_immediately(bool)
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
