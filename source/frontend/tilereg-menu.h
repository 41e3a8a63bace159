// The full-window menu of the text layer, with item tiles beside its entries.
#pragma once

#include <string>

#include "foundation/format.h"
#include "frontend/tilereg.h"

class MenuEntry;

// Interim: only the geometry the layout places and the filling operations'
// fields; the lines, columns, drawing and clicks are still to come, so menus
// also write their pages on the text screen.
class MenuRegion : public Region
{
public:
    MenuRegion(ImageManager* im, FTFont* entry_font);

    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    void clear_contents() override;
    void after_resize() override;

    // The operations through which menus fill the region.
    void put_entry(int index, const std::string& text, int colour, const MenuEntry& entry);
    void set_more_prompt(const formatted_text& prompt);
    void set_title_lines(int lines);
    void set_column_limit(int columns);
    // How many entries fit on one page, at most 52.
    int page_capacity() const;

    ImageManager* m_image;
    FTFont* m_font;
    formatted_text m_more_prompt;
    int m_title_lines = 1;
    int m_column_limit = 1;
};
