#include "levelgen/mon_place.h"

#include "foundation/version.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "world/terrain.h"

REVISION("$Rev: 10491 $");

bool feature_compatible(int wanted, int actual)
{
    if (wanted == DNGN_FLOOR)
        return (actual >= DNGN_FLOOR && actual != DNGN_BUILDER_SPECIAL_WALL)
               || actual == DNGN_SHALLOW_WATER;
    if (wanted >= DNGN_ROCK_WALL && wanted <= DNGN_CLEAR_PERMAROCK_WALL)
    {
        if (grid_is_permarock(actual))
            return grid_is_permarock(wanted);
        return actual >= DNGN_ROCK_WALL && actual <= DNGN_CLEAR_PERMAROCK_WALL;
    }
    return actual == wanted
           || (wanted == DNGN_DEEP_WATER
               && (actual == DNGN_SHALLOW_WATER || actual == DNGN_FOUNTAIN_BLUE));
}

bool class_habitable_grid(int type, int feature, int flight, bool paralysed)
{
    if (type == MONS_FIRE_ELEMENTAL && is_watery_feature(feature))
        return false;

    const int primary = habitat_preferred_feature(mons_type_primary_habitat(type));
    const int secondary = habitat_preferred_feature(mons_type_secondary_habitat(type));
    if (feature_compatible(primary, feature)
        || (secondary != primary && feature_compatible(secondary, feature)))
    {
        return true;
    }

    if (flight == -1)
        flight = mons_type_flight_kind(type);
    return is_deep_liquid_feature(feature) && (flight == 1 || (flight == 2 && !paralysed));
}
