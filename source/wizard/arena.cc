#include "wizard/arena.h"

void run_arena()
{
    // Interim: see the header.
}
