/*
 * Notes each butchering request in the interim log and reports that no corpse was started.
 */
#include "player/butcher.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10524 $");

bool butcher_corpses(int which)
{
    // Interim: see the header.
    note_interim_call("butcher_corpses(" + std::to_string(which) + ")");
    return false;
}
