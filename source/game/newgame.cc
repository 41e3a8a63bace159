#include "game/newgame.h"

#include "foundation/version.h"

REVISION("$Rev: 10340 $");

// Interim: no species or job lists exist yet.
int species_position_by_abbrev(const std::string&)
{
    return -1;
}

int species_position_by_name(const std::string&)
{
    return -1;
}

int job_position_by_abbrev(const std::string&)
{
    return -1;
}

int job_position_by_name(const std::string&)
{
    return -1;
}
