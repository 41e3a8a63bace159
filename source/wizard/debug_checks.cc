#include "wizard/debug_checks.h"
#include "foundation/message.h"
#include "foundation/version.h"

REVISION("$Rev: 10492 $");

// Interim: see the header.
void check_item_links() {}

void check_monster_grid() {}

void report_level_bug()
{
    mpr("Oh dear. There appears to be a bug in the program.");
    mpr("I suggest you leave this level then save as soon as possible.");
}
