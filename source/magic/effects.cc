#include "magic/effects.h"

#include <string>

#include "foundation/coord.h"
#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10531 $");

void shout_orders(int monster_index)
{
    // Interim: see the header.
    note_interim_call("shout_orders(" + std::to_string(monster_index) + ")");
}

void torment_area(int source, const coord_def& where)
{
    // Interim: see the header.
    note_interim_call("torment_area(" + std::to_string(source) + "," + std::to_string(where.x)
                      + "," + std::to_string(where.y) + ")");
}

int raise_corpses_around(actor*, int, int, int, bool actually)
{
    // Interim: see the header.
    note_interim_call(std::string("raise_corpses_around(") + (actually ? "1" : "0") + ")");
    return 0;
}

int raise_corpses_at(const coord_def& cell, bool, int, int, int, bool, bool, int* raised)
{
    // Interim: see the header.
    note_interim_call("raise_corpses_at(" + std::to_string(cell.x) + "," + std::to_string(cell.y)
                      + ")");
    if (raised)
        *raised = -1;
    return 0;
}
