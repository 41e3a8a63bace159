// The console text interface over the text regions.
#include "frontend/libgui.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <vector>

#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"

REVISION("$Rev: 10095 $");

// The last line ended with Enter, for the Up key of any later line.
static char recall_buffer[128];
// How many bytes of recall_buffer count, as the buffer has no ending zero. Entering an empty line
// sets it to 0, after which Up recalls nothing.
static int recall_length = 0;

// The longest line read_line_input takes.
constexpr int LINE_INPUT_MAX = 40;

static TextRegion& current_region()
{
    // Must come before the next line, which dereferences the region pointer without a check.
    vezaz_framework.ensure_open();
    return *TextRegion::current_text_region;
}

void region_text_console::write_text(const std::string& text) { current_region().write_text(text); }

void region_text_console::put_char(int c)
{
    // Only the low byte is written: 0x141 becomes 0x41, 'A'.
    current_region().put_char(static_cast<char>(c & 0xFF));
}

void region_text_console::put_double_byte_char(const char* two_bytes)
{
    current_region().put_double_byte(two_bytes);
}

void region_text_console::clear_to_line_end() { current_region().clear_line_end(); }

// Colour, background and cursor are static state of TextRegion, shared by the regions, so setting
// them needs no open window.
void region_text_console::set_text_colour(int colour) { TextRegion::set_colour(colour); }

void region_text_console::set_text_background(int colour) { TextRegion::set_background(colour); }

void region_text_console::goto_region_xy(int x, int y, int region)
{
    vezaz_framework.goto_text_region(x, y, region);
}

static int region_wherex() { return TextRegion::column(); }

static int region_wherey() { return TextRegion::row(); }

int region_text_console::screen_rows()
{
    vezaz_framework.ensure_open();
    return vezaz_framework.screen_rows();
}

int region_text_console::screen_columns()
{
    vezaz_framework.ensure_open();
    return vezaz_framework.screen_columns();
}

void region_text_console::clear_screen() { vezaz_framework.clear_screen(); }

void region_text_console::clear_message_window() { vezaz_framework.clear_message_window(); }

void region_text_console::write_message_line(int line, int colour, const std::string& text,
                                             int start_col, bool new_line)
{
    vezaz_framework.write_message_line(line, colour, text, start_col, new_line);
}

void region_text_console::set_cursor_enabled(bool on) { TextRegion::show_cursor(on); }

bool region_text_console::cursor_enabled() { return TextRegion::text_cursor_visible; }

static int region_get_key()
{
    vezaz_framework.ensure_open();
    return vezaz_framework.get_key();
}

bool region_text_console::key_waiting()
{
    vezaz_framework.ensure_open();
    return vezaz_framework.key_waiting();
}

// The length of the last character of the line: a byte of 128 or above
// starts a two-byte character.
static size_t last_char_length(const std::string& line)
{
    // Walks from the start because the last byte alone does not tell whether it is a character or
    // the second half of one. For 'a' and a two-byte character the steps are 1 and 2, so the
    // result is 2. An empty line gives 0, and a lone first byte at the end counts as 1.
    size_t i = 0, last = 0;
    while (i < line.size())
    {
        last = static_cast<unsigned char>(line[i]) >= 128 && i + 1 < line.size() ? 2 : 1;
        i += last;
    }
    return last;
}

// Shows the line at (x, y): control bytes as a caret and their letter,
// two-byte characters whole; then the input cursor and blanks over what a
// longer earlier text left.
static void show_input_line(const std::string& line, int x, int y)
{
    TextRegion& region = current_region();
    TextRegion::move_to(x, y);
    for (size_t i = 0; i < line.size(); ++i)
    {
        const unsigned char c = line[i];
        if (c >= 1 && c <= 26)
        {
            // Byte 1 is shown as ^A, since 1 + 64 is 65, 'A'; byte 26 as ^Z.
            region.put_char('^');
            region.put_char(static_cast<char>(c + 64));
        }
        else if (c >= 128)
        {
            // A lone last byte of a two-byte character is not shown.
            if (i + 1 < line.size())
            {
                region.put_double_byte(&line[i]);
                ++i;
            }
        }
        else
            region.put_char(static_cast<char>(c));
    }
    region.write_text("_             ");
    TextRegion::move_to(x + static_cast<int>(line.size()), y);
}

