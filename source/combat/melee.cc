#include "combat/melee.h"

#include "foundation/version.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/actor.h"

REVISION("$Rev: 10430 $");

int stab_category(const actor* attacker, const actor& defender)
{
    // Scenery and statues cannot fight back, so there is nothing to stab.
    if (defender.has_top_species_flag())
        return STAB_NONE;
    if (attacker && !attacker->can_see(&defender))
        return STAB_NONE;

    const monsters* mon =
        defender.atype() == ACT_MONSTER ? static_cast<const monsters*>(&defender) : nullptr;
    int category = STAB_NONE;
    if (attacker && attacker->atype() == ACT_PLAYER && mon && mon->foe != MHITYOU
        && !monster_is_erratic(*mon))
    {
        category = STAB_DISTRACTED;
    }
    if (mon && monster_is_confused(*mon))
        category = STAB_CONFUSED;
    if (mon && monster_is_fleeing(*mon))
        category = STAB_FLEEING;
    if (attacker && !attacker->visible_to(&defender))
        category = STAB_INVISIBLE;
    if (mon && monster_is_netted(*mon))
        category = STAB_HELD_IN_NET;
    if (mon && monster_is_petrifying(*mon))
        category = STAB_PETRIFYING;
    if (mon && monster_is_petrified(*mon))
        category = STAB_PETRIFIED;
    if (defender.paralysed())
        category = STAB_PARALYSED;
    if (defender.asleep())
        category = STAB_ASLEEP;
    return category;
}
