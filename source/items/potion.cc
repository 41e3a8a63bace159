#include "items/potion.h"

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

bool apply_potion(int potion_type, int power)
{
    if (potion_type != POT_SLOWING)
        return false; // Interim: see the header.
    if (!you.duration[DUR_SLOW])
        mpr("You feel yourself slow down.", MSGCH_WARN);
    you.duration[DUR_SLOW] += 10 + random2(power);
    return true;
}
