#include "frontend/tilereg-map.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10184 $");

MapRegion::MapRegion(int pixels)
{
    ASSERT(pixels > 0);
    dx = dy = pixels;
}

int MapRegion::on_mouse_event(const MouseInput&)
{
    // Interim: see the header.
    return 0;
}

void MapRegion::draw()
{
    // Interim: see the header.
}

void MapRegion::clear_contents() {}

void MapRegion::after_resize() {}
