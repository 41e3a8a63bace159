#include "monsters/mon-util.h"

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/species.h"

REVISION("$Rev: 10491 $");

static const monster_species_def& row_of(int type)
{
    const monster_species_def* smc = species_row(type);
    ASSERT(smc);
    return *smc;
}

int mons_species(int type)
{
    const monster_species_def* row = species_row(type);
    return row ? row->species : MONS_PROGRAM_BUG;
}

bool mons_is_mimic(int type) { return mons_species(type) == MONS_GOLD_MIMIC; }

int mons_type_speed(int type) { return row_of(type).speed; }

int mons_type_random_speed(int type)
{
    const monster_species_def& row = row_of(type);
    switch (type)
    {
    case MONS_SMALL_ABOMINATION:
        return random2avg(9, 2) + 7;
    case MONS_LARGE_ABOMINATION:
        return random2avg(7, 2) + 6;
    case MONS_BEAST:
        return 10 + random2(8);
    default:
        return row.speed;
    }
}

int hit_points_roll(int count, int base, int random)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += base + random2(random + 1);
    return total;
}

int random_draconian_colour() { return MONS_BLACK_DRACONIAN + random2(8); }
