#include "wizard/arena.h"
#include "foundation/version.h"

REVISION("$Rev: 10492 $");

void run_arena()
{
    // Interim: see the header.
}
