#include "magic/effects.h"

#include <string>

#include "foundation/coord.h"
#include "foundation/interim_log.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "view/map_knowledge.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10531 $");

void shout_orders(int monster_index)
{
    // Interim: see the header.
    note_interim_call("shout_orders(" + std::to_string(monster_index) + ")");
}

void cast_identify(int power, int slot)
{
    // Interim: see the header.
    note_interim_call("cast_identify(" + std::to_string(power) + "," + std::to_string(slot) + ")");
}

void dispel_timed_effects()
{
    // Interim: see the header.
    note_interim_call("dispel_timed_effects()");
}
