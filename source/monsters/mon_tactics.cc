/*
 * Joins the friendliness test with a direct look at the attitude for good neutrals.
 */
#include "monsters/mon_tactics.h"

#include "foundation/version.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"

REVISION("$Rev: 10492 $");

bool monster_is_peaceful(const monsters& mon)
{
    return monster_is_friendly(mon) || mon.attitude == ATT_GOOD_NEUTRAL;
}
