#include "magic/spl-util.h"

#include "foundation/version.h"

REVISION("$Rev: 10470 $");

void spell_miscast(actor*, int, int, int, const std::string&, int, int, const std::string&, bool)
{
    // Interim: see the header.
}

int spell_level_of(int)
{
    return 1; // Interim: see the header.
}
