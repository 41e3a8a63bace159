#include "help/tutorial.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

void tutorial_hint(int, const coord_def&)
{
    // Interim: see the header.
}
