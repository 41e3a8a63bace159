#include "game/newgame.h"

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
