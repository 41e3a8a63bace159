#include "magic/abl-show.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10340 $");

int god_ability_slot_calls = 0;

// Interim: see the header.
void set_god_ability_slots()
{
    ASSERT(you.religion != GOD_NO_GOD);
    ++god_ability_slot_calls;
}
