#include "magic/spells3.h"

#include "foundation/version.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

bool teleport_control_allowed(bool)
{
    return !((env.level_flags | get_branch_flags()) & BFLAG_NO_TELE_CONTROL);
}
