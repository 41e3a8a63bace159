/*
 * Lays out plans, cities and roguelike grids by handing the level number to build_basic_level, and
 * puts single entry features on a level. An entry feature comes from a tagged map if one can be
 * placed, otherwise from a search of the grid for a free floor cell.
 */
#include "levelgen/dgn_layouts.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_layout.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10428 $");

int build_special_level_type(int, int)
{
    return 0; // Interim: see the header.
}

// Interim: see the header for the four layouts below.
void plan_main(int level_number, int) { build_basic_level(level_number); }

void city_level(int level_number) { build_basic_level(level_number); }

void roguey_level(int level_number, special_room_record&, bool make_stairs)
{
    if (make_stairs)
        build_basic_level(level_number);
}

void build_special_room(int, special_room_record&, const map_def*)
{
    // Interim: see the header.
}

bool octa_room(special_room_record&, int, int)
{
    return false; // Interim: see the header.
}

// Interim: see the header.
void shoals_level(int) {}

// An empty tag skips the map step, and a map that is not found or not placed falls through to the
// bare feature.
void place_entry_feature(int feat, const std::string& tag, int level_number, bool map_only)
{
    // Interim: see the header.
    if (!tag.empty())
        if (const map_def* map = random_map_for_tag(tag, true))
            if (place_and_link(level_number, map, feat, false, false))
                return;
    if (map_only)
        return;
    // The cap ends the search even when the level has no free floor cell.
    for (int draw = 0; draw < ENTRY_FEATURE_DRAWS; ++draw)
    {
        const int x = random_range(1, 78);
        const int y = random_range(1, 68);
        // Only plain floor qualifies, so a staircase set by an earlier call is not overwritten by
        // the next one.
        if (grd[x][y] == DNGN_FLOOR && mgrd[x][y] == NON_MONSTER)
        {
            grd[x][y] = static_cast<dungeon_feature_type>(feat);
            return;
        }
    }
}
