#include "wizard/arena.h"
#include "foundation/defines.h"
#include "foundation/version.h"

REVISION("$Rev: 10492 $");

void run_arena()
{
    // Interim: see the header.
}

int arena_cull_calls = 0;

int arena_cull_items()
{
    // Interim: see the header.
    ++arena_cull_calls;
    return NON_ITEM;
}
