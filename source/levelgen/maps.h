// Placing level maps on the level under construction: the list of maps
// placed so far and the two placement operations the builder calls.
#pragma once

#include <vector>

#include "foundation/coord.h"
#include "levelgen/mapdef.h"

// The maps placed on the current level in placing order, and the trial
// placements of the dungeon scripts.
extern std::vector<vault_placement> placed_maps;
extern std::vector<vault_placement> temp_placed_maps;

// Empties both lists and clears every cell of the map mask.
void clear_placed_maps();

// Interim: map placement is still to come; no map is ever placed (there are
// none yet: every lookup finds none) and the grid is left untouched.
bool place_map_at(int level_number, const map_def* map, int rune_subst, bool dont_connect,
                  bool check_collision, bool no_exits, const coord_def& where = coord_def(-1, -1));
bool place_and_link(int level_number, const map_def* map, int rune_subst, bool clobber,
                    bool no_exits, const coord_def& where = coord_def(-1, -1));
