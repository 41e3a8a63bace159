// The console-style text interface.
#include "frontend/libgui.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>
#include <vector>

#include "foundation/version.h"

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

static std::string console_keys;

int getch_ck()
{
    // Interim: see the header.
    if (console_keys.empty())
        return 27;
    const int key = static_cast<unsigned char>(console_keys[0]);
    console_keys.erase(0, 1);
    return key;
}

void queue_console_keys(const std::string& keys)
{
    console_keys += keys;
}

void clear_console_keys()
{
    console_keys.clear();
}

int screen_columns()
{
    // Interim: see the header.
    return 80;
}

int screen_rows()
{
    // Interim: see the header.
    return 24;
}
