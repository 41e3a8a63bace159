#include "magic/spells1.h"

#include "foundation/message.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

void end_icy_shield()
{
    you.duration[DUR_CONDENSATION_SHIELD] = 0;
    mpr("Your icy shield evaporates.", MSGCH_DURATION);
    you.redraw_armour_class = true;
}
