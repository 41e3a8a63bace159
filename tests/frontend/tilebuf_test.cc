// Vertex buffers: tile quads with centring and height cuts, pixel tiles,
// lines, outlines and rectangles, text layout into font vertices, whole
// primitives and the buffers' assertions.
#include "frontend/tilebuf.h"

#include <gtest/gtest.h>

#include "foundation/format.h"
#include "frontend/tilefont.h"
#include "frontend/tiletex.h"
#include "test_font.h"
#include "tiledefs/tiledef_defines.h"

namespace
{
// width, height, offset_x, offset_y, sx, sy, ex, ey
const tile_rect test_rects[] = {
    tile_rect(20, 24, 0, 0, 0, 0, 20, 24),    // 0: small, no offsets
    tile_rect(32, 32, 0, 4, 32, 0, 64, 20),   // 1: image 20 rows, 4 rows down
    tile_rect(32, 32, 0, 20, 64, 0, 96, 12),  // 2: image starting 20 rows down
    tile_rect(32, 32, 3, 5, 96, 32, 120, 60), // 3: offset image
};

// The index is used as it is, so it has to be 0 to 3; the count given to set_tile_info matches the
// table's four rows.
const tile_rect& test_tile_rect(int idx) { return test_rects[idx]; }

struct TileBufferTest : ::testing::Test
{
    TileBufferTest()
    {
        // Both sizes are powers of two, so texture coordinates such as 96 / 256 = 0.375 are exact
        // in a float.
        sheet.m_tex_width = 256;
        sheet.m_tex_height = 128;
        sheet.set_tile_info(4, test_tile_rect);
    }
    VezazTexture sheet;
};

void expect_vertex(const tile_vertex& v, float x, float y, float s, float t)
{
    EXPECT_FLOAT_EQ(v.pos_x, x);
    EXPECT_FLOAT_EQ(v.pos_y, y);
    EXPECT_FLOAT_EQ(v.tex_x, s);
    EXPECT_FLOAT_EQ(v.tex_y, t);
}
} // namespace

TEST_F(TileBufferTest, CellTileQuadInCellUnitsWithTextureCoordinates)
{
    tile_buffer buf(&sheet);
    buf.add_cell_tile(3, 2, 1);
    ASSERT_EQ(buf.size(), 4u);
    // Tile 3 has offsets 3 and 5 and an image of 24 by 28 pixels (120 - 96 by 60 - 32). Cells are
    // 32 pixels, so in cell units each of these is divided by 32 and added to cell 2, 1.
    const float left = 2 + 3 / 32.0f, top = 1 + 5 / 32.0f;
    const float right = left + 24 / 32.0f, bottom = top + 28 / 32.0f;
    // The corners run top left, bottom left, bottom right, top right. The other tests pick
    // vertices by this order.
    expect_vertex(buf.m_vert[0], left, top, 96 / 256.0f, 32 / 128.0f);
    expect_vertex(buf.m_vert[1], left, bottom, 96 / 256.0f, 60 / 128.0f);
    expect_vertex(buf.m_vert[2], right, bottom, 120 / 256.0f, 60 / 128.0f);
    expect_vertex(buf.m_vert[3], right, top, 120 / 256.0f, 32 / 128.0f);
}

TEST_F(TileBufferTest, CentredTileStandsOnTheCellBottom)
{
    tile_buffer buf(&sheet);
    buf.add_cell_tile(0, 5, 7, 0, 0, true);
    // Tile 0 is 20 wide and 24 high: (32 - 20) / 2 = 6 pixels are left at the side and 32 - 24 = 8
    // above, which puts the bottom edge exactly on the next cell line, 7 + 1 = 8.
    EXPECT_FLOAT_EQ(buf.m_vert[0].pos_x, 5 + 6 / 32.0f);
    EXPECT_FLOAT_EQ(buf.m_vert[0].pos_y, 7 + 8 / 32.0f);
    EXPECT_FLOAT_EQ(buf.m_vert[1].pos_y, 8.0f);
}

