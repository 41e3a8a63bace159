/*
 * Picks the map that belongs to the current level and later turns the result of placing it into
 * the decision whether more maps may follow.
 */
#include "levelgen/dgn_finish.h"

#include "config/options.h"
#include "foundation/version.h"
#include "levelgen/dgn_support.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "world/branch.h"

REVISION("$Rev: 10428 $");

const map_def* choose_place_vault()
{
    const level_id place = current_level_id();
    const map_def* map = random_map_for_place(place);
    if (!map && place.branch == BRANCH_MAIN_DUNGEON && place.depth == 1
        && place.level_type == LEVEL_DUNGEON && options.tutorial.events_left == 0)
    {
        map = random_map_for_tag("entry", false);
    }
    return map;
}

bool note_place_vault_result(bool placed, const map_def* map)
{
    // Without a map this is false, so no stop is asked for on a level that had none to place.
    const bool stop = map && map->orient == MAP_ENCOMPASS && !map->has_tag("extra");
    return require_vault_placed(placed, stop);
}

