#include "game/stairs.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

void new_level_update()
{
    // Interim: see the header.
}

// Interim: see the header for these two.
void note_level_entry()
{
}

void reset_trackers_for_new_level(bool)
{
}
