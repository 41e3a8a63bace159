#include "religion/xom_miscast.h"

#include "foundation/version.h"

REVISION("$Rev: 10475 $");

bool xom_miscast(int, bool)
{
    // Interim: see the header.
    return false;
}
