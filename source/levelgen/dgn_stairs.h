// The level's staircases after layouts and maps are in place: exactly three
// up and three down, numbered I, II and III; the last connectivity check of
// a build attempt (verify_level_connectivity) and the arrival
// cell for each way in (find_arrival_position, dungeon.h) live beside them.
#pragma once

// How many random cells the search for a floor cell of a missing staircase
// draws before the attempt is given up (vetoed).
constexpr int STAIR_FLOOR_DRAW_LIMIT = 10000;

// Turns surplus staircases into hatches (granite statues in Zot), first
// those another staircase of the kind reaches, adds missing ones on random
// floor cells (no missing up staircase is added on the Dungeon's first
// level) and renumbers each kind I, II, III. With keep_map_stairs the
// staircases of maps are spared; false when only they were left in surplus.
// A level that yields no floor cell for a missing staircase is vetoed.
bool fixup_stair_counts(bool keep_map_stairs);

// The attempt's last check (dgn_stairs.cc): vetoes a level that maps placed
// since `maps_placed_before` split, that has areas without a way out or
// unreachable branch entrances; fixes the staircase counts, gives a dead end
// an escape hatch and numbers the up staircases to carry on the routes from
// above.
void verify_level_connectivity(int maps_placed_before);
