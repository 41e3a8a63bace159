/*
 * Judges whether nearby monsters matter to the player; the threat question simply asks the view
 * question, so both give the same answer.
 */
#include "game/interrupts.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "view/view.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

void interrupt_delays(bool)
{
    // Interim: see the header.
}

bool monsters_in_view_exist(bool, bool, bool)
{
    // Interim: see the header.
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive() && grid_distance(menv[i].pos(), you.pos()) <= 8
            && player_sees_cell(menv[i].pos()))
        {
            // One match settles it, so the scan stops here; a living monster at distance 8 counts,
            // one at 9 does not.
            return true;
        }
    return false;
}

bool monsters_threaten_player()
{
    return monsters_in_view_exist(true, true, false); // Interim: see the header.
}

bool monster_poses_no_threat(const monsters& mon, bool, bool)
{
    // Interim: see the header.
    return monster_is_peaceful(mon) || mons_type_flag(mon.type, MSF_INERT);
}
