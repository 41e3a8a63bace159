/*
 * Keeps a map's rows, pending markers and overlay in step while the grid is built, mirrored or
 * turned, then writes the markers and overlay into the level. add_line widens the grid to its
 * longest row, so shorter rows can exist until normalise pads them. The mirrors and the turn move
 * the glyphs first, then the overlay, then the markers, and drop the cached side solidity.
 * Applying the markers hands them over to the level, so it works once per grid.
 */
#include "levelgen/map_lines.h"

#include <algorithm>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_grid.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/env.h"
#include "world/mapmark.h"

REVISION("$Rev: 10431 $");

// The position is the orientation number, so 8 gives "southeast"; inserting a name anywhere but at
// the end would shift the numbers after it.
const char* const map_orient_names[] = {"",          "north",     "south",     "east",
                                        "west",      "northwest", "northeast", "southwest",
                                        "southeast", "encompass", "float"};

std::string map_orient_name(int orient)
{
    // Negative values compare as unsigned and fall outside the table.
    const unsigned int o = static_cast<unsigned int>(orient);
    return o < sizeof(map_orient_names) / sizeof(map_orient_names[0]) ? map_orient_names[o] : "";
}

// cells is declared before count in the struct, so it already has its size when count reads it: 3
// by 2 gives 6. A negative side gives no cells.
overlay_grid::overlay_grid(int width_, int height_)
    : cells(static_cast<size_t>(std::max(0, width_) * std::max(0, height_))), width(width_),
      height(height_), count(static_cast<int>(cells.size()))
{
}

map_lines::map_lines()
    : map_width(0), solid_north(false), solid_east(false), solid_south(false), solid_west(false),
      solidity_known(false)
{
}

map_lines::map_lines(const map_lines& other) : map_lines() { copy_grid_from(other); }

map_lines& map_lines::operator=(const map_lines& other)
{
    // Without this test, assigning a map to itself would lose its transformers, markers and
    // overlay, which copy_grid_from does not bring back.
    if (this != &other)
    {
        clear_transforms();
        clear_markers();
        overlay.reset();
        copy_grid_from(other);
    }
    return *this;
}

// Defined here because the header only declares map_marker, and destroying the owned markers needs
// the complete type.
map_lines::~map_lines() = default;

void map_lines::copy_grid_from(const map_lines& other)
{
    lines = other.lines;
    map_width = other.map_width;
    solid_north = other.solid_north;
    solid_east = other.solid_east;
    solid_south = other.solid_south;
    solid_west = other.solid_west;
    solidity_known = other.solidity_known;
}

int map_lines::glyph(int x, int y) const
{
    // Tests the row's own length rather than width(), so the missing end of a short row reads as
    // blank.
    if (y < 0 || y >= height() || x < 0 || x >= static_cast<int>(lines[y].size()))
        return ' ';
    // Going through signed char gives the same number whether or not plain char is signed: byte
    // 0xE9 becomes -23.
    return static_cast<signed char>(lines[y][x]);
}

void map_lines::add_line(const std::string& row)
{
    lines.push_back(row);
    map_width = std::max(map_width, static_cast<int>(row.size()));
}

void map_lines::add_marker(map_marker* marker) { markers.emplace_back(marker); }

void map_lines::clear_transforms() { transforms.clear(); }

void map_lines::clear_markers() { markers.clear(); }

void map_lines::clear()
{
    clear_transforms();
    clear_markers();
    lines.clear();
    overlay.reset();
    map_width = 0;
    // The four side flags keep their old values; they count only while solidity_known holds.
    solidity_known = false;
}

void map_lines::normalise(char fill)
{
    for (std::string& row : lines)
        if (static_cast<int>(row.size()) < map_width)
            row.resize(map_width, fill);
}

void map_lines::hmirror()
{
    // Mirroring needs full rows; a grid that was not normalised is padded
    // with blanks first rather than read past a short row.
    normalise(' ');
    const int w = width();
    // Stopping at half the width keeps a pair from being swapped back. With width 5, columns 0 and
    // 4, then 1 and 3 trade places, and column 2 stays.
    for (std::string& row : lines)
        for (int x = 0; x < w / 2; ++x)
            std::swap(row[x], row[w - 1 - x]);
    if (overlay)
        for (int y = 0; y < overlay->height; ++y)
            for (int x = 0; x < overlay->width / 2; ++x)
                std::swap(overlay->at(x, y), overlay->at(overlay->width - 1 - x, y));
    hmirror_markers();
    solidity_known = false;
}

void map_lines::vmirror()
{
    const int h = height();
    // Whole rows trade places, so short rows need no padding here, unlike in hmirror.
    for (int y = 0; y < h / 2; ++y)
        std::swap(lines[y], lines[h - 1 - y]);
    if (overlay)
        for (int y = 0; y < overlay->height / 2; ++y)
            for (int x = 0; x < overlay->width; ++x)
                std::swap(overlay->at(x, y), overlay->at(x, overlay->height - 1 - y));
    vmirror_markers();
    solidity_known = false;
}