TEST_F(TileBufferTest, HeightCutKeepsRowsAboveYmax)
{
    struct
    {
        // ymax counts rows from the top of the cell, not of the image. Tile 1 covers rows 4 to 24,
        // so a ymax of 18 leaves 14 of its 20 rows; tile 2 starts at row 20 and loses them all.
        int tile, ymax;
        int kept_rows;
    } cases[] = {
        {1, 18, 14}, // 18 - offset 4
        {1, 0, 20},  // no cut
        {1, 40, 20}, // cut below the image
        {2, 18, 0},  // the cut lies above the image's first row
    };
    for (const auto& c : cases)
    {
        tile_buffer buf(&sheet);
        buf.add_cell_tile(c.tile, 0, 0, 0, 0, false, c.ymax);
        const tile_rect& r = test_rects[c.tile];
        EXPECT_FLOAT_EQ(buf.m_vert[1].pos_y - buf.m_vert[0].pos_y, c.kept_rows / 32.0f)
            << "ymax " << c.ymax;
        // The texture's bottom edge has to move up by as many rows as the quad's, or the whole
        // image would be squeezed into the shorter quad.
        EXPECT_FLOAT_EQ(buf.m_vert[1].tex_y, (r.sy + c.kept_rows) / 128.0f);
    }
}

TEST_F(TileBufferTest, PixelTileWorksInPixels)
{
    tile_buffer buf(&sheet);
    buf.add_pixel_tile(3, 10.5f, 20.0f);
    // Here offsets and sizes are added undivided: 10.5 + 3 = 13.5 and 20 + 5 = 25 at the top left,
    // then 24 and 28 more at the bottom right.
    expect_vertex(buf.m_vert[0], 13.5f, 25.0f, 96 / 256.0f, 32 / 128.0f);
    expect_vertex(buf.m_vert[2], 37.5f, 53.0f, 120 / 256.0f, 60 / 128.0f);
}

TEST(VertexBuffers, WholePrimitives)
{
    // A count is valid when it is a whole multiple of the vertices one primitive takes: 1, 2, 3 or
    // 4. Zero vertices are valid, and a primitive number that isn't known is refused even with a
    // plausible count.
    struct
    {
        size_t count;
        int prim;
        bool valid;
    } cases[] = {
        {3, PRIM_POINTS, true},     {0, PRIM_LINES, true},
        {3, PRIM_LINES, false},     {6, PRIM_TRIANGLES, true},
        {4, PRIM_TRIANGLES, false}, {8, PRIM_QUADS, true},
        {6, PRIM_QUADS, false},     {4, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vertex_count_valid(c.count, c.prim), c.valid) << c.count << " of " << c.prim;
}

TEST(VertexBuffers, LinesOutlinesAndRectangles)
{
    const rgba_colour red(255, 0, 0);
    line_buffer lines;
    lines.add_outline(1, 2, 5, 7, red);
    ASSERT_EQ(lines.size(), 8u);
    // An outline is four separate lines, so each corner appears twice, as the end of one side and
    // the start of the next.
    const float expected[8][2] = {{1, 2}, {5, 2}, {5, 2}, {5, 7}, {5, 7}, {1, 7}, {1, 7}, {1, 2}};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(lines.m_vert[i].pos_x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(lines.m_vert[i].pos_y, expected[i][1]) << i;
        EXPECT_EQ(lines.m_vert[i].col, red);
    }

    shape_buffer shapes;
    shapes.add_rect(1, 2, 5, 7, red);
    const float corners[4][2] = {{1, 2}, {1, 7}, {5, 7}, {5, 2}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(shapes.m_vert[i].pos_x, corners[i][0]);
        EXPECT_FLOAT_EQ(shapes.m_vert[i].pos_y, corners[i][1]);
    }
    shapes.clear();
    EXPECT_EQ(shapes.size(), 0u);
    // Clearing drops the vertices but keeps the primitive type, so the buffer can be filled again
    // at once.
    EXPECT_EQ(shapes.m_prim, PRIM_QUADS);
}

TEST(VertexBuffersDeathTest, ContractsAreAsserted)
{
    shape_buffer shapes;
    shapes.add_rect(0, 0, 1, 1, rgba_colour());
    // Two more vertices make six, which is no whole number of quads, so the draw has to stop at
    // its check.
    shapes.m_vert.push_back(shapes.m_vert[0]);
    shapes.m_vert.push_back(shapes.m_vert[0]);
    EXPECT_DEATH(shapes.draw(), "_valid\\(size\\(\\), m_prim\\)");

    VezazTexture no_atlas;
    tile_buffer tiles(&no_atlas);
    EXPECT_DEATH(tiles.add_cell_tile(0, 0, 0), "m_info_func");
    EXPECT_DEATH(tiles.set_texture(nullptr), "new_tex");
    EXPECT_DEATH(font_buffer(nullptr), "m_font");
    // A font whose atlas was never uploaded cannot make a buffer.
    FTFont unloaded;
    // Braces are needed here: with round brackets the statement would declare a reference named
    // unloaded instead of making a buffer.
    EXPECT_DEATH(font_buffer{&unloaded}, "ASSERT\\(m_tex\\)");
}

TEST(FontLayout, TextLinesRestartAtTheStartColumn)
{
    FTFont font;
    make_test_font(font);
    font_buffer buf(&font);
    buf.add_text("ab\n\ncd", rgba_colour(1, 2, 3), 10, 5);
    // Four letters give 16 vertices and the newlines none. Vertex 8 starts the c, two lines down
    // at 5 + 2 * 14 = 33 and back at x 10; vertex 12 starts the d, one advance of 8 further on.
    ASSERT_EQ(buf.size(), 16u);
    EXPECT_FLOAT_EQ(buf.m_vert[8].pos_x, 10.0f);
    EXPECT_FLOAT_EQ(buf.m_vert[8].pos_y, 33.0f);
    EXPECT_FLOAT_EQ(buf.m_vert[12].pos_x, 18.0f);
    EXPECT_EQ(buf.m_vert[15].col, rgba_colour(1, 2, 3));

    // The pen is left where the text ends.
    float x = 0, y = 0;
    std::vector<font_vertex> out;
    font.append_text(out, x, y, "xy\n", rgba_colour());
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 14.0f);
}

