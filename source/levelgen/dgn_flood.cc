/*
 * Wraps in_bounds in a function whose address fits flood_bound_fn.
 */
#include "levelgen/dgn_flood.h"

#include "foundation/stuff.h"
#include "foundation/version.h"

REVISION("$Rev: 10428 $");

bool flood_bound_in_bounds(const coord_def& cell) { return in_bounds(cell); }