void map_lines::rotate(bool clockwise)
{
    normalise(' ');
    const int w = width();
    const int h = height();

    // New cell (j, i) comes from old cell (i, h - 1 - j) clockwise and from
    // old cell (w - 1 - i, j) counter-clockwise.
    auto source = [&](int j, int i)
    { return clockwise ? coord_def(i, h - 1 - j) : coord_def(w - 1 - i, j); };

    // The turned grid has w rows of h glyphs. Turning a 3 by 2 grid clockwise fills new cell (0,
    // 0) from old cell (0, 1), so the bottom-left glyph comes to the top left.
    std::vector<std::string> turned(w, std::string(h, ' '));
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
        {
            const coord_def from = source(j, i);
            turned[i][j] = lines[from.y][from.x];
        }

    if (overlay && overlay->width == w && overlay->height == h)
    {
        std::unique_ptr<overlay_grid> new_overlay(new overlay_grid(h, w));
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < h; ++j)
            {
                const coord_def from = source(j, i);
                new_overlay->at(j, i) = overlay->at(from.x, from.y);
            }
        overlay = std::move(new_overlay);
    }
    else if (overlay)
    {
        // An overlay made before rows were added cannot follow the turn
        // cell for cell; it is dropped rather than read out of bounds.
        overlay.reset();
    }

    // The new width and rows must be in place before rotate_markers, which computes positions from
    // the new size.
    map_width = h;
    lines = std::move(turned);
    rotate_markers(clockwise);
    solidity_known = false;
}

void map_lines::hmirror_marker(map_marker* marker, int)
{
    marker->pos.x = width() - marker->pos.x - 1;
}

void map_lines::vmirror_marker(map_marker* marker, int)
{
    marker->pos.y = height() - marker->pos.y - 1;
}

// Called after the turn: width() and height() are already the new ones.
void map_lines::rotate_marker(map_marker* marker, int clockwise)
{
    // Both coordinates change places, so the old position is copied first. After a 3 by 2 grid
    // turns clockwise the width is 2, and a marker at (0, 1) moves to (2 - 1 - 1, 0) = (0, 0), the
    // same cell as its glyph.
    const coord_def p = marker->pos;
    marker->pos =
        clockwise ? coord_def(width() - 1 - p.y, p.x) : coord_def(p.y, height() - 1 - p.x);
}

void map_lines::transform_markers(void (map_lines::*move)(map_marker*, int), int arg)
{
    for (std::unique_ptr<map_marker>& m : markers)
        (this->*move)(m.get(), arg);
}

long map_lines::count_glyph(int g) const
{
    long count = 0;
    // The cast turns a widened glyph back into a char, so a negative value from glyph() still
    // matches its stored byte.
    for (const std::string& row : lines)
        count += static_cast<long>(std::count(row.begin(), row.end(), static_cast<char>(g)));
    return count;
}

coord_def map_lines::find_first_glyph(int g) const
{
    for (int y = 0; y < height(); ++y)
    {
        const std::string::size_type x = lines[y].find(static_cast<char>(g));
        if (x != std::string::npos)
            return coord_def(static_cast<int>(x), y);
    }
    return coord_def(-1, -1);
}

std::vector<coord_def> map_lines::find_glyph(int g) const
{
    std::vector<coord_def> cells;
    // The length test skips cells that a short row lacks, so a search for blanks finds only blanks
    // that are stored.
    for (int y = height() - 1; y >= 0; --y)
        for (int x = width() - 1; x >= 0; --x)
            if (x < static_cast<int>(lines[y].size()) && lines[y][x] == static_cast<char>(g))
                cells.push_back(coord_def(x, y));
    return cells;
}

void map_lines::apply_overlays(const coord_def& pos)
{
    apply_markers(pos);
    apply_grid_overlay(pos);
}

void map_lines::apply_markers(const coord_def& pos)
{
    for (std::unique_ptr<map_marker>& m : markers)
    {
        // Shifts the marker from grid to level coordinates, which is right only once, just before
        // it is handed over.
        m->pos += pos;
        env.markers.add_marker(m.release());
    }
    // release() has left null pointers behind; they must go, or a later mirror, turn or second
    // apply would dereference them.
    markers.clear();
}

void map_lines::apply_grid_overlay(const coord_def& pos)
{
    if (!overlay)
        return;
    // Each tile draws a random number, so another cell order would give the draws to different
    // cells.
    for (int y = overlay->height - 1; y >= 0; --y)
        for (int x = overlay->width - 1; x >= 0; --x)
        {
            const overlay_cell& cell = overlay->at(x, y);
            const coord_def c = pos + coord_def(x, y);
            // Zero in any of the three fields means the map sets nothing there, and the level's
            // own value stays.
            if (cell.colour)
                set_cell_colour(c, cell.colour);
            // The random offset, drawn from the tile's variant count, lets cells with the same
            // tile look different.
            if (cell.floortile)
                env.tile_flavours(c).floor =
                    cell.floortile + random2(dngn_tile_variant_count(cell.floortile));
            if (cell.rocktile)
                env.tile_flavours(c).wall =
                    cell.rocktile + random2(dngn_tile_variant_count(cell.rocktile));
        }
}
