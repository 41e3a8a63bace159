#include "magic/abl-show.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10530 $");

bool use_ability_command()
{
    // Interim: see the header.
    note_interim_call("use_ability_command()");
    return false;
}

int player_talent_count()
{
    // Interim: see the header.
    return 0;
}
