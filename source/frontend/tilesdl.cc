#include "frontend/tilesdl.h"

VezazFramework vezaz_framework;

void VezazFramework::shutdown()
{
    // Interim: no regions, fonts or textures exist yet.
}

void vezaz_layout()
{
    // Interim: see the header.
}
