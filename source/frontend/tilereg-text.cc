/*
 * Keeps the characters and colour attributes of text areas in two parallel arrays, stored row by
 * row, and draws them through the region's font. Text reaches them through write_chars at a write
 * position shared by all text regions; write_text splits its input at newlines and scrolls.
 * Resizing refills both arrays with blanks, so earlier text is lost. The text cursor is shared too
 * and sits in the grid only while a draw runs. The derived regions turn mouse presses into key
 * codes, and MessageRegion adds hover text and a backing.
 */
#include "frontend/tilereg-text.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

#include "config/macro.h"
#include "foundation/coord.h"
#include "foundation/debug.h"
#include "foundation/version.h"
#include "frontend/tilebuf.h"
#include "frontend/tilefont.h"

REVISION("$Rev: 10184 $");

TextRegion* TextRegion::current_text_region = nullptr;
int TextRegion::write_col = 0;
int TextRegion::write_row = 0;
int TextRegion::text_attribute = 0;
bool TextRegion::text_cursor_visible = false;
TextRegion* TextRegion::text_cursor_region = nullptr;
int TextRegion::text_cursor_col = 0;
int TextRegion::text_cursor_row = 0;

TextRegion::TextRegion(FTFont* font) : m_text_font(font)
{
    ASSERT(font);
    dx = font->m_widest_advance;
    dy = font->m_line_height;
}

void TextRegion::after_resize()
{
    // A box smaller than its borders can leave mx or my negative. Each is raised to 0 first, since
    // a negative value cast to size_t would ask for a huge array.
    const size_t cells = static_cast<size_t>(std::max(0, mx)) * std::max(0, my);
    m_chars.assign(cells, ' ');
    m_colours.assign(cells, 0);
}

void TextRegion::clear_contents()
{
    std::fill(m_chars.begin(), m_chars.end(), ' ');
    std::fill(m_colours.begin(), m_colours.end(), 0);
}

void TextRegion::write_chars(const char* bytes, int count)
{
    // A row outside the grid takes nothing; the column still advances.
    if (write_row >= 0 && write_row < my)
    {
        for (int i = 0; i < count; ++i)
        {
            const int col = write_col + i;
            // Cells left of the grid are skipped singly, while the right edge ends the loop. With
            // mx 80, write_col 78 and count 4, columns 78 and 79 are stored and write_col ends at
            // 82.
            if (col < 0)
                continue;
            if (col >= mx)
                break;
            const int idx = write_row * mx + col;
            m_chars[idx] = bytes[i];
            m_colours[idx] = text_attribute;
        }
    }
    write_col += count;
}

void TextRegion::write_text(const std::string& text)
{
    size_t start = 0;
    // The <= gives a text that ends in a newline one more pass: start equals the size, find
    // returns npos, the empty piece writes nothing and the loop ends.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        const bool newline = end != std::string::npos;
        if (!newline)
            end = text.size();

        std::string piece = text.substr(start, end - start);
        piece.erase(std::remove(piece.begin(), piece.end(), '\r'), piece.end());
        if (!piece.empty())
            write_chars(piece.data(), piece.size());

        if (!newline)
            break;
        write_col = 0;
        ++write_row;
        // With my 24, a newline on row 23 makes write_row 24; scroll_up shifts the grid and brings
        // write_row back to 23, so the next piece lands on the blanked last row.
        if (write_row == my)
            scroll_up();
        start = end + 1;
    }

    // The write position stays as it is, since move_to takes 1-based values; the call serves to
    // bring the visible cursor along.
    if (text_cursor_visible)
        move_to(write_col + 1, write_row + 1);
}

void TextRegion::put_char(char c)
{
    const char byte = c ? c : ' ';
    write_chars(&byte, 1);
}

void TextRegion::put_double_byte(const char* two_bytes) { write_chars(two_bytes, 2); }

void TextRegion::clear_line_end()
{
    const int adrs = write_row * mx;
    ASSERT(adrs + mx - 1 < mx * my);
    for (int col = std::max(0, write_col); col < mx; ++col)
    {
        m_chars[adrs + col] = ' ';
        m_colours[adrs + col] = text_attribute;
    }
}

void TextRegion::scroll_up()
{
    if (mx > 0 && my > 0)
    {
        std::move(m_chars.begin() + mx, m_chars.end(), m_chars.begin());
        std::move(m_colours.begin() + mx, m_colours.end(), m_colours.begin());
        std::fill(m_chars.end() - mx, m_chars.end(), ' ');
        std::fill(m_colours.end() - mx, m_colours.end(), 0);
    }
    // Both shared rows follow the text they pointed at. They stop at 0, and the -1 of a hidden
    // cursor is left alone.
    if (write_row > 0)
        --write_row;
    if (text_cursor_row > 0)
        --text_cursor_row;
}

