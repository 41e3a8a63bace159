// Fonts: rendering Vera through FreeType into metrics and an atlas (without
// uploading it), the bounded sizes and the open failures, measuring and
// wrapping text, character grids and label placement.
#include "frontend/tilefont.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

#include "foundation/format.h"
#include "temp_files.h"
#include "test_font.h"
#include "time_limited_child.h"

namespace
{
const unsigned char* atlas_pixel(const font_atlas_pixels& atlas, int x, int y)
{
    return &atlas.pixels[(static_cast<size_t>(y) * atlas.width + x) * 4];
}
} // namespace

TEST(FontRendering, MonospaceFontAtlasAndMetrics)
{
    FTFont font;
    font_atlas_pixels atlas;
    ASSERT_TRUE(font.render_font("VeraMono.ttf", 12, false, atlas));

    EXPECT_GT(font.m_line_height, 10);
    EXPECT_LE(font.m_min_left, 0);
    EXPECT_EQ(font.glyph('W').advance, font.m_widest_advance);
    EXPECT_EQ(font.glyph('i').advance, font.m_widest_advance);
    EXPECT_TRUE(font.glyph('A').drawable);
    EXPECT_FALSE(font.glyph(' ').drawable);
    EXPECT_FALSE(font.glyph(0).drawable);
    EXPECT_EQ(font.glyph(' ').advance, font.m_widest_advance);

    // Cells are powers of two holding a whole line.
    const unsigned int cw = atlas.width / 16, ch = atlas.height / 16;
    EXPECT_EQ(cw & (cw - 1), 0u);
    EXPECT_EQ(ch & (ch - 1), 0u);
    EXPECT_GE(static_cast<int>(ch), font.m_line_height);
    EXPECT_LT(static_cast<int>(ch) / 2, font.m_line_height);

    // Character 0's corner is the white texel; the glyphs are white with
    // their coverage as alpha.
    EXPECT_EQ(atlas_pixel(atlas, 0, 0)[0], 255);
    EXPECT_EQ(atlas_pixel(atlas, 0, 0)[3], 255);
    int inked = 0;
    const int x0 = ('A' % 16) * cw, y0 = ('A' / 16) * ch;
    for (unsigned int y = 0; y < ch; ++y)
        for (unsigned int x = 0; x < cw; ++x)
        {
            const unsigned char* p = atlas_pixel(atlas, x0 + x, y0 + y);
            if (p[3])
            {
                ++inked;
                EXPECT_EQ(p[0], 255);
            }
        }
    EXPECT_GT(inked, 10);
}

TEST(FontRendering, OutlineWidensGlyphsByTwoWithABlackRing)
{
    FTFont plain, outlined;
    font_atlas_pixels a, b;
    ASSERT_TRUE(plain.render_font("Vera.ttf", 14, false, a));
    ASSERT_TRUE(outlined.render_font("Vera.ttf", 14, true, b));
    for (int c : {'A', 'm', '.'})
        EXPECT_EQ(outlined.glyph(c).ink_width, plain.glyph(c).ink_width + 2) << char(c);
    EXPECT_EQ(outlined.m_line_height, plain.m_line_height + 2);

    // Some edge pixel of 'I' is black and nearly opaque: no coverage of its
    // own beside a covered one.
    const unsigned int cw = b.width / 16, ch = b.height / 16;
    bool black_edge = false;
    for (unsigned int y = 0; y < ch; ++y)
        for (unsigned int x = 0; x < cw; ++x)
        {
            const unsigned char* p = atlas_pixel(b, ('I' % 16) * cw + x, ('I' / 16) * ch + y);
            black_edge |= p[0] == 0 && p[3] >= 128;
        }
    EXPECT_TRUE(black_edge);
}

TEST(FontRendering, SizesAreBoundedAndBadFilesRefused)
{
    FTFont font;
    font_atlas_pixels atlas;
    for (int size : {0, -3, FONT_SIZE_MAX + 1, 1000})
    {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(font.render_font("VeraMono.ttf", size, false, atlas)) << size;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("outside 1 to"), std::string::npos);
    }
    // The largest allowed size of the widest font keeps its metrics in range.
    ASSERT_TRUE(font.render_font("Vera.ttf", FONT_SIZE_MAX, true, atlas));
    EXPECT_GT(font.m_widest_advance, 40);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(font.render_font("no-such-font.ttf", 12, false, atlas));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not find font 'no-such-font.ttf'\n");

    const own_test_directory dir;
    const std::string path = dir.path + "not-a-font.ttf";
    std::ofstream(path) << "just some text, not a font\n";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(font.render_font(path.c_str(), 12, false, atlas));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unknown font format for file '" + path + "'\n");
    std::remove(path.c_str());
}

