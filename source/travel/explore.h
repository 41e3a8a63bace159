// Auto-explore: what greedy explore wants to visit.
#pragma once

#include "foundation/coord.h"

struct StashLevel;

// Greedy explore should visit the square: a remembered pile or shop there
// needs a visit, or a mimic the player has seen shows an item that
// autopickup would take.
bool greedy_explore_wants(const StashLevel* level, const coord_def& pos);
