// Floating maps: the solid sides of a glyph grid, and where a floating map
// that is not a minivault goes when no cell was asked for (on the anchor
// points a script set, docked against a level edge, or at random).
#include "levelgen/map_float.h"

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_support.h"
#include "levelgen/mapdef.h"

REVISION("$Rev: 10440 $");

std::vector<coord_def> map_anchor_points;

// A side holding any other wall glyph, such as 'X' or 'a', does not count as solid.
bool map_lines::is_solid_glyph(int glyph)
{
    return glyph == 'x' || glyph == 'c' || glyph == 'b' || glyph == 'v';
}

// All four sides start as solid and one other cell clears a side; each loop ends early once both
// its sides have failed. The result is kept, so later calls return at once while solidity_known
// stays true.
void map_lines::compute_side_solidity()
{
    if (solidity_known)
        return;

    const int w = width();
    const int h = height();
    solid_north = solid_south = solid_east = solid_west = true;
    for (int x = 0; x < w && (solid_north || solid_south); ++x)
    {
        solid_north = solid_north && is_solid_glyph(glyph(x, 0));
        solid_south = solid_south && is_solid_glyph(glyph(x, h - 1));
    }
    for (int y = 0; y < h && (solid_west || solid_east); ++y)
    {
        solid_west = solid_west && is_solid_glyph(glyph(0, y));
        solid_east = solid_east && is_solid_glyph(glyph(w - 1, y));
    }
    solidity_known = true;
}

bool map_lines::side_is_solid(int side)
{
    compute_side_solidity();
    switch (side)
    {
    case MAP_NORTH: return solid_north;
    case MAP_SOUTH: return solid_south;
    case MAP_EAST: return solid_east;
    case MAP_WEST: return solid_west;
    case MAP_NORTHWEST: return solid_north && solid_west;
    case MAP_NORTHEAST: return solid_north && solid_east;
    case MAP_SOUTHWEST: return solid_south && solid_west;
    case MAP_SOUTHEAST: return solid_south && solid_east;
    default: return false;
    }
}

// Anchors set by a script decide alone: if they do not fit, the answer is (-1, -1) and no other
// way is tried. Without anchors, a coin flip tries docking first, and a map with no side to dock
// falls through to a random place.
coord_def map_def::float_position()
{
    ASSERT(orient == MAP_FLOAT);
    if (!map_anchor_points.empty())
        return anchored_position();

    if (coinflip())
    {
        const coord_def docked = docked_position();
        if (docked.x != -1)
            return docked;
    }
    return random_float_position();
}

// Goes row by row, left to right. anchored_position pairs these points with the script's anchors
// by index, so the order matters.
std::vector<coord_def> map_def::anchor_glyph_points() const
{
    std::vector<coord_def> points;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.glyph(x, y) == '@')
                points.push_back(coord_def(x, y));
    return points;
}

coord_def map_def::anchored_position() const
{
    const coord_def none(-1, -1);
    const std::vector<coord_def> glyphs = anchor_glyph_points();
    if (glyphs.size() != map_anchor_points.size() || glyphs.empty())
        return none;

    // The first pair fixes the shift and the others must agree. Glyphs at (2, 0) and (5, 3) with
    // anchors (12, 10) and (15, 13) give offset (10, 10), which also takes the second glyph to its
    // anchor.
    const coord_def offset = map_anchor_points[0] - glyphs[0];
    for (size_t i = 1; i < glyphs.size(); ++i)
        if (glyphs[i] + offset != map_anchor_points[i])
            return none;

    const coord_def far_corner = offset + coord_def(map.width() - 1, map.height() - 1);
    return map_bounds(offset) && map_bounds(far_corner) ? offset : none;
}

coord_def map_def::docked_position()
{
    static const int sides[] = {MAP_NORTH,     MAP_SOUTH,     MAP_EAST,      MAP_WEST,
                                MAP_NORTHEAST, MAP_SOUTHEAST, MAP_NORTHWEST, MAP_SOUTHWEST};
    int chosen = -1;
    int qualifying = 0;
    // The k-th qualifying side replaces the choice with chance 1 in k, which leaves all equally
    // likely: of three, the first survives with 1/2 * 2/3 = 1/3. The draw stands last so that only
    // qualifying sides raise the count.
    for (int side : sides)
        if (map.side_is_solid(side) && large_enough_for_side(side) && one_chance_in(++qualifying))
            chosen = side;

    return chosen == -1 ? coord_def(-1, -1) : side_position(chosen);
}

bool map_def::large_enough_for_side(int side) const
{
    // Values past MAP_WEST pass whatever the map's size, so the order of the side constants
    // matters here.
    if (side <= 0 || side > MAP_WEST)
        return true;
    if (side == MAP_NORTH || side == MAP_SOUTH)
        return map.width() > CORNER_MAX_WIDTH;
    return map.height() > CORNER_MAX_HEIGHT;
}

coord_def map_def::side_position(int side) const
{
    const int w = map.width();
    const int h = map.height();
    switch (side)
    {
    // Six cells stay free at a docked edge: for MAP_SOUTH the map's last row is GYM - 7.
    case MAP_NORTH: return coord_def((GXM - w) / 2, 6);
    case MAP_SOUTH: return coord_def((GXM - w) / 2, GYM - 6 - h);
    case MAP_EAST: return coord_def(GXM - 6 - w, (GYM - h) / 2);
    case MAP_WEST: return coord_def(6, (GYM - h) / 2);
    case MAP_NORTHWEST: return coord_def(6, 6);
    case MAP_NORTHEAST: return coord_def(GXM - 6 - w, 6);
    case MAP_SOUTHWEST: return coord_def(6, GYM - 6 - h);
    case MAP_SOUTHEAST: return coord_def(GXM - 6 - w, GYM - 6 - h);
    default: return coord_def(-1, -1);
    }
}

coord_def map_def::random_float_position() const
{
    const int w = map.width();
    const int h = map.height();
    // A wider map is held near the middle: with GXM - w = 20 the margin is 9 and the bounds for x
    // are 9 and 11.
    const int xmargin = w <= 54 ? 13 : (GXM - w) / 2 - 1;
    const int ymargin = h <= 44 ? 13 : (GYM - h) / 2 - 1;
    const int x = random_range(xmargin, GXM - xmargin - w);
    const int y = random_range(ymargin, GYM - ymargin - h);
    return coord_def(x, y);
}

int map_def::map_feature_finder::operator()(const coord_def& c) const
{
    return map_glyph_feature(&map, c);
}

bool map_def::map_bounds_check::operator()(const coord_def& c) const
{
    // The cell is counted from the map's own corner (0, 0), not from the level's.
    return c.x >= 0 && c.x < map.map.width() && c.y >= 0 && c.y < map.map.height();
}
