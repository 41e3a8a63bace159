#include "levelgen/dgn_services.h"

#include "foundation/interim_log.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/makeitem.h"
#include "player/player.h"
#include "travel/travel.h"
#include "world/env.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10440 $");

void note_placed_map(const std::string& key, const vault_placement&)
{
    // Interim: see the header.
    note_interim_call("note_placed_map(" + key + ")");
}

int count_disconnected_zones(bool)
{
    return 0; // Interim: see the header.
}

void plan_4(int x1, int y1, int x2, int y2, int force_wall)
{
    // Interim: see the header.
    note_interim_call(make_stringf("plan_4(%d, %d, %d, %d, %d)", x1, y1, x2, y2, force_wall));
}
