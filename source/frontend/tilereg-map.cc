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

void MapRegion::clear_contents()
{
    // Interim: the remembered cells and the buffers are still to come; only
    // the view rectangle is forgotten.
    view_from = view_to = coord_def(-1, -1);
}

void MapRegion::set_view_rect(const coord_def& from, const coord_def& to)
{
    view_from = from;
    view_to = to;
    needs_repack = true;
}

void MapRegion::after_resize() {}
