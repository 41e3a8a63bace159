// Text regions: screen regions whose cells are characters of one font. The
// status area, the message area and the full-window text screen each hold a
// grid of characters and colour attributes (foreground in bits 0 to 3,
// background in bits 4 to 7). The write position, the colour and the text
// cursor are shared by all of them: there is one current text region, which
// the console text interface writes to.
#pragma once

#include <string>
#include <vector>

#include "frontend/tilereg.h"

class TextRegion : public Region
{
public:
    explicit TextRegion(FTFont* font);

    int on_mouse_event(const MouseInput& event) override = 0;
    void draw() override;
    void clear_contents() override;
    // New grids of mx x my blank cells.
    void after_resize() override;

    // Writes at the write position; newlines start the next row, scrolling
    // from the last one; carriage returns are dropped.
    void write_text(const std::string& text);
    // count bytes on the current row, unread; what passes the right edge is
    // dropped, but the write column advances by count all the same.
    void write_chars(const char* bytes, int count);
    // The byte 0 is written as a space.
    void put_char(char c);
    void put_double_byte(const char* two_bytes);
    // Blanks the row from the write column in the current attribute, so a
    // background colour fills the rest of the line.
    void clear_line_end();
    void scroll_up();

    // The shared text state; x and y are 1-based.
    static void move_to(int x, int y);
    static void set_colour(int c);
    static void set_background(int c);
    static int column();
    static int row();
    static void show_cursor(bool on);

    static TextRegion* current_text_region;
    static int write_col, write_row;
    static int text_attribute;
    static bool text_cursor_visible;
    static TextRegion* text_cursor_region;
    static int text_cursor_col, text_cursor_row;

    std::vector<unsigned char> m_chars;
    std::vector<unsigned char> m_colours;
    FTFont* m_text_font;

protected:
    // Puts the cursor's underscore into the grid when this region shows a
    // cursor past the first row and column; restore_cursor_cell undoes it.
    void place_cursor_cell();
    void restore_cursor_cell();

private:
    int m_saved_index = -1;
    unsigned char m_saved_char = 0, m_saved_colour = 0;
};

// The status panel's area: a left click rests while a command is read.
class StatRegion : public TextRegion
{
public:
    using TextRegion::TextRegion;
    bool tooltip_text(std::string& tip) override;
    int on_mouse_event(const MouseInput& event) override;
};

// The full-window text screen: any left click is a click key.
class CRTRegion : public TextRegion
{
public:
    using TextRegion::TextRegion;
    int on_mouse_event(const MouseInput& event) override;
};

// The message area. While the mouse hovers over something described, that
// description replaces the messages, unless the area lies over the dungeon
// view, where it gets a translucent backing and shadowed text instead.
class MessageRegion : public TextRegion
{
public:
    explicit MessageRegion(FTFont* font);
    bool tooltip_text(std::string& tip) override;
    int on_mouse_event(const MouseInput& event) override;
    void draw() override;

    void set_overlay(bool on);
    // Row index + 1 of the last row holding anything but spaces; 0 when all
    // rows are blank.
    int used_rows() const;

    std::string m_hover_text;
    bool m_overlay = false;
};
