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

// The console (foundation/text_console.h) over the text regions; start-up
// installs it first thing.
class region_text_console : public text_console_interface
{
public:
    void write_text(const std::string& text) override;
    void put_char(int c) override;
    void put_double_byte_char(const char* two_bytes) override;
    void clear_to_line_end() override;
    void set_text_colour(int colour) override;
    void set_text_background(int colour) override;
    void goto_region_xy(int x, int y, int region) override;
    int wherex() override;
    int wherey() override;
    int screen_rows() override;
    int screen_columns() override;
    void clear_screen() override;
    void clear_message_window() override;
    void write_message_line(int line, int colour, const std::string& text, int start_col,
                            bool new_line) override;
    void set_cursor_enabled(bool on) override;
    bool cursor_enabled() override;
    int get_key() override;
    bool key_waiting() override;
    void read_line_input(std::string& line, int maxlen) override;
    void delay_ms(int ms) override;
    void set_need_redraw() override;
};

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
