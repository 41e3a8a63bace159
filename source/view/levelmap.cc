#include "view/levelmap.h"

#include <string>

#include "foundation/coord.h"
#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10536 $");

void show_level_map(coord_def&, bool allow_travel)
{
    // Interim: see the header.
    note_interim_call("show_level_map(" + std::to_string(allow_travel) + ")");
}
