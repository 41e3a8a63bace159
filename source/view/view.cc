#include "view/view.h"

#include <algorithm>
#include <cstdlib>

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tilesdl.h"
#include "player/player.h"
#include "travel/travel.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10454 $");

void redraw_dungeon_view()
{
    // Interim: see the header.
}

void flush_monster_in_view()
{
    // Interim: see the header.
}

std::string monster_equipment_text(const actor& mons)
{
    // Interim: see the header.
    return mons.name(DESC_CAP_A, false);
}

void make_noise(int, const coord_def&, const std::string& msg)
{
    if (!msg.empty()) // Interim: see the header.
        mpr(msg, MSGCH_SOUND);
}

void update_monsters_seen()
{
    // Interim: see the header.
}
