/*
 * Puts a ghost record back to its starting values; the constructor sets the spells itself, because
 * reset leaves them as they are.
 */
#include "monsters/ghost_record.h"

#include "foundation/version.h"

REVISION("$Rev: 10804 $");

ghost_record::ghost_record() : spells(0) { reset(); }

void ghost_record::reset()
{
    name.clear();
    species = 100;
    job = 100;
    religion = 0;
    top_skill = 0;
    top_skill_level = 0;
    experience_level = 0;
    max_hit_points = 0;
    evasion = 0;
    armour_class = 0;
    damage = 0;
    speed = 10;
    sees_invisible = false;
    brand = 0;
    resistances.clear();
    casts_spells = false;
    shifting_colour = false;
    flight = 0;
}
