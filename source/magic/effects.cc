#include "magic/effects.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10531 $");

void shout_orders(int monster_index)
{
    // Interim: see the header.
    note_interim_call("shout_orders(" + std::to_string(monster_index) + ")");
}
