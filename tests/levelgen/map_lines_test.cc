/*
 * Exercises the glyph grid of a map: row access and padding, copying, mirroring, quarter turns,
 * glyph searches and the names of orientations. The helpers build a small grid with markers and an
 * overlay whose colours encode their starting cells. After a move the tests compare the rows, look
 * up where each glyph came from to check its colour, and list the marker cells, so glyphs, overlay
 * and markers must all have moved alike.
 */
#include "levelgen/map_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "world/mapmark.h"

namespace
{
map_lines grid_of(const std::vector<std::string>& rows)
{
    map_lines g;
    for (const std::string& r : rows)
        g.add_line(r);
    return g;
}

// A grid with pending markers at the given cells and an overlay whose
// colour at each cell is 1 + x + 10 * y, so that moves can be followed.
map_lines marked_grid(const std::vector<std::string>& rows, const std::vector<coord_def>& marks)
{
    map_lines g = grid_of(rows);
    // Padding comes first, so that the rows form the same rectangle as the overlay sized from
    // width() and height() below.
    g.normalise();
    for (const coord_def& c : marks)
        g.add_marker(new map_feature_marker(c, DNGN_FLOOR));
    g.overlay.reset(new overlay_grid(g.width(), g.height()));
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            g.overlay->at(x, y).colour = 1 + x + 10 * y;
    return g;
}

// Cells come in the order the markers were added, which the callers' expected lists rely on.
std::vector<coord_def> marker_cells(const map_lines& g)
{
    std::vector<coord_def> cells;
    for (const auto& m : g.markers)
        cells.push_back(m->pos);
    return cells;
}

// Every overlay colour must sit under the glyph it started under: the test
// grids give every cell a glyph of its own.
void expect_overlay_follows_glyphs(const map_lines& before, const map_lines& after)
{
    // An ASSERT returns from this helper only, not from the calling test. It is needed here
    // because the loops below dereference the overlay.
    ASSERT_TRUE(after.overlay);
    ASSERT_EQ(after.width(), after.overlay->width);
    ASSERT_EQ(after.height(), after.overlay->height);
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
        {
            // The glyph now at (x, y) is looked up in the unmoved grid. With "abc", "def" turned
            // clockwise, (0, 0) holds 'd', which came from (0, 1), so the colour there must be 11.
            const coord_def from = before.find_first_glyph(after.glyph(x, y));
            EXPECT_EQ(1 + from.x + 10 * from.y, after.overlay->at(x, y).colour) << x << "," << y;
        }
}
} // namespace

TEST(MapLinesTest, RowsWidthAndAccess)
{
    map_lines g = grid_of({"ab", "cdef", ""});
    EXPECT_EQ(4, g.width());
    EXPECT_EQ(3, g.height());
    EXPECT_EQ(coord_def(4, 3), g.size());
    EXPECT_EQ('d', g.glyph(coord_def(1, 1)));
    EXPECT_EQ(' ', g.glyph(3, 0)) << "beyond a short row";
    EXPECT_FALSE(g.in_map(coord_def(3, 0)));
    EXPECT_TRUE(g.in_map(coord_def(0, 0)));

    g.add_line(std::string(1, '\xe9'));
    // The byte 0xe9 reads back as -23, not 233, so code that compares or indexes with a glyph has
    // to expect negative values.
    EXPECT_EQ(static_cast<signed char>('\xe9'), g.glyph(0, 3)) << "widened from a signed char";

    g.normalise('x');
    // Rows are padded on the right to the widest one, 4 cells, and the empty row is filled whole.
    // In the last string the escape ends at \xe9, because 'x' is not a hex digit.
    EXPECT_EQ((std::vector<std::string>{"abxx", "cdef", "xxxx", "\xe9xxx"}), g.rows());

    // Each kind of state is given a value first, so that clear() has something to reset in every
    // check below.
    g.solidity_known = true;
    g.add_marker(new map_feature_marker(coord_def(0, 0), DNGN_FLOOR));
    g.add_subst("a = b");
    g.overlay.reset(new overlay_grid(4, 4));
    g.clear();
    EXPECT_TRUE(g.rows().empty());
    EXPECT_TRUE(g.transforms.empty());
    EXPECT_TRUE(g.markers.empty());
    EXPECT_FALSE(g.overlay);
    EXPECT_EQ(0, g.width());
    EXPECT_FALSE(g.solidity_known);
}