// A font option may name anything: a FIFO (which an open by name would
// wait on for a writer, holding up the start) or a device is refused at
// once, naming it.
TEST(FontRendering, AFontThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    temp_directory dir;
    const std::string fifo = dir.path + "font.fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    for (const std::string& path : {fifo, std::string("/dev/zero")})
    {
        SCOPED_TRACE(path);
        const child_outcome outcome = run_in_time_limited_child(
            [&]
            {
                FTFont font;
                font_atlas_pixels atlas;
                std::string said;
                return font.render_font(path.c_str(), 12, false, atlas, &said) ? "rendered" : said;
            });
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.output, "Could not read font '" + path + "': " + path + " is a "
                                      + (path == fifo ? "FIFO" : "character device")
                                      + ", not a regular file\n");
    }
}

// A rendering on a worker keeps its messages for later: nothing reaches the
// error stream, and the kept text is what would have.
TEST(FontRendering, MessagesCanBeKeptForLater)
{
    FTFont font;
    font_atlas_pixels atlas;
    std::string kept;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(font.render_font("no-such-font.ttf", 12, false, atlas, &kept));
    EXPECT_FALSE(font.render_font("VeraMono.ttf", 0, false, atlas, &kept));
    EXPECT_TRUE(font.render_font("VeraMono.ttf", 12, true, atlas, &kept));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(kept, "Could not find font 'no-such-font.ttf'\n"
                    "Font size 0 for 'VeraMono.ttf' is outside 1 to 64.\n");
}

