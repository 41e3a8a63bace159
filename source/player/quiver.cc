#include "player/quiver.h"

preserve_quiver_slots::preserve_quiver_slots()
{
    // Interim: the quiver's pack slot lookup is still to come.
}

preserve_quiver_slots::~preserve_quiver_slots()
{
    // Interim: the refresh of the quiver's copies is still to come.
}