TEST(MapLinesTest, CopiesHoldOnlyTheGrid)
{
    map_lines g = marked_grid({"ab", "cd"}, {coord_def(1, 1)});
    g.add_subst("a = x");
    g.solid_east = true;
    g.solidity_known = true;

    // The copy takes the rows and the solidity fields, but leaves out transforms, markers and
    // overlay, although the source has all three.
    const map_lines copy(g);
    EXPECT_EQ(g.rows(), copy.rows());
    EXPECT_EQ(2, copy.width());
    EXPECT_TRUE(copy.solid_east);
    EXPECT_TRUE(copy.solidity_known);
    EXPECT_TRUE(copy.transforms.empty());
    EXPECT_TRUE(copy.markers.empty());
    EXPECT_FALSE(copy.overlay);

    // The target starts with a marker, an overlay and a shuffle of its own. Assignment must drop
    // these as well, not just refrain from copying the source's.
    map_lines target = marked_grid({"xyz"}, {coord_def(0, 0)});
    target.add_shuffle("xy");
    target = copy;
    EXPECT_EQ(g.rows(), target.rows());
    EXPECT_TRUE(target.transforms.empty());
    EXPECT_TRUE(target.markers.empty());
    EXPECT_FALSE(target.overlay);

    // Source and target are one object here. An assignment that emptied the target without
    // checking for this would lose the transforms, markers and overlay.
    map_lines& self = g;
    g = self;
    EXPECT_EQ(1u, g.transforms.size()) << "self-assignment keeps everything";
    EXPECT_EQ(1u, g.markers.size());
    EXPECT_TRUE(g.overlay);
}

TEST(MapLinesTest, MirrorsMoveGlyphsOverlayAndMarkers)
{
    const map_lines before = grid_of({"abc", "def"});

    map_lines h = marked_grid({"abc", "def"}, {coord_def(0, 0), coord_def(1, 1)});
    h.solidity_known = true;
    h.hmirror();
    EXPECT_EQ((std::vector<std::string>{"cba", "fed"}), h.rows()) << "odd width: middle stays";
    expect_overlay_follows_glyphs(before, h);
    // A cell (x, y) goes to (width - 1 - x, y): with width 3, x = 0 becomes 2, and x = 1 stays.
    EXPECT_EQ((std::vector<coord_def>{coord_def(2, 0), coord_def(1, 1)}), marker_cells(h));
    // The solidity fields describe sides of the grid, so a move that changes the sides must mark
    // them as not known.
    EXPECT_FALSE(h.solidity_known);

    map_lines v = marked_grid({"abc", "def"}, {coord_def(2, 0)});
    v.solidity_known = true;
    v.vmirror();
    EXPECT_EQ((std::vector<std::string>{"def", "abc"}), v.rows());
    expect_overlay_follows_glyphs(before, v);
    EXPECT_EQ((std::vector<coord_def>{coord_def(2, 1)}), marker_cells(v));
    EXPECT_FALSE(v.solidity_known);

    // One column and one row: nothing moves.
    map_lines narrow = marked_grid({"a", "b"}, {coord_def(0, 1)});
    narrow.hmirror();
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), narrow.rows());
    EXPECT_EQ((std::vector<coord_def>{coord_def(0, 1)}), marker_cells(narrow));
    map_lines flat = marked_grid({"abcd"}, {coord_def(3, 0)});
    flat.vmirror();
    EXPECT_EQ((std::vector<std::string>{"abcd"}), flat.rows());
    EXPECT_EQ((std::vector<coord_def>{coord_def(3, 0)}), marker_cells(flat));

    // With an even width no column stays: 'a' swaps with 'd' and 'b' with 'c'. This grid has no
    // overlay, so the mirror must also work without one.
    map_lines even = grid_of({"abcd"});
    even.hmirror();
    EXPECT_EQ("dcba", even.rows()[0]);
}

