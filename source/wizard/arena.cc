#include "wizard/arena.h"
#include "foundation/version.h"
#include "levelgen/level_connectivity.h"

REVISION("$Rev: 10492 $");

void run_arena()
{
    resize_level_connectivity();
    // Interim: see the header.
}
