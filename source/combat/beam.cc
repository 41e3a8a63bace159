#include "combat/beam.h"

#include "foundation/version.h"

REVISION("$Rev: 10470 $");

void destroy_zap_calculators()
{
    // Interim: no calculators exist yet.
}

void expose_floor_items_to_element(beam_type, const coord_def&, int)
{
    // Interim: see the header.
}

int expose_items_to_element(beam_type, int)
{
    // Interim: see the header.
    return 0;
}
