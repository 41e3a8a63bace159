// The console text interface: the small terminal-like vocabulary through
// which the whole game writes text and reads keys. Every call acts on the
// current text region (the full-window text screen, the message area or the
// status area). Columns and rows count from 1; colours are the console
// colours 0 to 15, an attribute byte holding the background in bits 4 to 7.
//
// The calls go through an interface that the front end answers
// (frontend/libgui.h) and start-up installs first thing (see
// foundation/installed_interface.h), so code of any layer can write and
// read without knowing the window: text written to nowhere or a key read
// from nowhere would only hide that a program skipped its start-up.
#pragma once

#include <string>

#include "foundation/installed_interface.h"

// The regions goto_region_xy can make current.
enum text_region_type
{
    TEXT_REGION_CRT = 0,     // the full-window text screen: the text layer
    TEXT_REGION_MESSAGE = 1, // the message area: the game layer
    TEXT_REGION_STAT = 2,    // the status area: the game layer
    TEXT_REGION_KEEP = 5,    // the current region; any other value too
};

// Special keys have codes of their own above the characters. A modifier
// value M (Shift 4, Ctrl 2, left Alt 1) moves a key into a block at
// 1000 + 256 * M; the cursor keys use 10 above for Shift alone and 20 above
// for Ctrl alone instead.
enum special_key_codes
{
    CK_BKSP = 8,
    CK_ENTER = 13,
    CK_ESCAPE = 27,
    CK_DELETE = 129,
    CK_UP = 130,
    CK_DOWN = 131,
    CK_LEFT = 132,
    CK_RIGHT = 133,
    CK_INSERT = 134,
    CK_HOME = 135,
    CK_END = 136,
    CK_CLEAR = 137,
    CK_PGUP = 138,
    CK_PGDN = 139,
    CK_SHIFT_UP = 140,
    CK_CTRL_UP = 150,
    CK_MODIFIED_BASE = 1000, // + 256 * M
    CK_ALT_CHAR = 3000,      // + a character typed with Alt
};

// What the console asks of whoever shows the text and delivers the keys.
// Each method answers the call of the same name below.
class text_console_interface
{
public:
    virtual void write_text(const std::string& text) = 0;
    virtual void put_char(int c) = 0;
    virtual void put_double_byte_char(const char* two_bytes) = 0;
    virtual void clear_to_line_end() = 0;
    virtual void set_text_colour(int colour) = 0;
    virtual void set_text_background(int colour) = 0;
    virtual void goto_region_xy(int x, int y, int region) = 0;
    virtual int wherex() = 0;
    virtual int wherey() = 0;
    virtual int screen_rows() = 0;
    virtual int screen_columns() = 0;
    virtual void clear_screen() = 0;
    virtual void clear_message_window() = 0;
    virtual void write_message_line(int line, int colour, const std::string& text, int start_col,
                                    bool new_line) = 0;
    virtual void set_cursor_enabled(bool on) = 0;
    virtual bool cursor_enabled() = 0;
    virtual int get_key() = 0;
    virtual bool key_waiting() = 0;
    virtual void read_line_input(std::string& line, int maxlen) = 0;
    virtual void delay_ms(int ms) = 0;
    virtual void set_need_redraw() = 0;

protected:
    ~text_console_interface() = default;
};

extern installed_interface<text_console_interface> text_console;

// Writing at the write position of the current text region.
void text_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The character's low byte; 0 writes a space.
void put_char(int c);
void put_double_byte_char(const char* two_bytes);
void put_coloured_char(int colour, int c);
// Blanks the rest of the row in the current colours; the position stays.
void clear_to_line_end();
// The whole attribute, so the background goes back to bits 4 to 7 (often 0).
void set_text_colour(int colour);
void set_text_background(int colour);

// Makes the region of the kind current (showing its layer) and moves to
// column x, row y (both at least 1). TEXT_REGION_KEEP, and any kind not
// named, only moves.
void goto_region_xy(int x, int y, int region = TEXT_REGION_KEEP);
int wherex();
int wherey();
int screen_rows();
// The message area's columns while the game layer is shown, the text
// screen's while the text layer is, 0 during the title.
int screen_columns();
// Empties every text region and the menu and selects the text screen at
// (1, 1); no region shows the cursor.
void clear_screen();
// Empties the message area and shows the game layer; the current region and
// the write position stay.
void clear_message_window();
// One message on line (0-based) of the message area, from the start column
// (0: the default, 2 with delay_message_clear, else 1); with a new line
// wanted on the last line, the area scrolls up.
void write_message_line(int line, int colour, const std::string& text, int start_col,
                        bool new_line);

void set_cursor_enabled(bool on);
bool cursor_enabled();

// The next key code; never 0. Also usable as a key-source function.
int get_key();
// A key press waits; mouse events and key releases do not count.
bool key_waiting();
// A line of at most maxlen characters (fewer when the region has fewer
// columns left, never more than 40, at least 1), edited with Backspace,
// ended with Enter (remembered for the Up key of later lines) or Escape
// (empty). Ctrl-V takes the next key literally.
void read_line_input(std::string& line, int maxlen);
// The same into a buffer of maxlen + 1 bytes, which is never passed.
void read_line_input(char* buf, int maxlen);

// Redraws the window now, then sleeps (only while a window is open); no
// events are handled meanwhile.
void delay_ms(int ms);
// Microseconds spent so far in get_key, read_line_input and delay_ms:
// waiting for the player or pausing, time that no script spent working.
long long console_wait_microseconds();
void set_need_redraw();
bool set_mouse_enabled(bool on);
