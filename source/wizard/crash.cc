#include "wizard/crash.h"

#include "foundation/version.h"

REVISION("$Rev: 10470 $");

void write_crash_report()
{
    // Interim: see the header.
}

std::string debug_mon_str(const monsters*)
{
    // Interim: see the header.
    return "monster";
}

void debug_dump_monster(const monsters*, bool)
{
    // Interim: see the header.
}
