#include "game/stairs.h"

void new_level_update()
{
    // Interim: see the header.
}
