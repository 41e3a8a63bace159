// How menus draw their lines (on the text screen, or through the tiles menu
// region) and the colour rules of "menu_colour".
#include <algorithm>

#include "foundation/defines.h"
#include "foundation/state.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "frontend/tilereg-menu.h"
#include "frontend/tilesdl.h"
#include "menus/menu.h"

REVISION("$Rev: 9984 $");

int MenuHighlighter::entry_colour(const MenuEntry& entry) const { return entry.option_colour(); }

MenuHighlighter::~MenuHighlighter() = default;

// ---------------------------------------------------------------------------
// The displays.

MenuDisplay::MenuDisplay(Menu* owner) : menu(owner) { menu->set_menu_max_page_size(screen_rows()); }

MenuDisplay::~MenuDisplay() = default;

// One entry line at the write position of the text screen, in the entry's
// colour and cut to the screen width.
static void write_entry_line(const Menu& menu, int index, const MenuEntry& entry)
{
    if (yorel_state.doing_prev_cmd_again)
        return;
    const int colour = menu.entry_colour(index, entry);
    set_text_colour(colour);
    formatted_text line = entry.display_line(colour);
    const int width = screen_columns();
    if (width >= 0 && formatted_text_length(line) > width)
        line = formatted_text_substr(line, 0, static_cast<size_t>(width));
    formatted_display(line);
}

// The more text, its last line on the row below the page.
static void write_more_text(const Menu& menu)
{
    const int row = menu.entry_row + menu.page_size - formatted_text_line_count(menu.more_text);
    goto_region_xy(1, std::max(1, row), TEXT_REGION_CRT);
    formatted_display(menu.more_text);
}

MenuDisplayText::MenuDisplayText(Menu* owner) : MenuDisplay(owner) {}

void MenuDisplayText::draw_item(int index, const MenuEntry& entry)
{
    write_entry_line(*menu, index, entry);
}

void MenuDisplayText::set_first_row(int row) { first_row = row; }

void MenuDisplayText::draw_more() { write_more_text(*menu); }

void MenuDisplayText::set_columns(int) {}

static MenuRegion* menu_region()
{
    vezaz_framework.ensure_open();
    return vezaz_framework.m_menu_region;
}

MenuDisplayTile::MenuDisplayTile(Menu* owner) : MenuDisplay(owner) { take_page_capacity(); }

void MenuDisplayTile::take_page_capacity()
{
    if (MenuRegion* region = menu_region())
        menu->set_menu_max_page_size(region->page_capacity());
}

void MenuDisplayTile::draw_item(int index, const MenuEntry& entry)
{
    if (MenuRegion* region = menu_region())
        region->put_entry(index, entry.display_line(LIGHTGREY), menu->entry_colour(index, entry),
                          entry);
    // Without a window nothing shows the region, so the page is written on
    // the text screen for those who read the screen's text.
    if (!vezaz_framework.window_open())
        write_entry_line(*menu, index, entry);
}

void MenuDisplayTile::set_first_row(int row)
{
    if (MenuRegion* region = menu_region())
        region->set_title_lines(row);
    take_page_capacity();
}

void MenuDisplayTile::draw_more()
{
    if (MenuRegion* region = menu_region())
        region->set_more_prompt(menu->more_text);
    take_page_capacity();
    if (!vezaz_framework.window_open())
        write_more_text(*menu);
}

void MenuDisplayTile::set_columns(int count)
{
    if (MenuRegion* region = menu_region())
        region->set_column_limit(std::max(1, count));
    take_page_capacity();
}
