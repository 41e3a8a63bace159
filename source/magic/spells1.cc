#include "magic/spells1.h"

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "view/map_knowledge.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

void end_icy_shield()
{
    you.duration[DUR_CONDENSATION_SHIELD] = 0;
    mpr("Your icy shield evaporates.", MSGCH_DURATION);
    you.redraw_armour_class = true;
}

bool reduce_stat(int stat, int amount, bool, const char* cause, bool see_source)
{
    // Interim: see the header.
    if (stat == STAT_ANY)
        stat = random2(NUM_STATS);
    if (amount <= 0)
    {
        static const char* const words[] = {"weakened", "dopey", "clumsy"};
        mpr_printf("You feel %s for a moment.", words[stat]);
        return false;
    }
    player_modify_stat(stat, -amount, false, cause, see_source);
    return true;
}

bool shapeshifter_name_suffix(int stat, int amount, const monsters& mon, bool force)
{
    // Interim: see the header.
    const std::string cause = monster_name(mon, DESC_NOCAP_A);
    return reduce_stat(stat, amount, force, cause.c_str(), player_can_perceive_monster(mon));
}

void end_sanctuary(bool)
{
    env.sanctuary_time = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.remembered_map[x][y].flags &= ~(MAP_SANCTUARY_1 | MAP_SANCTUARY_2);
    env.sanctuary_pos = coord_def(-1, -1);
}
