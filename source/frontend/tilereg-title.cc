#include "frontend/tilereg-title.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10184 $");

TitleRegion::TitleRegion(int width, int height)
{
    // One cell as large as the window.
    dx = width;
    dy = height;
    mx = my = 1;
}

int TitleRegion::on_mouse_event(const MouseInput&)
{
    // Interim: see the header.
    return 0;
}

void TitleRegion::draw()
{
    // Interim: see the header.
}

void TitleRegion::clear_contents()
{
}

void TitleRegion::after_resize()
{
}
