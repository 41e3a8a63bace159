// The console-style text interface of the front end: the text colour, the
// cursor of the current text region and formatted writing at it.
#pragma once

#include <string>

// Interim: the text regions of the window are still to come. The written text
// is kept in a plain in-memory model of the main text region (rows of
// characters with their colours) that tests can read back.

// Region 0 is the main text region; x and y are 1-based.
void goto_region_xy(int x, int y, int region = 0);
int wherex();
int wherey();
void set_text_colour(int colour);
// Writes at the cursor; a newline moves to column 1 of the next row.
void text_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Clears the text and puts the cursor at (1, 1).
void clear_screen();

// The in-memory model, for tests: the text of a 1-based row (trailing unset
// cells left out) and the colour written at a cell (-1 when nothing is there).
std::string screen_line_text(int y);
int screen_cell_colour(int x, int y);
int current_text_colour();

// Redraws the window, then sleeps that many milliseconds.
void delay_ms(int ms);

// The message window. Interim: an in-memory model of the message region,
// `yorel_view.msg_size.y` lines high, that tests read back; the real region is
// still to come.
//
// Writes text at a 0-based line in the colour, from the 1-based column (0 is
// 2 when delay_message_clear is on, else 1); with scroll, a write on the last
// line scrolls the region up one line afterwards.
void message_window_print(int line, int colour, const std::string& text, int column = 0,
                          bool scroll = false);
void message_window_clear();
// The model, for tests: a 0-based line's text (trailing unset cells left out)
// and the colour at a 1-based column (-1 when nothing is there).
std::string message_window_line(int line);
int message_window_colour(int column, int line);

// The width and height of the current text area. Interim: a fixed size,
// 80 by 25 unless set.
int screen_columns();
int screen_rows();
void set_screen_size(int columns, int rows);

bool cursor_enabled();
void set_cursor_enabled(bool on);
