// The console text interface: each call hands over to the entry of the
// table the front end filled.
#include "foundation/text_console.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10095 $");

// The functions below reach the front end through this one object; only the wait total and the
// mouse switch are kept elsewhere.
installed_interface<text_console_interface> text_console("text_console");

void text_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The text is formatted here in full, so the front end gets finished text and a percent sign
    // inside an argument is not read as a format again.
    const std::string text = vformat_whole(format, args);
    va_end(args);
    text_console->write_text(text);
}

void put_char(int c) { text_console->put_char(c); }

void put_double_byte_char(const char* two_bytes) { text_console->put_double_byte_char(two_bytes); }

void put_coloured_char(int colour, int c)
{
    // The colour must be set before the character is written, and it stays set afterwards: nothing
    // here restores the former one.
    set_text_colour(colour);
    put_char(c);
}

void clear_to_line_end() { text_console->clear_to_line_end(); }

void set_text_colour(int colour) { text_console->set_text_colour(colour); }

void set_text_background(int colour) { text_console->set_text_background(colour); }

void goto_region_xy(int x, int y, int region) { text_console->goto_region_xy(x, y, region); }

int wherex() { return text_console->wherex(); }

int wherey() { return text_console->wherey(); }

int screen_rows() { return text_console->screen_rows(); }

int screen_columns() { return text_console->screen_columns(); }

void clear_screen() { text_console->clear_screen(); }

void clear_message_window() { text_console->clear_message_window(); }

void write_message_line(int line, int colour, const std::string& text, int start_col, bool new_line)
{
    text_console->write_message_line(line, colour, text, start_col, new_line);
}

void set_cursor_enabled(bool on) { text_console->set_cursor_enabled(on); }

bool cursor_enabled() { return text_console->cursor_enabled(); }

// The total only grows, so the wait within a stretch of work is the difference of two readings.
static long long waited_microseconds = 0;

long long console_wait_microseconds() { return waited_microseconds; }

namespace
{
// Adds the time of a wait for the player or of a pause to the total.
struct wait_timer
{
    // The steady clock never runs backwards, so setting the system time during a wait cannot spoil
    // the total.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    wait_timer() = default;
    // A copy would add the same wait a second time when it is destroyed.
    wait_timer(const wait_timer&) = delete;
    wait_timer& operator=(const wait_timer&) = delete;
    ~wait_timer()
    {
        waited_microseconds += std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
    }
};
} // namespace

int get_key()
{
    // Destroyed only after the key has been fetched, so the whole wait counts.
    wait_timer timer;
    return text_console->get_key();
}

bool key_waiting() { return text_console->key_waiting(); }

void read_line_input(std::string& line, int maxlen)
{
    wait_timer timer;
    text_console->read_line_input(line, maxlen);
}

void read_line_input(char* buf, int maxlen)
{
    std::string line;
    // This overload does the timing; a second timer here would count the wait twice.
    read_line_input(line, maxlen);
    // The line may take one character even with a maximum of 0; the buffer
    // holds only maxlen + 1 bytes.
    const size_t room = maxlen > 0 ? static_cast<size_t>(maxlen) : 0;
    // With maxlen 0 and the line "a", n is 0 and only the end mark is written; with maxlen 5 and
    // "abc", n is 3 and buf[3] ends the text.
    const size_t n = std::min(line.size(), room);
    line.copy(buf, n);
    // std::string::copy writes no end mark of its own.
    buf[n] = 0;
}

void delay_ms(int ms)
{
    wait_timer timer;
    text_console->delay_ms(ms);
}

void set_need_redraw() { text_console->set_need_redraw(); }

bool set_mouse_enabled(bool on)
{
    // Returns the value just set, not the former one.
    yorel_state.mouse_enabled = on;
    return on;
}
