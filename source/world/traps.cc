#include "world/traps.h"

#include "player/player.h"

void trap_record::trigger(actor&, bool)
{
    // Interim: see the header.
}

trap_record* trap_on_square(const coord_def&)
{
    return nullptr;
}

bool shaft_allowed_here(const level_id& place)
{
    return place.level_type == LEVEL_DUNGEON;
}

level_id shaft_destination_at(const coord_def&)
{
    level_id dest = current_level_id();
    dest.depth += 1;
    return dest;
}
