#include "combat/beam.h"

void destroy_zap_calculators()
{
    // Interim: no calculators exist yet.
}
