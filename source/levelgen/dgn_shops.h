// Building a shop on the current level: its slot, keeper, greed and type,
// the stock it makes for itself, and the bazaar's better bargains.
// Used by levelgen/dgn_entrances, levelgen/map_glyphs, tools/soak/soak and wizard/wizard_dungeon.
#pragma once

#include "foundation/coord.h"

// A shop of the type (0..11, 255 random) at the cell: keeper, greed and
// stock, cheaper and better in the bazaar; `representative` stocks one item
// of each sub type. Nothing happens when every shop slot is taken.
void build_shop(int level_number, const coord_def& where, int shop_type, bool representative);
