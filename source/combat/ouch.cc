#include "combat/ouch.h"

#include <algorithm>

#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

damage_player_record damage_record;

void damage_player(int damage, int death_source, death_cause_type death_type,
                   const std::string& aux, bool see_source)
{
    // Interim: see the header.
    ++damage_record.calls;
    damage_record.damage = damage;
    damage_record.source = death_source;
    damage_record.method = death_type;
    damage_record.aux = aux;
    damage_record.see_source = see_source;

    if (damage == INSTANT_DEATH)
        you.hp = 0;
    else if (damage > 0)
        you.hp = std::max(0, you.hp - damage);

    if (you.hp <= 0 && !damage_record.died)
    {
        damage_record.died = true;
        damage_record.death_method = death_type;
        damage_record.death_aux = aux;
    }
}

bool drain_experience(bool)
{
    return false; // Interim: see the header.
}
