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

void cast_refrigeration(int power)
{
    // Interim: see the header.
    note_interim_call("cast_refrigeration(" + std::to_string(power) + ")");
}

void cast_toxic_radiance()
{
    // Interim: see the header.
    note_interim_call("cast_toxic_radiance()");
}
