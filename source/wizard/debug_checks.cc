#include "wizard/debug_checks.h"
#include "foundation/version.h"

REVISION("$Rev: 10492 $");

// Interim: see the header.
void check_item_links() {}

void check_monster_grid() {}
