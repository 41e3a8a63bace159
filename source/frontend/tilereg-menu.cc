#include "frontend/tilereg-menu.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10184 $");

MenuRegion::MenuRegion(ImageManager* im, FTFont* entry_font) : m_image(im), m_font(entry_font)
{
    ASSERT(im);
    ASSERT(entry_font);
}

int MenuRegion::on_mouse_event(const MouseInput&)
{
    // Interim: see the header.
    return 0;
}

void MenuRegion::draw()
{
    // Interim: see the header.
}

void MenuRegion::clear_contents()
{
}

void MenuRegion::after_resize()
{
}
