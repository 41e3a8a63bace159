// Floating maps: the solid sides of a glyph grid, and where a floating map
// that is not a minivault goes when no cell was asked for (on the anchor
// points a script set, docked against a level edge, or at random).
// Used by levelgen/luadgn_queries.
#pragma once

#include <vector>

#include "foundation/coord.h"

// The anchor points a level script sets for floating maps; empty otherwise.
extern std::vector<coord_def> map_anchor_points;
