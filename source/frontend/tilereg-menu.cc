#include "frontend/tilereg-menu.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "frontend/tilesdl.h"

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

void MenuRegion::clear_contents() {}

void MenuRegion::after_resize() {}

void MenuRegion::put_entry(int, const std::string&, int, const MenuEntry&)
{
    // Interim: the region keeps no lines yet; the menu writes the entry on
    // the text screen.
}

void MenuRegion::set_more_prompt(const formatted_text& prompt) { m_more_prompt = prompt; }

void MenuRegion::set_title_lines(int lines)
{
    // Interim: the top border does not move yet; the count is kept.
    m_title_lines = lines;
}

void MenuRegion::set_column_limit(int columns) { m_column_limit = columns < 1 ? 1 : columns; }

int MenuRegion::page_capacity() const
{
    // Interim: menus still draw their pages on the text screen, so a page
    // holds what the text screen's rows hold.
    const int rows = vezaz_framework.screen_rows();
    return rows < 52 ? rows : 52;
}
