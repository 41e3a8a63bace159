// Putting one level map onto the level the player is on, outside level
// generation (the wizard's map command, the arena, card effects, the dungeon
// scripts), and making the change visible.
#pragma once

#include "foundation/coord.h"

struct map_def;

// The feature a map's entrance glyph stands for, read from its "*_entry"
// tags: "bzr", "lab", "hell", "pan", "abyss" or a branch abbreviation (any
// case; only branches with entry stairs). DNGN_FLOOR when no tag names one.
int map_entrance_feature(const map_def& map);

// Places and links the map on the current level; (-1, -1) lets the map's
// orientation choose. Outside level generation, markers inside the placed
// map are activated and cells the player cannot see are marked changed. A
// map covering the whole level replaces the level only with clobber set;
// without it the map is refused. True when the map was placed.
bool place_map_on_level(const map_def* map, bool clobber, bool no_exits,
                        const coord_def& where = coord_def(-1, -1));

// After a whole level was rebuilt around the player: items relinked, every
// marker activated, the player teleported onto the new level and the lava
// and water seeds listed again.
void reset_after_map_placement();
