#include "menus/output.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

void redraw_status_frame()
{
    // Interim: see the header.
}

void redraw_status_panel()
{
    // Interim: see the header.
}

void redraw_turn_counter()
{
    // Interim: see the header.
}
