#include "monsters/monster.h"

#include "monsters/monsters.h"
#include "monsters/species.h"

bool invalid_monster(const monsters* mon)
{
    // Interim: see the header.
    return mon == nullptr;
}

int mons_intel(const monsters& mon)
{
    const monster_species_def* row = species_row(mon.type);
    return row ? row->intelligence : MIND_NONE;
}

bool monster_is_peaceful(const monsters& mon)
{
    return mon.attitude == ATT_FRIENDLY || mon.attitude == ATT_GOOD_NEUTRAL;
}

bool monster_is_native_to_branch(const monsters&, int)
{
    return false; // Interim: see the header.
}
