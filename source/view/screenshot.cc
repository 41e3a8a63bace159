/*
 * Draws the map view into strings: screenshot() walks the view position by position, cell_char()
 * picks one printable character for each, and the rows are then cropped to the part that is not
 * blank. The drawing happens within the lifetime of an ascii_glyphs, because the feature glyphs
 * depend on the tables it swaps. The cropping needs only the finished strings and comes after.
 */
#include "view/screenshot.h"

#include <cctype>
#include <vector>

#include "config/options.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "player/player.h"
#include "view/feature_display.h"
#include "view/object_glyph.h"
#include "world/env.h"

REVISION("$Rev: 10564 $");

namespace
{
// Switches to the ASCII set for its lifetime, and puts the player's glyph
// table and the display table built from it back however the scope ends.
class ascii_glyphs
{
public:
    // saved takes its copy before the body runs, so the destructor has the player's own table to
    // put back.
    ascii_glyphs() : saved(options.char_table)
    {
        init_char_table(0);
        init_feature_table();
    }
    ~ascii_glyphs()
    {
        options.char_table = saved;
        init_feature_table();
    }
    ascii_glyphs(const ascii_glyphs&) = delete;
    ascii_glyphs& operator=(const ascii_glyphs&) = delete;

private:
    decltype(options.char_table) saved;
};
} // namespace

static bool printable(unsigned ch)
{
    // The range test comes first, as isalnum() and ispunct() are defined only for values that fit
    // an unsigned char (and EOF).
    return ch < 128
           && (isalnum(static_cast<int>(ch)) || ispunct(static_cast<int>(ch)) || ch == ' ');
}

// The character of one map cell for the picture.
static char cell_char(const coord_def& cell)
{
    if (!map_bounds(cell))
        return ' ';
    const bool in_los = cell.x >= yorel_view.los_min.x && cell.x <= yorel_view.los_max.x
                        && cell.y >= yorel_view.los_min.y && cell.y <= yorel_view.los_max.y;
    unsigned ch;
    if (in_los)
        ch = cell == you.pos() ? static_cast<unsigned>(you.glyph) : screen_glyph_at(cell);
    else
        ch = remembered_glyph_at(cell.x, cell.y);
    if (ch == 0)
        return ' ';
    // An unprintable glyph gives way to that of the cell's real terrain, and to a blank when that
    // cannot be printed either.
    if (!printable(ch))
    {
        unsigned glyph = 0;
        cell_object_glyph(cell, grd(cell), &glyph, nullptr, false);
        ch = printable(glyph) ? glyph : ' ';
    }
    return static_cast<char>(ch);
}

std::string screenshot()
{
    std::vector<std::string> rows;
    int first_row = -1, last_row = -1, left = -1;
    {
        ascii_glyphs ascii;
        // The screen position origin shows the map cell vgrdc. With origin (17, 9), position (1,
        // 1) shows the cell 16 columns left of vgrdc and 8 rows above it.
        const coord_def origin = yorel_view.view_pos + yorel_view.view_half;
        for (int y = 1; y <= yorel_view.view_size.y; ++y)
        {
            std::string line;
            for (int x = 1; x <= yorel_view.view_size.x; ++x)
            {
                const char ch = cell_char(coord_def(x, y) - origin + yorel_view.vgrdc);
                if (ch != ' ')
                {
                    if (first_row == -1)
                        first_row = y - 1;
                    last_row = y - 1;
                    if (left == -1 || x - 1 < left)
                        left = x - 1;
                }
                line += ch;
            }
            const size_t end = line.find_last_not_of(' ');
            line.erase(end == std::string::npos ? 0 : end + 1);
            rows.push_back(line);
        }
    }

    if (first_row == -1)
        return "";
    std::string picture;
    for (int row = first_row; row <= last_row; ++row)
    {
        const std::string& line = rows[row];
        // A row with anything in it is longer than left, so only blank rows fail this test;
        // substr() would throw on them when left is above 0.
        if (static_cast<int>(line.size()) > left)
            picture += line.substr(left);
        picture += "\n";
    }
    return picture;
}
