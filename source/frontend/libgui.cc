// The console-style text interface.
#include "frontend/libgui.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>
#include <vector>

#include "config/options.h"
#include "foundation/version.h"
#include "view/view.h"

REVISION("$Rev: 10440 $");

namespace
{
struct screen_cell
{
    char ch = ' ';
    int colour = -1;
};

// Interim: one unbounded grid of rows stands in for the main text region.
struct text_model
{
    std::vector<std::vector<screen_cell>> rows;
    int x = 1, y = 1;
    int colour = 7;
};
} // namespace

static text_model screen;

void goto_region_xy(int x, int y, int)
{
    screen.x = x < 1 ? 1 : x;
    screen.y = y < 1 ? 1 : y;
}

int wherex()
{
    return screen.x;
}

int wherey()
{
    return screen.y;
}

void set_text_colour(int colour)
{
    screen.colour = colour;
}

int current_text_colour()
{
    return screen.colour;
}

static void put_char(char c)
{
    if (c == '\n')
    {
        screen.x = 1;
        ++screen.y;
        return;
    }
    if (static_cast<int>(screen.rows.size()) < screen.y)
        screen.rows.resize(screen.y);
    std::vector<screen_cell>& row = screen.rows[screen.y - 1];
    if (static_cast<int>(row.size()) < screen.x)
        row.resize(screen.x);
    row[screen.x - 1] = {c, screen.colour};
    ++screen.x;
}

void text_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0)
    {
        std::vector<char> buf(n + 1);
        vsnprintf(buf.data(), buf.size(), format, args);
        for (int i = 0; i < n; ++i)
            put_char(buf[i]);
    }
    va_end(args);
}

void clear_screen()
{
    screen.rows.clear();
    screen.x = screen.y = 1;
}

std::string screen_line_text(int y)
{
    std::string s;
    if (y < 1 || y > static_cast<int>(screen.rows.size()))
        return s;
    for (const screen_cell& cell : screen.rows[y - 1])
        s += cell.ch;
    return s;
}

int screen_cell_colour(int x, int y)
{
    if (y < 1 || y > static_cast<int>(screen.rows.size()))
        return -1;
    const std::vector<screen_cell>& row = screen.rows[y - 1];
    if (x < 1 || x > static_cast<int>(row.size()))
        return -1;
    return row[x - 1].colour;
}

void delay_ms(int ms)
{
    // Interim: no window is open yet, so there is nothing to redraw first.
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Interim: the message region as rows of cells.
static std::vector<std::vector<screen_cell>> message_rows;
static int text_columns = 80;
static int text_rows = 25;
static bool text_cursor = false;

static void fit_message_rows()
{
    const int h = yorel_view.msg_size.y < 1 ? 1 : yorel_view.msg_size.y;
    message_rows.resize(h);
}

void message_window_print(int line, int colour, const std::string& text, int column, bool scroll)
{
    fit_message_rows();
    const int h = static_cast<int>(message_rows.size());
    if (line < 0 || line >= h)
        return;
    if (column == 0)
        column = options.delay_message_clear ? 2 : 1;
    std::vector<screen_cell>& row = message_rows[line];
    const size_t end = column - 1 + text.size();
    if (row.size() < end)
        row.resize(end);
    for (size_t i = 0; i < text.size(); ++i)
        row[column - 1 + i] = {text[i], colour};
    if (scroll && line == h - 1)
    {
        message_rows.erase(message_rows.begin());
        message_rows.emplace_back();
    }
}

void message_window_clear()
{
    message_rows.clear();
    fit_message_rows();
}

std::string message_window_line(int line)
{
    std::string s;
    if (line < 0 || line >= static_cast<int>(message_rows.size()))
        return s;
    for (const screen_cell& cell : message_rows[line])
        s += cell.colour < 0 ? ' ' : cell.ch;
    return s;
}

int message_window_colour(int column, int line)
{
    if (line < 0 || line >= static_cast<int>(message_rows.size()))
        return -1;
    const std::vector<screen_cell>& row = message_rows[line];
    if (column < 1 || column > static_cast<int>(row.size()))
        return -1;
    return row[column - 1].colour;
}

int screen_columns()
{
    return text_columns;
}

int screen_rows()
{
    return text_rows;
}

void set_screen_size(int columns, int rows)
{
    text_columns = columns;
    text_rows = rows;
}

bool cursor_enabled()
{
    return text_cursor;
}

void set_cursor_enabled(bool on)
{
    text_cursor = on;
}
