// The level's map mask: a word of bits per cell that map placement sets
// (vault cells, no item or monster generation, no fixups) and that the
// level builder and item and monster creation test.
#pragma once

#include <cstdint>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"

// The bits of a map-mask word, set by map placement.
enum map_mask_type
{
    MMT_NONE = 0,
    MMT_VAULT = 1,    // a cell of a placed map not tagged "layout"
    MMT_NO_ITEM = 2,  // "no_item_gen"
    MMT_NO_MONS = 4,  // "no_monster_gen"
    MMT_NO_POOL = 8,  // "no_pool_fixup"
    MMT_NO_DOOR = 16, // no secret doors (set with MMT_VAULT)
    MMT_NO_WALL = 32, // "no_wall_fixup"
    MMT_OPAQUE = 64,  // a map not tagged "transparent"
};

typedef FixedArray<uint16_t, GXM, GYM> map_mask_grid;

// The level's map mask; cleared for every build attempt.
extern map_mask_grid map_mask;

// No bit of mask_bits is set on the cell (always true without bits).
bool map_mask_allows(const coord_def& c, unsigned mask_bits);
