// What each glyph of a placed map does to its level cell: the fixed
// vocabulary of walls, doors, liquids, stairs, altars, statues, fountains,
// traps, items and monsters, and the map's keyed glyphs, which replace it.
#pragma once

#include "foundation/coord.h"

struct vault_placement;

// The item classes of a good-item glyph, drawn uniformly (weapons twice).
extern const int good_item_classes[7];

// Writes the glyph's feature into the cell and makes what the glyph asks
// for. The glyph is a signed character (-1 keeps the cell's feature);
// ignore_keyed reads it by the fixed vocabulary only.
void interpret_map_glyph(vault_placement& place, int glyph, const coord_def& where,
                         bool ignore_keyed);
