// The console text interface over the text regions: the front end's
// answers to the calls of foundation/text_console.h, and reads of the
// regions' grids for tests and screen dumps.
//
// Without a window the framework starts headless on first use: the text
// goes into the regions' grids, where tests read it back, and keys come from
// the framework's event queue.
#pragma once

#include <string>

#include "foundation/text_console.h"
#include "frontend/tilesdl.h"

// Fills the console's table with the text regions' functions. Every program
// calls it first thing at start-up.
void fill_text_console();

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
