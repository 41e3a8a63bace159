/*
 * Keeps the mask grid and tests a cell for unwanted bits.
 */
#include "world/map_mask.h"

#include "foundation/version.h"

REVISION("$Rev: 10816 $");

map_mask_grid map_mask(0);

bool map_mask_allows(const coord_def& c, unsigned mask_bits)
{
    return !mask_bits || !(map_mask(c) & mask_bits);
}
