#include "combat/ouch.h"

#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

void damage_player(int damage, int, death_cause_type, const std::string&, bool)
{
    // Interim: see the header.
    if (damage == INSTANT_DEATH)
        you.hp = 0;
    else if (damage > 0)
        you.hp = std::max(0, you.hp - damage);
}