// Edits one line at the cursor until Enter or Escape. Escape returns an empty line, which the
// caller cannot tell from Enter on nothing, and leaves the recalled line alone.
void region_text_console::read_line_input(std::string& line, int maxlen)
{
    TextRegion& region = current_region();
    const int x = region_wherex();
    const int y = region_wherey();

    // With 80 columns, a start at 70 and a maxlen of 40, 10 remain. The floor of 1 is applied
    // last, so that even a start at the region's edge accepts a byte.
    if (x + maxlen > region.mx)
        maxlen = region.mx - x;
    if (maxlen > LINE_INPUT_MAX)
        maxlen = LINE_INPUT_MAX;
    if (maxlen < 1)
        maxlen = 1;

    line.clear();
    TextRegion::move_to(x, y);
    region.put_char('_');

    bool done = false;
    while (!done)
    {
        int key = region_get_key();
        bool literal = false;
        if (key == 22) // Ctrl-V: the next key as it is
        {
            // The flag keeps this key out of the editing branches, so it can only be added as
            // text: Ctrl-V and then Enter as code 13 stores byte 13, shown as ^M. A key outside
            // the ranges of the last branch, such as 127, is still dropped.
            key = region_get_key();
            literal = true;
        }

        if (!literal && (key == CK_BKSP || key == 127))
        {
            // Removes a two-byte character whole, so that no half of it stays behind.
            if (!line.empty())
                line.erase(line.size() - last_char_length(line));
        }
        else if (!literal && (key == '\n' || key == '\r'))
        {
            done = true;
            recall_length = static_cast<int>(std::min(line.size(), sizeof(recall_buffer)));
            line.copy(recall_buffer, recall_length);
        }
        else if (!literal && key == CK_ESCAPE)
        {
            done = true;
            line.clear();
        }
        else if (!literal && key == CK_UP)
        {
            // Replaces whatever was typed, cut to the room this line has, which may be less than
            // the recalled line had.
            if (recall_length > 0)
                line.assign(recall_buffer, std::min(recall_length, maxlen));
        }
        else if (static_cast<int>(line.size()) < maxlen
                 && ((key >= 32 && key <= 126) || (key >= 1 && key <= 26)
                     || (key >= 128 && key <= 255)))
        {
            // The limit counts bytes, so a two-byte character uses two. Its halves arrive as
            // separate keys, and the first is not shown until the second is there.
            line += static_cast<char>(key);
        }

        show_input_line(line, x, y);
    }
}

void region_text_console::delay_ms(int ms)
{
    // Drawn before the pause, and also when ms is 0 or less, so that the player sees the present
    // text during the wait.
    vezaz_framework.redraw();
    // A pause is for the eye: with no window (the headless front end of
    // tests and tools) nothing is shown, so nothing is waited for.
    if (ms > 0 && vezaz_framework.window_open())
        SDL_Delay(ms);
}

void region_text_console::set_need_redraw() { vezaz_framework.set_need_redraw(); }

static const TextRegion* region_of_kind(int kind)
{
    // The region pointers are read only after this. A kind not listed gets the current region, and
    // the callers below check the result for null.
    vezaz_framework.ensure_open();
    switch (kind)
    {
    case TEXT_REGION_CRT:
        return vezaz_framework.m_crt_region;
    case TEXT_REGION_MESSAGE:
        return vezaz_framework.m_message_region;
    case TEXT_REGION_STAT:
        return vezaz_framework.m_stat_region;
    default:
        return TextRegion::current_text_region;
    }
}

std::string screen_line_text(int y, int kind)
{
    const TextRegion* region = region_of_kind(kind);
    if (!region || y < 1 || y > region->my)
        return "";
    // Rows count from 1 and lie one after another: with 80 columns, row 3 is cells 160 to 239.
    const size_t start = static_cast<size_t>(y - 1) * region->mx;
    std::string row(region->m_chars.begin() + start, region->m_chars.begin() + start + region->mx);
    const size_t end = row.find_last_not_of(' ');
    return end == std::string::npos ? "" : row.substr(0, end + 1);
}

// Column and row both count from 1; -1 means a cell outside the region. With 80 columns, column 5
// of row 2 is cell 84.
int screen_cell_colour(int x, int y, int kind)
{
    const TextRegion* region = region_of_kind(kind);
    if (!region || x < 1 || y < 1 || x > region->mx || y > region->my)
        return -1;
    return region->m_colours[static_cast<size_t>(y - 1) * region->mx + (x - 1)];
}

int current_text_colour() { return TextRegion::text_attribute; }

// Lines count from 0 here, unlike the rows of screen_line_text.
std::string message_window_line(int line)
{
    const TextRegion* region = region_of_kind(TEXT_REGION_MESSAGE);
    if (!region || line < 0 || line >= region->my)
        return "";
    // A written space keeps its colour; only blank cells are left out.
    const size_t start = static_cast<size_t>(line) * region->mx;
    // Trims from the right and stops at the first cell with a character or a colour. "ab " written
    // in colour 7 keeps its last space, which screen_line_text would drop.
    size_t end = region->mx;
    while (end > 0 && region->m_chars[start + end - 1] == ' '
           && region->m_colours[start + end - 1] == 0)
    {
        --end;
    }
    return std::string(region->m_chars.begin() + start, region->m_chars.begin() + start + end);
}

int message_window_colour(int column, int line)
{
    // The column already counts from 1 and passes unchanged; the line counts from 0 and is raised
    // by one.
    return screen_cell_colour(column, line + 1, TEXT_REGION_MESSAGE);
}

void set_screen_size(int columns, int rows)
{
    // The message area keeps the height the view geometry gives it, also
    // when the first use lays the regions out.
    const int msg_rows = yorel_view.msg_size.y;
    vezaz_framework.ensure_open();
    MessageRegion* msg = vezaz_framework.m_message_region;
    // A height of 0 in the geometry means none is set, and the region keeps its own.
    msg->set_grid_size(columns, msg_rows > 0 ? msg_rows : msg->my);
    vezaz_framework.m_crt_region->set_grid_size(columns, rows);
    // Read back from the region rather than from the arguments, so that the geometry and the
    // region agree on the size.
    yorel_view.msg_size = coord_def(msg->mx, msg->my);
}

// This method and the two below share their helpers with read_line_input, so both see the same
// cursor and keys.
int region_text_console::wherex() { return region_wherex(); }

int region_text_console::wherey() { return region_wherey(); }

int region_text_console::get_key() { return region_get_key(); }
