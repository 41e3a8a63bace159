/*
 * Decides whether a monster wants to submerge where it stands. The urgent reasons, a feared cloud
 * or bad wounds, are tried before the lurker test, so they count for monsters that are not lurkers
 * too.
 */
#include "monster_rules/mon-behv.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/mon_move_checks.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "world/cloud.h"
#include "world/env.h"

REVISION("$Rev: 10517 $");

bool monster_wants_to_submerge(const monsters& mon)
{
    const int cloud = cgrid(mon.pos());
    int cloud_kind = 0;
    if (cloud != NO_CLOUD && monster_avoids_cloud(mon, cloud, cloud_kind, false))
        return true;
    // Strict and without division: of 30 hit points, 9 qualify for the coin flip and 10 do not.
    if (mon.hp * 3 < mon.max_hp && coinflip())
        return true;
    const int habitat = monster_habitat_kind(mon);
    const bool lurker = mon.type == MONS_TRAPDOOR_SPIDER || mon.type == MONS_AIR_ELEMENTAL
                        || habitat == HABITAT_WATER || habitat == HABITAT_LAVA;
    if (!lurker)
        return false;
    const actor* foe = monster_foe(mon);
    return !foe || grid_distance(foe->pos(), mon.pos()) > 1;
}
