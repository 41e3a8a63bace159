#include "monsters/monster.h"

#include "foundation/stuff.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"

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

void monster_square_effects(monsters&)
{
    // Interim: see the header.
}

void teleport_monster(monsters& mon)
{
    // Interim: see the header.
    for (int tries = 0; tries < 1000; ++tries)
    {
        const coord_def c = random_inner_square();
        if (grd(c) == DNGN_FLOOR && !monster_at(c) && c != you.pos())
        {
            const int index = mgrd(mon.pos());
            mgrd(mon.pos()) = NON_MONSTER;
            mon.position = c;
            mgrd(c) = index;
            return;
        }
    }
}

void reset_monster(monsters& mon)
{
    // Interim: see the header.
    mon = monsters();
}
