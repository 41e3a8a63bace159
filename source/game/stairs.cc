#include "game/stairs.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

void new_level_update()
{
    // Interim: see the header.
}
