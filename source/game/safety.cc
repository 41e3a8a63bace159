#include "game/safety.h"

#include "foundation/version.h"

REVISION("$Rev: 10470 $");

bool check_player_safety(bool)
{
    // Interim: see the header.
    return true;
}
