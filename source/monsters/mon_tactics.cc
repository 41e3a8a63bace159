#include "monsters/mon_tactics.h"

#include "combat/beam.h"
#include "combat/melee.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10492 $");

bool monster_should_fire_beam(const beam& tracer)
{
    if (!monster_index_invalid(tracer.firer_index))
    {
        const monsters& firer = menv[tracer.firer_index];
        if (firer.alive() && monster_is_friendly(firer) && tracer.target == you.pos())
            return false;
    }
    if (tracer.foe_tally.count == 0)
        return false;
    // Nobody fires into or out of a sanctuary.
    if (cell_in_sanctuary(you.pos()) || cell_in_sanctuary(tracer.source))
        return false;
    if (tracer.friend_tally.count == 0)
        return true;
    const int foe_power = tracer.foe_tally.power;
    const int total = foe_power + tracer.friend_tally.power;
    return foe_power >= divide_round_up(total * tracer.foe_percent_needed, 100);
}

// The player's stab category against a monster worth judging: one that shows
// what state it is in and is not on the player's side; -1 for any other.
static int judged_stab_category(const monsters& mon)
{
    if (!monster_shows_awareness(mon) || monster_is_friendly(mon))
        return -1;
    return stab_category(&you, mon);
}

bool monster_stab_helpless(const monsters& mon)
{
    const int category = judged_stab_category(mon);
    return category == STAB_PARALYSED || category == STAB_ASLEEP;
}

bool monster_stab_distracted(const monsters& mon)
{
    const int category = judged_stab_category(mon);
    return category > STAB_NONE && category < STAB_PARALYSED;
}

bool monster_is_peaceful(const monsters& mon)
{
    return monster_is_friendly(mon) || mon.attitude == ATT_GOOD_NEUTRAL;
}
