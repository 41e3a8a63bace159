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

text_console_table text_console = {};

// The entry, or a stop that names it: text written to nowhere or a key read
// from nowhere would only hide that a program skipped its start-up.
template <typename F> static F filled(F entry, const char* name)
{
    if (!entry)
    {
        fprintf(stderr, "text console: %s called before the front end filled the table\n", name);
        fflush(stderr);
        abort();
    }
    return entry;
}

#define TEXT_CONSOLE(name) filled(text_console.name, #name)

void text_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = vformat_whole(format, args);
    va_end(args);
    TEXT_CONSOLE(write_text)(text);
}

void put_char(int c) { TEXT_CONSOLE(put_char)(c); }

void put_double_byte_char(const char* two_bytes) { TEXT_CONSOLE(put_double_byte_char)(two_bytes); }

void put_coloured_char(int colour, int c)
{
    set_text_colour(colour);
    put_char(c);
}

void clear_to_line_end() { TEXT_CONSOLE(clear_to_line_end)(); }

void set_text_colour(int colour) { TEXT_CONSOLE(set_text_colour)(colour); }

void set_text_background(int colour) { TEXT_CONSOLE(set_text_background)(colour); }

void goto_region_xy(int x, int y, int region) { TEXT_CONSOLE(goto_region_xy)(x, y, region); }

int wherex() { return TEXT_CONSOLE(wherex)(); }

int wherey() { return TEXT_CONSOLE(wherey)(); }

int screen_rows() { return TEXT_CONSOLE(screen_rows)(); }

int screen_columns() { return TEXT_CONSOLE(screen_columns)(); }

void clear_screen() { TEXT_CONSOLE(clear_screen)(); }

void clear_message_window() { TEXT_CONSOLE(clear_message_window)(); }

void write_message_line(int line, int colour, const std::string& text, int start_col, bool new_line)
{
    TEXT_CONSOLE(write_message_line)(line, colour, text, start_col, new_line);
}

void set_cursor_enabled(bool on) { TEXT_CONSOLE(set_cursor_enabled)(on); }

bool cursor_enabled() { return TEXT_CONSOLE(cursor_enabled)(); }

static long long waited_microseconds = 0;

long long console_wait_microseconds() { return waited_microseconds; }

namespace
{
// Adds the time of a wait for the player or of a pause to the total.
struct wait_timer
{
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    wait_timer() = default;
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
    wait_timer timer;
    return TEXT_CONSOLE(get_key)();
}

bool key_waiting() { return TEXT_CONSOLE(key_waiting)(); }

void read_line_input(std::string& line, int maxlen)
{
    wait_timer timer;
    TEXT_CONSOLE(read_line_input)(line, maxlen);
}

void read_line_input(char* buf, int maxlen)
{
    std::string line;
    read_line_input(line, maxlen);
    // The line may take one character even with a maximum of 0; the buffer
    // holds only maxlen + 1 bytes.
    const size_t room = maxlen > 0 ? static_cast<size_t>(maxlen) : 0;
    const size_t n = std::min(line.size(), room);
    line.copy(buf, n);
    buf[n] = 0;
}

void delay_ms(int ms)
{
    wait_timer timer;
    TEXT_CONSOLE(delay_ms)(ms);
}

void set_need_redraw() { TEXT_CONSOLE(set_need_redraw)(); }

bool set_mouse_enabled(bool on)
{
    yorel_state.mouse_enabled = on;
    return on;
}
