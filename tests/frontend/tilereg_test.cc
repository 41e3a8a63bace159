// Screen regions: placement and extent, hit-testing of pixels, fitting to a
// pixel box, the tile region's required pointers, and the text regions'
// writing, scrolling, clearing, shared colour and cursor state and mouse
// answers.
#include "frontend/tilereg.h"

#include <gtest/gtest.h>

#include "config/macro.h"
#include "frontend/tilefont.h"
#include "frontend/tilereg-image.h"
#include "frontend/tilereg-text.h"
#include "test_font.h"

namespace
{
// Region is abstract, so this stub fills in its required methods and counts the after_resize
// calls. The geometry tests read the count to tell a real rebuild from a request that was turned
// down.
struct counting_region : Region
{
    int on_mouse_event(const MouseInput&) override { return 0; }
    void draw() override {}
    void clear_contents() override {}
    void after_resize() override { ++resizes; }
    int resizes = 0;
};

// The protected cursor cell made visible, and a text region of its own.
struct test_text_region : CRTRegion
{
    using CRTRegion::CRTRegion;
    using TextRegion::place_cursor_cell;
    using TextRegion::restore_cursor_cell;

    // Cells lie row after row, mx to a row, so row 2 of an 80 column grid is m_chars 160 to 239.
    // Rows and columns count from 0 here, while move_to counts from 1.
    std::string row_text(int row) const
    {
        return std::string(m_chars.begin() + row * mx, m_chars.begin() + (row + 1) * mx);
    }
    int colour_at(int col, int row) const { return m_colours[row * mx + col]; }
};

// The write position, attribute, cursor and current region are static members shared by all text
// regions, and mouse_mode is global too. The constructor therefore resets each of them, so that no
// test depends on what ran before it.
struct TextRegionTest : ::testing::Test
{
    // The comma expression fills in the font before its address reaches the region, which takes
    // its cell size from it.
    TextRegionTest() : region((make_test_font(font), &font))
    {
        region.set_grid_size(80, 3);
        TextRegion::current_text_region = &region;
        TextRegion::write_col = TextRegion::write_row = 0;
        TextRegion::text_attribute = 7;
        TextRegion::text_cursor_visible = false;
        TextRegion::text_cursor_region = nullptr;
        TextRegion::text_cursor_col = TextRegion::text_cursor_row = 0;
        mouse_mode = MOUSE_PASSIVE;
    }
    // Must stay declared before region: members are constructed in declaration order, and region's
    // initialiser already uses the font.
    FTFont font;
    test_text_region region;
};

MouseInput press(int x, int y, int button = MOUSE_LEFT)
{
    MouseInput m;
    m.kind = MOUSE_PRESS;
    m.button = button;
    m.x = x;
    m.y = y;
    return m;
}
} // namespace

