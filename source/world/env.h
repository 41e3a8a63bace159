// The level record `env`: everything about the one level held in memory.
#pragma once

#include "foundation/FixVec.h"
#include "foundation/defines.h"
#include "items/item_record.h"
#include "world/terrain.h"

// Interim: only the item array and the feature and item grids; monsters,
// clouds, the remembered map, shops, traps, markers and properties are still
// to come.
struct level_environment
{
    // The grids start with their sentinels, not with zero.
    level_environment() : igrd(NON_ITEM) {}

    FixedVector<item_record, MAX_ITEMS> mitm;
    FixedArray<dungeon_feature_type, GXM, GYM> grd;
    FixedArray<int, GXM, GYM> igrd;
};

extern level_environment env;

// The level's arrays and grids under their short names.
inline FixedVector<item_record, MAX_ITEMS>& mitm = env.mitm;
inline FixedArray<dungeon_feature_type, GXM, GYM>& grd = env.grd;
inline FixedArray<int, GXM, GYM>& igrd = env.igrd;
