/*
 * Lays out one page of menu entries as tiles and text, and maps the pointer back to an entry's
 * key. put_entry copies each entry into m_lines and marks the layout stale; the next draw or hit
 * test runs place_entries, which works out every line's rectangle and refills the buffers. Hit
 * tests, selection highlights and the hover outline all use those rectangles. clear_contents
 * starts a new page by making the lines invalid, and put_entry makes them valid again one at a
 * time.
 */
#include "frontend/tilereg-menu.h"

#include <algorithm>
#include <cctype>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/version.h"
#include "frontend/tilefont.h"
#include "frontend/tilereg-image.h"
#include "menus/menu.h"

REVISION("$Rev: 10540 $");

namespace
{
// Must not be zero: put_entry grows the lines by doubling their number, which would never get
// beyond zero.
constexpr int INITIAL_LINES = 128;
constexpr int MAX_PAGE_ENTRIES = 52;
// Used both as the least height of an icon row and as the row height in page_capacity, so the page
// count follows the layout.
constexpr int ICON_ROW_HEIGHT = 32;

const rgba_colour highlight_colour(50, 50, 10, 255);
const rgba_colour hover_colour(160, 160, 160, 255);

// The constructor's arguments are checked before any member uses them.
template <typename T> T* required(T* p, const char* what)
{
    if (!p)
        assertion_failed(what, __FILE__, __LINE__);
    // Handing the pointer back lets the check stand inside the constructor's initialiser list.
    return p;
}

// The head " a - " of an item's display text, kept apart from the wrapped
// name: space, letter, space, '-' or '+', space.
bool has_item_letter_head(const std::string& text)
{
    // The length test comes first because it guards the indexing. In " a - dagger" the head is the
    // first five characters. isascii keeps bytes above 127 away from isalpha, whose answer for
    // them depends on the locale.
    return text.size() >= 5 && text[0] == ' ' && text[2] == ' ' && text[4] == ' '
           && isascii(static_cast<unsigned char>(text[1]))
           && isalpha(static_cast<unsigned char>(text[1])) && (text[3] == '-' || text[3] == '+');
}
} // namespace

MenuRegion::MenuRegion(ImageManager* im, FTFont* entry_font)
    : m_image(required(im, "m_image")), m_font_entry(required(entry_font, "m_font_entry")),
      m_lines(INITIAL_LINES)
{
    if (m_font_entry->m_atlas.m_handle)
        m_text_quads.reset(new font_buffer(m_font_entry));
    dx = dy = 1;
    // The buffer index is the sheet number, which is how place_item picks a buffer for each tile.
    for (int sheet = 0; sheet < 3; ++sheet)
        m_tile_quads[sheet].set_texture(&m_image->sheet(sheet));
}

void MenuRegion::add_text(const formatted_text& text, int x, int y)
{
    if (m_text_quads)
        m_text_quads->add_formatted(text, static_cast<float>(x), static_cast<float>(y));
}

// One line height more than the prompt's own lines. place_entries and page_capacity both subtract
// this, so they agree on the space left for entries.
int MenuRegion::prompt_height() const
{
    return (formatted_text_line_count(m_more_prompt) + 1) * m_font_entry->m_line_height;
}

// Places one entry at height y, stores its rectangle in the line and moves y to its bottom edge.
// Text that fits, and all text when icons are off, is drawn on one line; otherwise the text is
// wrapped and the row may grow.
void MenuRegion::place_item(menu_region_line& line, int column, int column_width, int columns,
                            int text_indent, int min_item_height, int& y)
{
    const int fh = m_font_entry->m_line_height;
    const int w = static_cast<int>(m_font_entry->measure_width(line.text));
    const int column_start = column * column_width;
    int text_x = column_start + text_indent;
    line.top = y;

    int height;
    if (line.vezaz.empty())
    {
        line.left = text_x;
        height = fh;
    }
    else
    {
        line.left = column_start + 20;
        height = std::max(fh, min_item_height);
        for (const auto& tile : line.vezaz)
            m_tile_quads[tile.second].add_pixel_tile(tile.first, static_cast<float>(line.left),
                                                     static_cast<float>(line.top));
    }
    // Centres a single line of text in the row: 16-pixel text in a 32-pixel row starts 8 pixels
    // down.
    int text_y = line.top + (height - fh) / 2;

    const bool icons = options.tile_menu_icons;
    if (!icons || text_x + w <= column_start + column_width)
    {
        // In a single column the rectangle ends with the text; with two it reaches the column's
        // edge, so a click to the right of a short name still hits the entry.
        line.right = columns == 1 ? text_x + w : column_start + column_width;
        add_text(line.text, text_x, text_y);
    }
    else
    {
        // Too wide for its column: the item's letter head stays on its own
        // and the rest is wrapped into at most two lines.
        formatted_text to_wrap = line.text;
        if (has_item_letter_head(formatted_plain_text(line.text)))
        {
            const formatted_text head = formatted_text_substr(line.text, 0, 5);
            add_text(head, text_x, text_y);
            // Moving the start past the head makes the second wrapped line begin under the name
            // instead of under the letter.
            text_x += static_cast<int>(m_font_entry->measure_width(head));
            to_wrap = formatted_text_substr(line.text, 5);
        }
        // A narrow column can leave less than nothing, and a negative width would become huge when
        // cast to unsigned below.
        const int box_width = std::max(0, column_start + column_width - text_x);
        const formatted_text wrapped = m_font_entry->wrap_to_box(
            to_wrap, static_cast<unsigned>(box_width), static_cast<unsigned>(2 * fh));
        const int wrapped_height = m_font_entry->measure_height(wrapped);
        if (wrapped_height > height)
            text_y = line.top;
        add_text(wrapped, text_x, text_y);
        // A row of 32 whose wrapped text measures 40 grows to 40, so the next entry starts below
        // it.
        height = std::max(height, wrapped_height);
        line.right = column_start + column_width;
    }
    line.bottom = line.top + height;
    y = line.bottom;
}