TEST(MapLinesTest, QuarterTurnsMoveGlyphsOverlayAndMarkers)
{
    const std::vector<std::string> rows = {"abc", "def"};
    const map_lines before = grid_of(rows);

    map_lines cw = marked_grid(rows, {coord_def(0, 0), coord_def(2, 1)});
    // Clockwise, (x, y) goes to (height - 1 - y, x), using the height before the turn. Width and
    // height swap, so the overlay needs new dimensions too.
    cw.rotate(true);
    EXPECT_EQ((std::vector<std::string>{"da", "eb", "fc"}), cw.rows());
    EXPECT_EQ(2, cw.width());
    EXPECT_EQ(3, cw.height());
    expect_overlay_follows_glyphs(before, cw);
    // 'a' went to (1, 0) and 'f' to (0, 2).
    EXPECT_EQ((std::vector<coord_def>{coord_def(1, 0), coord_def(0, 2)}), marker_cells(cw));

    map_lines ccw = marked_grid(rows, {coord_def(0, 0), coord_def(2, 1)});
    // Counterclockwise, (x, y) goes to (y, width - 1 - x): 'a' moves from (0, 0) to (0, 2), and
    // 'f' from (2, 1) to (1, 0).
    ccw.rotate(false);
    EXPECT_EQ((std::vector<std::string>{"cf", "be", "ad"}), ccw.rows());
    expect_overlay_follows_glyphs(before, ccw);
    EXPECT_EQ((std::vector<coord_def>{coord_def(0, 2), coord_def(1, 0)}), marker_cells(ccw));

    // There and back, and four turns, give the grid back.
    map_lines there = marked_grid(rows, {coord_def(1, 0)});
    there.rotate(true);
    there.rotate(false);
    EXPECT_EQ(rows, there.rows());
    expect_overlay_follows_glyphs(before, there);
    EXPECT_EQ((std::vector<coord_def>{coord_def(1, 0)}), marker_cells(there));
    map_lines four = marked_grid(rows, {coord_def(2, 0)});
    for (int i = 0; i < 4; ++i)
        four.rotate(true);
    EXPECT_EQ(rows, four.rows());
    expect_overlay_follows_glyphs(before, four);
    EXPECT_EQ((std::vector<coord_def>{coord_def(2, 0)}), marker_cells(four));

    // Short rows are padded first, so the turned grid is rectangular.
    map_lines ragged = grid_of({"ab", "c"});
    ragged.solidity_known = true;
    ragged.rotate(true);
    // The second row becomes "c " before the turn, and its padding blank ends up at (0, 1), in
    // front of 'b'.
    EXPECT_EQ((std::vector<std::string>{"ca", " b"}), ragged.rows());
    EXPECT_FALSE(ragged.solidity_known);
}

TEST(MapLinesTest, GlyphSearches)
{
    const map_lines g = grid_of({"..x.", "x..x", ".x.."});
    EXPECT_EQ(coord_def(2, 0), g.find_first_glyph('x'));
    EXPECT_EQ(coord_def(-1, -1), g.find_first_glyph('q'));
    // find_glyph lists cells from the bottom row up and from right to left within a row, so its
    // last entry is the cell that find_first_glyph returns. Callers that pick by index depend on
    // this order.
    EXPECT_EQ((std::vector<coord_def>{coord_def(1, 2), coord_def(3, 1), coord_def(0, 1),
                                      coord_def(2, 0)}),
              g.find_glyph('x'));
    EXPECT_TRUE(g.find_glyph('q').empty());
}

TEST(MapLinesTest, OrientationNames)
{
    // Codes outside the known range, negative or huge, must give an empty name like code 0 does,
    // not read past a table.
    const std::pair<int, const char*> cases[] = {
        {0, ""},          {1, "north"},     {2, "south"},     {3, "east"},      {4, "west"},
        {5, "northwest"}, {6, "northeast"}, {7, "southwest"}, {8, "southeast"}, {9, "encompass"},
        {10, "float"},    {11, ""},         {-1, ""},         {1 << 30, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, map_orient_name(c.first)) << c.first;
}
