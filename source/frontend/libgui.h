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
// The width and height of the current text area.
// Interim: the window layout is still to come; the area is 80 by 24.
int screen_columns();
int screen_rows();

// One key from the console input.
// Interim: the window's event loop is not built yet; keys come from a queue
// that tests fill, and an empty queue reads as Escape (27).
int getch_ck();
void queue_console_keys(const std::string& keys);
void clear_console_keys();

// The in-memory model, for tests: the text of a 1-based row (trailing unset
// cells left out) and the colour written at a cell (-1 when nothing is there).
std::string screen_line_text(int y);
int screen_cell_colour(int x, int y);
int current_text_colour();

// Redraws the window, then sleeps that many milliseconds.
void delay_ms(int ms);