TEST(FontLayout, GlyphsIndexTheAtlasByUnsignedByte)
{
    FTFont font;
    make_test_font(font);
    std::vector<font_vertex> out;
    float x = 0, y = 0;
    font.append_glyph(out, x, y, 200, rgba_colour());
    ASSERT_EQ(out.size(), 4u);
    EXPECT_FLOAT_EQ(out[0].tex_x, 8 / 16.0f);  // 200 mod 16
    EXPECT_FLOAT_EQ(out[0].tex_y, 12 / 16.0f); // 200 / 16
    // The far corner is the near one plus the glyph's size over the atlas size: 8 of 256 pixels
    // across and 14 of 512 down.
    EXPECT_FLOAT_EQ(out[2].tex_x, 0.5f + 8 / 256.0f);
    EXPECT_FLOAT_EQ(out[2].tex_y, 0.75f + 14 / 512.0f);

    // A space draws nothing but moves the pen by its advance.
    out.clear();
    x = 0;
    // Byte 0xc8 is 200, negative where char is signed, and must still be drawn. Three drawn
    // characters give 12 vertices, and four advances of 8 move the pen to 32.
    font.append_text(out, x, y, std::string("a b\xc8"), rgba_colour());
    EXPECT_EQ(out.size(), 12u);
    EXPECT_FLOAT_EQ(x, 32.0f);
}

TEST(FontLayout, FormattedTextTakesPaletteColours)
{
    FTFont font;
    make_test_font(font);
    formatted_text ft = formatted_text_from_text("a");
    // Colour 30 has to come out as palette entry 14, so what goes beyond the 16 colours is
    // dropped. Text added before a colour is set takes entry 7.
    formatted_text_set_colour(ft, 14 + 16);
    formatted_text_add_text(ft, "b");
    formatted_text_move_cursor(ft, 5, 5);
    formatted_text_add_text(ft, "\nc");

    font_buffer buf(&font);
    buf.add_formatted(ft, 3, 4);
    ASSERT_EQ(buf.size(), 12u);
    EXPECT_EQ(buf.m_vert[0].col, console_palette[7]);
    EXPECT_EQ(buf.m_vert[4].col, console_palette[14]);
    EXPECT_FLOAT_EQ(buf.m_vert[4].pos_x, 11.0f);
    // The cursor move is skipped; the newline goes back to the start column.
    EXPECT_FLOAT_EQ(buf.m_vert[8].pos_x, 3.0f);
    // One newline moves the pen down by a line height, 4 + 14 = 18; had the cursor move counted,
    // the position would differ.
    EXPECT_FLOAT_EQ(buf.m_vert[8].pos_y, 18.0f);
}