// Rebuilds the page from the top: invalid lines are skipped, and the others fill a column
// downwards until the space above the prompt runs out.
void MenuRegion::place_entries()
{
    m_layout_stale = false;
    const bool icons = options.tile_menu_icons;
    const int text_indent = icons ? 58 : 20;
    const int min_item_height = icons ? ICON_ROW_HEIGHT : 0;
    const int fh = m_font_entry->m_line_height;

    if (m_text_quads)
        m_text_quads->clear();
    m_highlight_quads.clear();
    // The rectangles may move, so an outline from the old layout would surround the wrong place;
    // the next mouse movement draws it anew.
    m_hover_outline.clear();
    for (tile_buffer& buffer : m_tile_quads)
        buffer.clear();

    // Two columns only with icons: without them the lines are too low to
    // tell the columns apart.
    if (!icons)
        set_column_limit(1);
    // set_column_limit keeps the limit at 1 or more, so the division below cannot be by zero.
    const int columns = std::min(m_column_limit, 2);
    const int column_width = mx / columns;

    const int prompt = prompt_height();
    add_text(m_more_prompt, bx + px, qy - by - prompt);

    const int bottom_limit = my - prompt;
    // The space a line needs before it may start in this column. Its wrapped height is not known
    // yet, so two text lines are reserved: with 18-pixel text that is 36, more than the 32 of an
    // icon row.
    const int break_height = std::max(min_item_height, 2 * fh);
    int y = 0;
    int column = 0;
    for (menu_region_line& line : m_lines)
    {
        if (!line.valid)
        {
            line.left = line.right = line.top = line.bottom = 0;
            continue;
        }
        if (y + break_height > bottom_limit && column <= columns)
        {
            ++column;
            y = 0;
        }

        // Headings are indented less than entries, carry no tiles and are never wrapped.
        if (line.heading)
        {
            const int w = static_cast<int>(m_font_entry->measure_width(line.text));
            line.left = column * column_width + 10;
            line.right = line.left + w;
            line.top = y;
            line.bottom = y + fh;
            add_text(line.text, line.left, y);
            y += fh;
        }
        else
            place_item(line, column, column_width, columns, text_indent, min_item_height, y);

        // Comes after the placing because the rectangle is known only then.
        if (line.selected)
            m_highlight_quads.add_rect(static_cast<float>(line.left - 1),
                                       static_cast<float>(line.top - 1),
                                       static_cast<float>(line.right + 1),
                                       static_cast<float>(line.bottom + 1), highlight_colour);
        // Rectangles include their bottom edge, so this gap keeps neighbours apart: a line from 0
        // to 32 is followed by one starting at 33, and no pixel row belongs to both.
        y += 1;
    }
}

