/*
 * Turns a monster into another type in place: a given or randomly drawn type must pass
 * polymorph_target_ok, then the record is refilled from the new species row.
 */
#include "monsters/mon-behv.h"

#include "foundation/version.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "travel/travel.h"
#include "world/cloud.h"
#include "world/env.h"

REVISION("$Rev: 10517 $");

static bool polymorph_target_ok(int type)
{
    return type >= 0 && type < NUM_MONSTERS && type != MONS_PROGRAM_BUG && species_row(type)
           && !mons_type_unique(type) && !mons_class_is_zombified(type) && type != MONS_SHAPESHIFTER
           && type != MONS_GLOWING_SHAPESHIFTER;
}

bool polymorph_monster(monsters& mon, int target_type, int, int)
{
    // Interim: see the header.
    int type = target_type;
    if (type == RANDOM_MONSTER)
    {
        // Starting from a type that fails the check forces at least one draw. If 100 draws all
        // fail, the test below refuses the change.
        type = MONS_PROGRAM_BUG;
        for (int tries = 0; tries < 100 && !polymorph_target_ok(type); ++tries)
            type = pick_random_monster_for_place(current_level_id());
    }
    if (!polymorph_target_ok(type))
        return false;

    // Copied before the refill and put back after it, so the monster keeps its conditions.
    const monster_enchantment_map enchantments = mon.enchantments;
    mon.type = type;
    mon.base_monster = MONS_PROGRAM_BUG;
    mon.number = 0;
    fill_monster_from_species(mon);
    mon.enchantments = enchantments;
    return true;
}