void TextRegion::move_to(int x, int y)
{
    ASSERT(x >= 1);
    ASSERT(y >= 1);
    write_col = x - 1;
    write_row = y - 1;
    if (text_cursor_visible)
    {
        text_cursor_col = x - 1;
        text_cursor_row = y - 1;
        text_cursor_region = current_text_region;
    }
}

void TextRegion::set_colour(int c) { text_attribute = c; }

// Keeps the foreground in the low four bits: attribute 7 with c 1 gives 1 * 16 + 7 = 23.
// set_colour replaces the whole attribute, so a background has to be set after it.
void TextRegion::set_background(int c) { text_attribute = c * 16 + text_attribute % 16; }

int TextRegion::column() { return write_col + 1; }

int TextRegion::row() { return write_row + 1; }

void TextRegion::show_cursor(bool on)
{
    text_cursor_visible = on;
    if (text_cursor_region)
        text_cursor_col = text_cursor_row = -1;
    if (on)
    {
        text_cursor_col = write_col;
        text_cursor_row = write_row;
        text_cursor_region = current_text_region;
    }
}

void TextRegion::place_cursor_cell()
{
    m_saved_index = -1;
    // A cursor in the first column or row is not drawn; -1 means hidden.
    if (text_cursor_region != this || text_cursor_col <= 0 || text_cursor_row <= 0
        || text_cursor_col >= mx || text_cursor_row >= my)
    {
        return;
    }
    m_saved_index = text_cursor_row * mx + text_cursor_col;
    m_saved_char = m_chars[m_saved_index];
    m_saved_colour = m_colours[m_saved_index];
    m_chars[m_saved_index] = '_';
    m_colours[m_saved_index] = 15;
}

void TextRegion::restore_cursor_cell()
{
    if (m_saved_index < 0)
        return;
    m_chars[m_saved_index] = m_saved_char;
    m_colours[m_saved_index] = m_saved_colour;
    m_saved_index = -1;
}

void TextRegion::draw()
{
    // The underscore is in the grid for this one call. Without the restore it would stay behind as
    // text once the cursor moved on.
    place_cursor_cell();
    m_text_font->draw_char_grid(px + bx, py + by, m_chars.data(), m_colours.data(), mx, my, false);
    restore_cursor_cell();
}

bool StatRegion::tooltip_text(std::string& tip)
{
    if (mouse_mode != MOUSE_COMMAND)
        return false;
    tip = "[L-Click] Rest / Search for a while";
    return true;
}

int StatRegion::on_mouse_event(const MouseInput& event)
{
    if (mouse_mode != MOUSE_COMMAND || event.kind != MOUSE_PRESS || event.button != MOUSE_LEFT
        || !inside(event.x, event.y))
    {
        return 0;
    }
    return '5';
}

int CRTRegion::on_mouse_event(const MouseInput& event)
{
    if (event.kind == MOUSE_PRESS && event.button == MOUSE_LEFT)
        return MOUSE_KEY_CLICK;
    return 0;
}

MessageRegion::MessageRegion(FTFont* font) : TextRegion(font) {}

void MessageRegion::set_overlay(bool on) { m_overlay = on; }

bool MessageRegion::tooltip_text(std::string& tip)
{
    if (mouse_mode != MOUSE_COMMAND)
        return false;
    tip = "[L-Click] Browse message history";
    return true;
}

int MessageRegion::on_mouse_event(const MouseInput& event)
{
    if (event.kind != MOUSE_PRESS || event.button != MOUSE_LEFT || !inside(event.x, event.y))
        return 0;
    // Ctrl-P: the message history.
    return mouse_mode == MOUSE_COMMAND ? 16 : 0;
}

int MessageRegion::used_rows() const
{
    for (int row = my - 1; row >= 0; --row)
        for (int col = 0; col < mx; ++col)
            if (m_chars[row * mx + col] != ' ')
                return row + 1;
    return 0;
}

void MessageRegion::draw()
{
    if (!m_overlay && !m_hover_text.empty())
    {
        m_text_font->draw_label(px + bx, py + by, m_hover_text, coord_def(px, py),
                                coord_def(qx, qy), 15, false, 0, 0, 0);
        return;
    }

    place_cursor_cell();
    if (m_overlay)
    {
        // Counted after the cursor is placed, so a cursor drawn below the last text gets backing
        // too: in row index 3 it makes this at least 4.
        const int rows = used_rows();
        if (rows > 0)
        {
            shape_buffer backing;
            backing.add_rect(px, py, qx, py + rows * m_text_font->m_line_height,
                             rgba_colour(100, 100, 100, 100));
            // The rectangle is in window pixels, so a cell transform left by another region must
            // go first. It is drawn before the grid to lie beneath the text.
            glLoadIdentity();
            backing.draw();
        }
    }
    m_text_font->draw_char_grid(px + bx, py + by, m_chars.data(), m_colours.data(), mx, my,
                                m_overlay);
    restore_cursor_cell();
}
