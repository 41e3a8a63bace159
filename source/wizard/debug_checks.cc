#include "wizard/debug_checks.h"

// Interim: see the header.
void check_item_links()
{
}

void check_monster_grid()
{
}