TEST(FontMetrics, MeasureWidthCountsTheLastImageAndTheWidestLine)
{
    FTFont font;
    make_test_font(font);
    font.m_glyph_table['W'].ink_width = 11; // 3 past its advance

    struct
    {
        const char* text;
        unsigned int width;
    } cases[] = {
        {"", 0}, {"abc", 24}, {"abcW", 35}, {"Wa", 16}, {"ab\nabcd", 32}, {"abc\n", 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(font.measure_width(c.text), c.width) << c.text;

    font.m_min_left = -2;
    EXPECT_EQ(font.measure_width("abc\n"), 26u);
    EXPECT_EQ(font.measure_height("a\nb\n"), 42);
    EXPECT_EQ(font.measure_width(parse_formatted_text("<red>ab</red>c")), 26u);
}

TEST(FontMetrics, FirstOverflowIndex)
{
    FTFont font;
    make_test_font(font);
    EXPECT_EQ(font.first_overflow_index("", 10), -1);
    EXPECT_EQ(font.first_overflow_index("abcdefg", 56), -1);
    EXPECT_EQ(font.first_overflow_index("abcdefgh", 60), 7);
    // A newline is a character like any other (here of no advance): the line
    // does not restart.
    EXPECT_EQ(font.first_overflow_index("a\nbcdefgh", 60), 8);
    EXPECT_EQ(font.first_overflow_index("abc", 5), 0);
}

TEST(FontMetrics, WrapToBox)
{
    FTFont font;
    make_test_font(font);
    struct
    {
        const char* text;
        unsigned int width, height;
        const char* wrapped;
    } cases[] = {
        {"abc def ghi jkl mno", 60, 28, "abc def\nghi j.."},
        {"abc def ghi jkl mno", 60, 100, "abc def\nghi jkl\nmno"},
        {"abcdefghij klm", 60, 100, "abcde.."}, // a long word is cut at once
        {"fits", 60, 14, "fits"},
        {"abc", 60, 13, ""}, // no room for a line
        // Nothing fits a line: the cut stays at the line's start, inside the
        // text.
        {"abc", 4, 28, ".."},
        {"w", 0, 28, "."},
        {"a bcdef", 12, 100, "a\n.."},
        {"ab cdefgh", 24, 100, "ab\nc.."},
    };
    for (const auto& c : cases)
    {
        const formatted_text ft =
            font.wrap_to_box(formatted_text_from_text(c.text), c.width, c.height);
        EXPECT_EQ(formatted_plain_text(ft), c.wrapped) << c.text << " in " << c.width;
    }

    // Colours stay with their characters.
    const formatted_text coloured =
        font.wrap_to_box(parse_formatted_text("abc <red>def ghi</red>"), 60, 100);
    EXPECT_EQ(formatted_text_to_colour_string(coloured),
              formatted_text_to_colour_string(parse_formatted_text("abc <red>def\nghi</red>")));
}

TEST(CharGrid, BoxesAndGlyphsByColourByte)
{
    FTFont font;
    make_test_font(font);
    font.m_glyph_table['i'].advance = 4;
    const unsigned char chars[] = {'a', 'i', ' ', 'b'};
    const unsigned char colours[] = {7, 23, 0x40, 0};
    std::vector<font_vertex> v;
    font.build_char_grid(chars, colours, 2, 2, v);

    // a: glyph only; i: box then glyph; space: box only; b: glyph only.
    ASSERT_EQ(v.size(), 20u);
    EXPECT_EQ(v[0].col, console_palette[7]);
    EXPECT_EQ(v[4].col, console_palette[1]);
    EXPECT_FLOAT_EQ(v[4].pos_x, 8.0f);
    EXPECT_FLOAT_EQ(v[6].pos_x, 16.0f); // the box is one widest advance wide
    EXPECT_FLOAT_EQ(v[4].tex_x, 0.0f);
    EXPECT_EQ(v[8].col, console_palette[7]);
    EXPECT_EQ(v[12].col, console_palette[4]);
    EXPECT_FLOAT_EQ(v[12].pos_y, 14.0f);
    EXPECT_FLOAT_EQ(v[12].pos_x, 0.0f);
    EXPECT_FLOAT_EQ(v[16].pos_x, 8.0f);
    EXPECT_EQ(v[16].col, console_palette[0]);

    // A negative left offset moves every row's start, not only the first.
    font.m_min_left = -1;
    font.build_char_grid(chars, colours, 2, 2, v);
    EXPECT_FLOAT_EQ(v[0].pos_x, 1.0f);
    EXPECT_FLOAT_EQ(v[12].pos_x, 1.0f);

    font.build_char_grid(nullptr, colours, 2, 2, v);
    EXPECT_TRUE(v.empty());
    font.build_char_grid(chars, colours, 0, 2, v);
    EXPECT_TRUE(v.empty());
    FTFont unopened;
    unopened.build_char_grid(chars, colours, 2, 2, v);
    EXPECT_TRUE(v.empty());
}

TEST(Labels, StandCentredAboveThePointAndStayInside)
{
    FTFont font;
    make_test_font(font);
    struct
    {
        int x, y;
        coord_def min_pos, max_pos;
        int left, top;
    } cases[] = {
        {100, 200, {0, 0}, {640, 480}, 60, 170},
        {100, 200, {0, 0}, {130, 480}, 45, 170}, // pushed left
        {20, 200, {0, 0}, {640, 480}, 5, 170},   // pushed right
        {100, 33, {0, 0}, {640, 480}, 60, 5},    // pushed down from top 3
        {100, 200, {0, 0}, {640, 190}, 60, 157}, // pushed up
    };
    for (const auto& c : cases)
    {
        const label_layout lay =
            font.layout_label(c.x, c.y, "abcdefghij\nabc", c.min_pos, c.max_pos, 14, 2);
        EXPECT_EQ(lay.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(lay.top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(lay.width, 80);
        EXPECT_EQ(lay.height, 28);
    }

    const label_layout lay = font.layout_label(0, 0, "ab\nc", {0, 0}, {99, 99}, 30, 0);
    EXPECT_EQ(lay.columns, 3);
    EXPECT_EQ(lay.rows, 2);
    EXPECT_EQ(std::string(lay.chars.begin(), lay.chars.end()), "ab\nc  ");
    EXPECT_EQ(lay.colours, std::vector<unsigned char>(6, 30));
}

TEST(LabelsDeathTest, CarriageReturnIsACallerError)
{
    FTFont font;
    make_test_font(font);
    EXPECT_DEATH(font.layout_label(0, 0, "a\r\nb", {0, 0}, {9, 9}, 7, 0), "itr != '\\\\r'");
}
