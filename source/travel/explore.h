// Auto-explore: starting it, choosing each explore target (with the rule
// that straightens zig-zag walks along diagonals), what greedy explore
// wants to visit, and its reactions to what autopickup took or left. The
// per-turn travel step (travel/travel_step.h) drives it; start_explore,
// explore_pickup and forget_recent_moves are declared in travel/travel.h.
#pragma once

#include "foundation/coord.h"

struct StashLevel;

// Greedy explore should visit the square: a remembered pile or shop there
// needs a visit, or a mimic the player has seen shows an item that
// autopickup would take.
bool greedy_explore_wants(const StashLevel* level, const coord_def& pos);

// Chooses the next explore target, or ends exploring with "Done
// exploring." or the partly-explored message when nothing reachable is
// left.
void explore_step();

// The direction halfway between two directions at right angles, the short
// way round the compass.
int halfway_direction(int d0, int d1);
