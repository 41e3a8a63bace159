// The atlas tables check with the standard assertion in every build.
#undef NDEBUG
#include "tiledefs/tiledef_defines.h"

#include <cassert>
#include <cstring>
#include <string>

#include "foundation/version.h"

// Narrows each tile measurement into its small field with a check that nothing was lost, and finds
// names in a sorted index by halving the range.
REVISION("$Rev: 10470 $");

tile_rect::tile_rect(int _width, int _height, int _offset_x, int _offset_y, int _sx, int _sy,
                     int _ex, int _ey)
{
    // Each int is stored first and then compared with the argument: a width of 256 becomes 0 in
    // the uint8_t, so the assertion fails.
    width = _width;
    assert(width == _width);
    height = _height;
    assert(height == _height);
    offset_x = _offset_x;
    assert(offset_x == _offset_x);
    offset_y = _offset_y;
    assert(offset_y == _offset_y);
    sx = _sx;
    assert(sx == _sx);
    sy = _sy;
    assert(sy == _sy);
    ex = _ex;
    assert(ex == _ex);
    ey = _ey;
    assert(ey == _ey);
}

bool tile_index_lookup(const tile_name_row* rows, int count, const char* str, int& number)
{
    std::string lower(str);
    // Only A to Z are folded, so a key holding a capital could never match.
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    // A count of 0 makes high -1, and the loop is skipped.
    int low = 0, high = count - 1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const int cmp = std::strcmp(lower.c_str(), rows[middle].key);
        if (cmp < 0)
            high = middle - 1;
        else if (cmp > 0)
            low = middle + 1;
        else
        {
            number = rows[middle].number;
            return true;
        }
    }
    return false;
}
