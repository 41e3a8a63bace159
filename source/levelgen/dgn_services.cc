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