// Lays out a stale page first, since put_entry leaves the rectangles at zero until then.
int MenuRegion::line_at(int x, int y)
{
    if (m_layout_stale)
        place_entries();
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        const menu_region_line& line = m_lines[i];
        if (line.valid && x >= line.left && x <= line.right && y >= line.top && y <= line.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

void MenuRegion::draw()
{
    if (m_layout_stale)
        place_entries();
    // The order of drawing is the stacking: highlights lie at the back, and text goes on last,
    // over the tiles.
    set_cell_transform();
    m_highlight_quads.draw();
    m_hover_outline.draw();
    for (const tile_buffer& buffer : m_tile_quads)
        buffer.draw();
    if (m_text_quads && m_text_quads->size() > 0)
        m_text_quads->draw();
}

// Every event first forgets the hovered line, and only a movement sets it again. The answer is 0
// except for a left press on a line that has a key.
int MenuRegion::on_mouse_event(const MouseInput& event)
{
    m_hover_line = -1;
    int x = 0, y = 0;
    if (!pixel_to_cell(event.x, event.y, x, y))
        return 0;

    if (event.kind == MOUSE_MOVE)
    {
        m_hover_line = line_at(x, y);
        if (m_hover_line == -1)
            return 0;
        // line_at may have laid out the page, which clears this outline too, so the outline can be
        // filled only after that call.
        m_hover_outline.clear();
        const menu_region_line& line = m_lines[static_cast<size_t>(m_hover_line)];
        // Headings and entries without a key get no outline, although m_hover_line still names
        // them.
        if (!line.heading && line.key != 0)
            m_hover_outline.add_outline(static_cast<float>(line.left - 1),
                                        static_cast<float>(line.top),
                                        static_cast<float>(line.right + 1),
                                        static_cast<float>(line.bottom + 1), hover_colour);
        return 0;
    }
    if (event.kind == MOUSE_PRESS && event.button == MOUSE_LEFT)
    {
        const int i = line_at(x, y);
        return i == -1 ? 0 : m_lines[static_cast<size_t>(i)].key;
    }
    return 0;
}

void MenuRegion::clear_contents()
{
    if (m_text_quads)
        m_text_quads->clear();
    m_highlight_quads.clear();
    m_hover_outline.clear();
    for (tile_buffer& buffer : m_tile_quads)
        buffer.clear();
    formatted_text_clear(m_more_prompt);
    for (menu_region_line& line : m_lines)
        line.valid = false;
    m_hover_line = -1;
}

void MenuRegion::after_resize() { m_layout_stale = true; }

void MenuRegion::put_entry(int index, const formatted_text& text, int colour,
                           const MenuEntry& entry)
{
    ASSERT(index >= 0);
    const size_t want = static_cast<size_t>(index);
    // Doubles until the index fits: index 300 takes 128 lines to 256 and then to 512.
    if (want >= m_lines.size())
    {
        size_t n = m_lines.size();
        while (want >= n)
            n *= 2;
        m_lines.resize(n);
    }

    // Taken only after the resize, which may move the lines and leave an earlier reference
    // dangling.
    menu_region_line& line = m_lines[want];
    line.valid = true;
    formatted_text_clear(line.text);
    // Set before the text is appended, so that the text starts in this colour.
    formatted_text_set_colour(line.text, colour);
    formatted_text_append(line.text, text);
    line.heading = entry.level == MENU_LEVEL_TITLE || entry.level == MENU_LEVEL_SUBTITLE;
    line.selected = entry.is_selected();
    // Only the first hotkey counts; a click gives this one.
    line.key = entry.hotkeys.empty() ? 0 : static_cast<signed char>(entry.hotkeys[0]);
    line.left = line.right = line.top = line.bottom = 0;
    // The line may have held an entry of an earlier page, whose tiles would otherwise remain.
    line.vezaz.clear();
    std::vector<menu_tile> tiles;
    entry.gather_vezaz(tiles);
    for (const menu_tile& tile : tiles)
        line.vezaz.emplace_back(tile.tile, tile.sheet);
    m_layout_stale = true;
}

// Replaces the old prompt. Its line count affects page_capacity at once, while the text is drawn
// by the next place_entries.
void MenuRegion::set_more_prompt(const formatted_text& prompt)
{
    formatted_text_clear(m_more_prompt);
    formatted_text_append(m_more_prompt, prompt);
}

// Three lines of 16 pixels give a border of 2 * 16 + 4 = 36, and my shrinks by the same 36. Both
// place_entries and page_capacity read my, so this has to come before them.
void MenuRegion::set_title_lines(int lines)
{
    by = (lines - 1) * m_font_entry->m_line_height + 4;
    my = ty - by;
}

void MenuRegion::set_column_limit(int columns) { m_column_limit = std::max(columns, 1); }

// With icons, my 500 and a prompt height of 32 leave 468 / 32 = 14 rows, or 28 entries in two
// columns. Without icons a row is the text line plus the one-pixel gap.
int MenuRegion::page_capacity() const
{
    const int row_height =
        options.tile_menu_icons ? ICON_ROW_HEIGHT : m_font_entry->m_line_height + 1;
    // Guards the division below against a font with an unusable line height.
    if (row_height <= 0)
        return 0;
    const int rows = (my - prompt_height()) / row_height;
    return std::min(rows * m_column_limit, MAX_PAGE_ENTRIES);
}