// The extent is cells plus a margin on both sides: 17 * 32 + 2 * 4 = 552, and the far corner is
// the origin plus that, 100 + 552 = 652.
TEST(RegionGeometry, PlacementAndHitTesting)
{
    counting_region r;
    r.dx = r.dy = 32;
    r.set_grid_size(17, 17);
    r.place_at(100, 50, 4);
    EXPECT_EQ(r.tx, 552);
    EXPECT_EQ(r.ty, 552);
    EXPECT_EQ(r.qx, 652);
    EXPECT_EQ(r.qy, 602);

    // The column is (x - 100 - 4) / 32. Pixel 647 gives 543 / 32 = 16, the last column; 648 gives
    // 544 / 32 = 17, one past the grid.
    struct
    {
        int x, y;
        bool in_grid;
        int col, row;
    } cases[] = {
        {104, 54, true, 0, 0},     {103, 54, false, 0, 0}, // x' = -1 truncates to column 0
        {647, 597, true, 16, 16},  {648, 54, false, 17, 0},
        {652, 602, false, 17, 17}, {104, 53, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Values that no case expects, so the checks below also prove that col and row are written
        // when the answer is false.
        int col = -9, row = -9;
        EXPECT_EQ(r.pixel_to_cell(c.x, c.y, col, row), c.in_grid) << c.x << "," << c.y;
        EXPECT_EQ(col, c.col) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
    // The hit test takes in the margin and both edges, so (652, 602) is inside the region although
    // pixel_to_cell just placed it outside the grid.
    EXPECT_TRUE(r.inside(652, 602));
    EXPECT_TRUE(r.inside(100, 50));
    EXPECT_FALSE(r.inside(653, 100));
    EXPECT_FALSE(r.inside(99, 100));
}

TEST(RegionGeometry, FitToPixelsKeepsTheRequestedBox)
{
    counting_region r;
    r.dx = 12;
    r.dy = 16;
    r.place_at(10, 20, 2);
    // Taken after placement, so that only the resizes caused by the calls below are counted.
    const int before = r.resizes;
    // Only whole cells fit after the margins: (100 - 4) / 12 = 8 columns and (37 - 4) / 16 = 2
    // rows. The grid then needs 2 * 16 + 4 = 36 pixels of height, but the far corner keeps the 37
    // that were asked for.
    r.fit_to_pixels(100, 37);
    EXPECT_EQ(r.mx, 8);
    EXPECT_EQ(r.my, 2);
    EXPECT_EQ(r.tx, 100);
    EXPECT_EQ(r.ty, 36);
    EXPECT_EQ(r.qx - r.px, 100);
    EXPECT_EQ(r.qy - r.py, 37);
    EXPECT_EQ(r.resizes, before + 1);

    // One negative side empties the whole region, although 37 pixels of height would still hold
    // two rows. The far corner falls back onto the origin and after_resize is not called.
    r.fit_to_pixels(-1, 37);
    EXPECT_EQ(r.mx, 0);
    EXPECT_EQ(r.my, 0);
    EXPECT_EQ(r.tx, 0);
    EXPECT_EQ(r.qx, r.px);
    EXPECT_EQ(r.qy, r.py);
    EXPECT_EQ(r.resizes, before + 1);

    // With no cell size set the fit must give an empty grid instead of dividing by zero.
    counting_region no_cells;
    no_cells.fit_to_pixels(50, 50);
    EXPECT_EQ(no_cells.mx, 0);
    EXPECT_EQ(no_cells.my, 0);

    r.set_grid_size(3, 3);
    r.set_grid_size(3, 3);
    EXPECT_EQ(r.resizes, before + 3); // the same size still rebuilds
}

// Each death statement runs in a child process, so the parent's objects survive it. The second
// argument is a pattern that the assertion's message must match, which ties these tests to the
// wording of the asserted expressions.
TEST(RegionGeometryDeathTest, RequiredValues)
{
    counting_region r;
    int col, row;
    EXPECT_DEATH(r.pixel_to_cell(0, 0, col, row), "dx > 0");
    // With dx valid the first check passes, and the one on dy can be reached.
    r.dx = 1;
    EXPECT_DEATH(r.pixel_to_cell(0, 0, col, row), "dy > 0");

    ImageManager im;
    FTFont font;
    struct tiles : TileRegion
    {
        using TileRegion::TileRegion;
        int on_mouse_event(const MouseInput&) override { return 0; }
        void draw() override {}
        void clear_contents() override {}
        void after_resize() override {}
    };
    EXPECT_DEATH(tiles(nullptr, &font, 32, 32), "im");
    EXPECT_DEATH(tiles(&im, nullptr, 32, 32), "tag_font");
    const tiles t(&im, &font, 32, 24);
    EXPECT_EQ(t.dx, 32);
    EXPECT_EQ(t.dy, 24);
    EXPECT_EQ(t.mx, 0);
    EXPECT_DEATH(CRTRegion(nullptr), "font");
}

TEST_F(TextRegionTest, CellSizeComesFromTheFont)
{
    EXPECT_EQ(region.dx, 8);
    EXPECT_EQ(region.dy, 14);
    EXPECT_EQ(region.m_chars.size(), 240u);
    EXPECT_EQ(region.row_text(2), std::string(80, ' '));
}

// move_to counts from 1, so column 80 is write_col 79. The x lands there, y and z fall off the
// edge but still advance the position to 82, and nothing wraps onto the next row.
TEST_F(TextRegionTest, WritingPastTheRightEdgeDrops)
{
    TextRegion::move_to(80, 1);
    region.write_text("xyz");
    EXPECT_EQ(region.row_text(0).back(), 'x');
    EXPECT_EQ(TextRegion::write_col, 82);
    region.write_text("q");
    EXPECT_EQ(region.row_text(1), std::string(80, ' '));
}

// A carriage return before a newline adds nothing. A newline on the last row scrolls instead of
// moving down: in "a\nb\nc\nd" the third one pushes out the a, and write_row stays at 2 for the d.
TEST_F(TextRegionTest, NewlinesCarriageReturnsAndScrolling)
{
    struct
    {
        const char* text;
        const char* rows[3];
        int col, row;
    } cases[] = {
        {"ab\ncd", {"ab", "cd", ""}, 2, 1},
        {"ab\r\ncd", {"ab", "cd", ""}, 2, 1},
        {"ab\n", {"ab", "", ""}, 0, 1},
        {"a\nb\nc\nd", {"b", "c", "d"}, 1, 2}, // the fourth line scrolls
        {"a\nb\nc\n", {"b", "c", ""}, 0, 2},
    };
    for (const auto& c : cases)
    {
        // Removes the previous case's text. Clearing leaves the write position alone, so move_to
        // has to follow.
        region.clear_contents();
        TextRegion::move_to(1, 1);
        region.write_text(c.text);
        for (int row = 0; row < 3; ++row)
        {
            std::string expected = c.rows[row];
            expected.resize(80, ' ');
            EXPECT_EQ(region.row_text(row), expected) << c.text << " row " << row;
        }
        EXPECT_EQ(TextRegion::write_col, c.col) << c.text;
        EXPECT_EQ(TextRegion::write_row, c.row) << c.text;
    }
}

// The attribute packs the background above the four bits of the text colour: 14 + 1 * 16 = 30.
// set_colour replaces the whole value and so drops the background, which means that set_background
// has to come after it.
TEST_F(TextRegionTest, ColoursBackgroundsAndLineEnds)
{
    TextRegion::set_colour(14);
    TextRegion::set_background(1);
    EXPECT_EQ(TextRegion::text_attribute, 30);
    // A zero character is stored as a space, but takes the current attribute like any other.
    region.put_char('\0');
    EXPECT_EQ(region.row_text(0)[0], ' ');
    EXPECT_EQ(region.colour_at(0, 0), 30);

    TextRegion::move_to(5, 2);
    // Clears from the write position, index 4, through the last column. The cleared cells take the
    // current attribute, the cell before them keeps 0, and the position does not move.
    region.clear_line_end();
    EXPECT_EQ(region.colour_at(3, 1), 0);
    EXPECT_EQ(region.colour_at(4, 1), 30);
    EXPECT_EQ(region.colour_at(79, 1), 30);
    EXPECT_EQ(TextRegion::column(), 5);
    EXPECT_EQ(TextRegion::row(), 2);

    TextRegion::set_colour(7);
    EXPECT_EQ(TextRegion::text_attribute, 7);

    // The two bytes take one cell each, so the column goes from 5 to 7.
    region.put_double_byte("\xa4\xa2");
    EXPECT_EQ(region.row_text(1).substr(4, 2), "\xa4\xa2");
    EXPECT_EQ(TextRegion::column(), 7);

    // A write on a row outside the grid changes nothing, but advances.
    TextRegion::move_to(1, 9);
    region.write_chars("abc", 3);
    EXPECT_EQ(TextRegion::write_col, 3);
}

// A visible cursor follows the shared write position: after move_to(3, 2) it is at column 2, row
// 1, and two characters take it to column 4.
TEST_F(TextRegionTest, CursorFollowsWritesAndScrolls)
{
    TextRegion::move_to(3, 2);
    TextRegion::show_cursor(true);
    EXPECT_EQ(TextRegion::text_cursor_region, &region);
    EXPECT_EQ(TextRegion::text_cursor_col, 2);
    EXPECT_EQ(TextRegion::text_cursor_row, 1);

    region.write_text("ab");
    EXPECT_EQ(TextRegion::text_cursor_col, 4);

    // The underscore overwrites the cell in the region's own arrays. restore_cursor_cell must
    // follow to bring back the old character and colour, or the underscore would stay as text.
    region.place_cursor_cell();
    EXPECT_EQ(region.row_text(1)[4], '_');
    EXPECT_EQ(region.colour_at(4, 1), 15);
    region.restore_cursor_cell();
    EXPECT_EQ(region.row_text(1)[4], ' ');
    EXPECT_EQ(region.colour_at(4, 1), 0);

    // No underscore in the first column or on the first row.
    for (coord_def at : {coord_def(1, 2), coord_def(4, 1)})
    {
        TextRegion::move_to(at.x, at.y);
        region.place_cursor_cell();
        EXPECT_EQ(region.m_chars[(at.y - 1) * 80 + at.x - 1], ' ');
        region.restore_cursor_cell();
    }

    // Each scroll takes the write row and the cursor up with the text, but they stop at row 0, as
    // the second call shows.
    TextRegion::move_to(2, 2);
    region.scroll_up();
    EXPECT_EQ(TextRegion::text_cursor_row, 0);
    region.scroll_up();
    EXPECT_EQ(TextRegion::text_cursor_row, 0);
    EXPECT_EQ(TextRegion::write_row, 0);

    // Hiding sets the cursor position to -1, and later moves leave it there until the cursor is
    // shown again.
    TextRegion::show_cursor(false);
    EXPECT_EQ(TextRegion::text_cursor_col, -1);
    EXPECT_EQ(TextRegion::text_cursor_row, -1);
    TextRegion::move_to(5, 3);
    EXPECT_EQ(TextRegion::text_cursor_col, -1);
}

// clear_contents blanks the cells but keeps write_col at 5, so the x goes into the sixth column.
// Setting the grid size empties the cells even when the size is unchanged.
TEST_F(TextRegionTest, ResizeEmptiesClearKeepsThePosition)
{
    region.write_text("hello");
    region.clear_contents();
    EXPECT_EQ(region.row_text(0), std::string(80, ' '));
    EXPECT_EQ(TextRegion::write_col, 5);

    region.write_text("x");
    region.set_grid_size(80, 3);
    EXPECT_EQ(region.row_text(0), std::string(80, ' '));
}

// With 8 by 14 cells both regions measure 80 by 28 pixels, one starting at y = 0 and the other at
// y = 100, so a press at (5, 5) or (5, 105) hits exactly one of them.
TEST_F(TextRegionTest, MouseAnswersDependOnTheMouseMode)
{
    FTFont f;
    make_test_font(f);
    StatRegion stat(&f);
    stat.set_grid_size(10, 2);
    stat.place_at(0, 0, 0);
    MessageRegion msg(&f);
    msg.set_grid_size(10, 2);
    msg.place_at(0, 100, 0);

    std::string tip;
    struct
    {
        int mode;
        int stat_key, msg_key;
        bool tips;
    } cases[] = {
        {MOUSE_COMMAND, '5', 16, true},
        {MOUSE_ANY_KEY, 0, 0, false},
        {MOUSE_PASSIVE, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        mouse_mode = c.mode;
        EXPECT_EQ(stat.on_mouse_event(press(5, 5)), c.stat_key) << c.mode;
        EXPECT_EQ(msg.on_mouse_event(press(5, 105)), c.msg_key) << c.mode;
        EXPECT_EQ(stat.tooltip_text(tip), c.tips);
        // The text is compared only when a tip was given; otherwise the string may still hold the
        // one from an earlier call.
        if (c.tips)
        {
            EXPECT_EQ(tip, "[L-Click] Rest / Search for a while");
        }
        EXPECT_EQ(msg.tooltip_text(tip), c.tips);
        if (c.tips)
        {
            EXPECT_EQ(tip, "[L-Click] Browse message history");
        }
    }

    // The loop ended in the passive mode, where even a good click gives 0. Command mode is set
    // again so that the zeros below come from the position or the button.
    mouse_mode = MOUSE_COMMAND;
    EXPECT_EQ(stat.on_mouse_event(press(500, 5)), 0); // outside
    EXPECT_EQ(msg.on_mouse_event(press(5, 5)), 0);    // outside
    EXPECT_EQ(stat.on_mouse_event(press(5, 5, MOUSE_RIGHT)), 0);
    // Unlike the two regions above, the plain text region does not test the position. It still
    // wants the left button and a press, not a release.
    EXPECT_EQ(region.on_mouse_event(press(5000, 5000)), MOUSE_KEY_CLICK); // anywhere
    EXPECT_EQ(region.on_mouse_event(press(1, 1, MOUSE_RIGHT)), 0);
    MouseInput release = press(1, 1);
    release.kind = MOUSE_RELEASE;
    EXPECT_EQ(region.on_mouse_event(release), 0);
    EXPECT_FALSE(region.tooltip_text(tip));

    EXPECT_EQ(msg.used_rows(), 0);
    TextRegion::current_text_region = &msg;
    // Only the second row gets text, yet two rows count as used: the count runs from the top down
    // to the last row with text.
    TextRegion::move_to(1, 2);
    msg.write_text("x");
    EXPECT_EQ(msg.used_rows(), 2);
}

using TextRegionDeathTest = TextRegionTest;

// The suite's name ends in DeathTest, which makes googletest run it ahead of the ordinary suites.
TEST_F(TextRegionDeathTest, AssertedContracts)
{
    EXPECT_DEATH(TextRegion::move_to(0, 1), "x >= 1");
    EXPECT_DEATH(TextRegion::move_to(1, 0), "y >= 1");
    // Set directly to one past the last row. With 80 columns and 3 rows, row 3 starts at 240, and
    // 240 + 79 is not below 240, while row 2 ends at 239 and passes.
    TextRegion::write_row = 3;
    EXPECT_DEATH(region.clear_line_end(), "adrs \\+ mx - 1 < mx \\* my");
}
