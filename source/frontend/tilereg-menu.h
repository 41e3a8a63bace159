// The full-window menu of the text layer: each entry of the current page
// with its tiles and coloured text, in one or two columns, the more prompt
// at the bottom, a highlight behind selected entries, an outline around the
// item under the mouse, and a left click that gives the entry's key.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/format.h"
#include "frontend/tilebuf.h"
#include "frontend/tilereg.h"

class MenuEntry;

// One entry of the current page, copied from the menu: the region keeps no
// reference to menus or entries.
struct menu_region_line
{
    formatted_text text;
    // In region pixels, inclusive on all edges; 0 while not valid.
    int left = 0, right = 0, top = 0, bottom = 0;
    bool selected = false;
    bool heading = false; // a title or subtitle line
    signed char key = 0;  // 0 for none
    bool valid = false;   // the line belongs to the page shown
    // Tile numbers and their sheets (0 dungeon, 1 player, 2 main).
    std::vector<std::pair<int, int>> vezaz;
};

// The region works in pixels: its cells are 1 by 1, so mx and my are the
// content box's size. Entries are laid out lazily, at the next draw or hit
// test after they changed.
class MenuRegion : public Region
{
public:
    MenuRegion(ImageManager* im, FTFont* entry_font);

    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    // Empties the page: every line stops being valid (the lines stay, so a
    // refill allocates nothing) and the prompt and buffers are emptied.
    void clear_contents() override;
    void after_resize() override;

    // Rebuilds every buffer from the lines.
    virtual void place_entries();
    // The lowest valid line whose rectangle holds (x, y) in region pixels,
    // edges included; -1 for none.
    int line_at(int x, int y);

    // The operations through which menus fill the region. put_entry fills
    // the line of the menu's item index, growing the lines when needed: the
    // colour, then the entry's line (MenuEntry::display_line, in which a
    // plain entry's text is shown as written and only a mark-up entry's
    // tags colour it).
    void put_entry(int index, const formatted_text& text, int colour, const MenuEntry& entry);
    void set_more_prompt(const formatted_text& prompt);
    // Moves the content's top below that many title lines.
    void set_title_lines(int lines);
    void set_column_limit(int columns);
    // How many entries fit on one page, at most 52.
    int page_capacity() const;

    ImageManager* m_image;
    FTFont* m_font_entry;
    formatted_text m_more_prompt;
    int m_hover_line = -1;
    int m_column_limit = 1;
    bool m_layout_stale = false;
    std::vector<menu_region_line> m_lines;
    shape_buffer m_highlight_quads;
    line_buffer m_hover_outline;
    // Made only over a font whose atlas is uploaded: the headless front end's
    // font has none, and nothing is drawn there.
    std::unique_ptr<font_buffer> m_text_quads;
    FixedVector<tile_buffer, 3> m_tile_quads;

private:
    int prompt_height() const;
    void add_text(const formatted_text& text, int x, int y);
    void place_item(menu_region_line& line, int column, int column_width, int columns,
                    int text_indent, int min_item_height, int& y);
};
