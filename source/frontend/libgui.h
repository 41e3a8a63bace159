// The console text interface: the small terminal-like vocabulary through
// which the whole game writes text and reads keys. Every function acts on the
// current text region (the full-window text screen, the message area or the
// status area) or hands the call to the framework. Columns and rows count
// from 1; colours are the console colours 0 to 15, an attribute byte holding
// the background in bits 4 to 7.
//
// Without a window the framework starts headless on first use: the text
// goes into the regions' grids, where tests read it back, and keys come from
// the framework's event queue.
#pragma once

#include <string>

#include "frontend/tilesdl.h"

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

// The next key code from the framework's loop; never 0. Also usable as a
// key-source function.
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
void set_need_redraw();
bool set_mouse_enabled(bool on);

// Reads of the text regions' grids, for tests and screen dumps: a 1-based
// row of the region of the kind (the current one for TEXT_REGION_KEEP)
// without its trailing blanks, and the attribute of one cell (-1 outside).
std::string screen_line_text(int y, int region = TEXT_REGION_KEEP);
int screen_cell_colour(int x, int y, int region = TEXT_REGION_KEEP);
int current_text_colour();
// The same for the message area, by 0-based line; there a written space is
// kept, and only blank cells (a space of colour 0) are left out.
std::string message_window_line(int line);
int message_window_colour(int column, int line);
// Gives the headless text screen and message area another width, the text
// screen another height and the message area the height of the view
// geometry, for tests of text that depends on them.
void set_screen_size(int columns, int rows);
