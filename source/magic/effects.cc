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
