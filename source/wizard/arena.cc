#include "wizard/arena.h"
#include "foundation/defines.h"
#include "foundation/version.h"
#include "levelgen/level_connectivity.h"

REVISION("$Rev: 10492 $");

void run_arena()
{
    resize_level_connectivity();
    // Interim: see the header.
}

int arena_cull_calls = 0;

int arena_cull_items()
{
    // Interim: see the header.
    ++arena_cull_calls;
    return NON_ITEM;
}
