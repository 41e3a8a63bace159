// The manual, the quickstart guide and the read-me through the real
// window: the help menu's '*' opens the manual and a section key its
// section, whose white heading stands under the line of dashes; '!' and
// '^' open the read-me and the quickstart guide at their first lines, each
// page's words those of its shipped file.
#include "screen_text.h"
#include "whole_game_fixture.h"

// The fixture header makes its own WholeGameTest in each file, and
// GoogleTest wants one fixture class for each suite name: this file's
// tests are a suite of their own.
using WholeGameManualTest = WholeGameTest;

namespace
{
bool lit(const picture& pic, int x, int y) { return (pic.at(x, y) & 0xffffff) != 0; }
bool white(const picture& pic, int x, int y) { return (pic.at(x, y) & 0xffffff) == 0xffffff; }

// A band of pixel rows that holds text, and the columns its text spans.
struct text_band
{
    int top = 0, bottom = 0, left = 0, right = -1;
    bool any_white = false;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

std::vector<text_band> coloured_text_bands(const picture& pic)
{
    std::vector<text_band> bands;
    bool in_band = false;
    for (int y = 0; y < pic.h; ++y)
    {
        int left = pic.w, right = -1;
        bool any_white = false;
        for (int x = 0; x < pic.w; ++x)
            if (lit(pic, x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                any_white = any_white || white(pic, x, y);
            }
        if (right < 0)
        {
            in_band = false;
            continue;
        }
        if (!in_band)
        {
            bands.push_back({y, y, left, right, any_white});
            in_band = true;
            continue;
        }
        text_band& band = bands.back();
        band.bottom = y;
        band.left = std::min(band.left, left);
        band.right = std::max(band.right, right);
        band.any_white = band.any_white || any_white;
    }
    return bands;
}

// Whether a band's text is about `chars` characters of `cell` pixels.
bool spans_characters(const text_band& band, int chars, double cell)
{
    return band.width() > (chars - 1.5) * cell && band.width() <= (chars + 0.5) * cell;
}

// The pixels of the band's first glyph: its lit columns from the left up
// to the first column without any.
picture first_glyph(const picture& pic, const text_band& band)
{
    int right = band.left;
    while (right + 1 <= band.right)
    {
        bool any = false;
        for (int y = band.top; y <= band.bottom && !any; ++y)
            any = lit(pic, right + 1, y);
        if (!any)
            break;
        ++right;
    }
    picture glyph;
    glyph.w = right - band.left + 1;
    glyph.h = band.height();
    for (int y = band.top; y <= band.bottom; ++y)
        for (int x = band.left; x <= right; ++x)
            glyph.px.push_back(pic.at(x, y));
    return glyph;
}

bool shows_picture(const picture& pic, const picture& part)
{
    for (int y = 0; y + part.h <= pic.h; ++y)
        for (int x = 0; x + part.w <= pic.w; ++x)
        {
            bool same = true;
            for (int j = 0; j < part.h && same; ++j)
                for (int i = 0; i < part.w && same; ++i)
                    same = (pic.at(x + i, y + j) & 0xffffff) == (part.at(i, j) & 0xffffff);
            if (same)
                return true;
        }
    return false;
}

// The pixels of a band's place in a picture, its first `width` columns:
// the start of the line drawn at the same place.
std::vector<uint32_t> band_start(const picture& pic, const text_band& band, int width)
{
    std::vector<uint32_t> px;
    for (int y = band.top; y <= band.bottom && y < pic.h; ++y)
        for (int x = band.left; x < band.left + width && x < pic.w; ++x)
            px.push_back(pic.at(x, y) & 0xffffff);
    return px;
}
} // namespace

TEST_F(WholeGameManualTest, TheHelpMenuOpensTheManualsSectionsTheQuickstartAndTheReadMe)
{
    const screen_text_file screen(run_dir);
    const auto shipped = [](const char* file)
    { return find_data_file(file, false, false, DATA_DIRS_ONLY); };
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("question");
    const picture menu = screenshot();
    key("asterisk");
    const picture manual = screenshot();
    expect_shows_file_lines(screen, shipped("yorel_manual.txt"), 10);
    key("5");
    const picture section = screenshot();
    expect_shows_file_lines(screen, shipped("yorel_manual.txt"), 10, "5. List of Enchantments");
    key("exclam");
    const picture readme = screenshot();
    expect_shows_file_lines(screen, shipped("README.txt"), 10);
    key("asciicircum");
    const picture quickstart = screenshot();
    expect_shows_file_lines(screen, shipped("quickstart.txt"), 10);
    key("Escape");
    ASSERT_GT(menu.w, 0) << "no screenshot of the window";

    // Section 5: the line of 72 dashes at the top and the heading "5. List
    // of Enchantments" in white below it, beginning with the glyph that the
    // menu's contents show for the section's key.
    const std::vector<text_band> bands = coloured_text_bands(section);
    ASSERT_GE(bands.size(), 2u) << "no text on the manual's page";
    EXPECT_FALSE(bands[0].any_white) << "the dash line is drawn in white";
    const double cell = bands[0].width() / 72.0;
    ASSERT_GT(cell, 4.0) << "the first line is not the dash line";
    EXPECT_TRUE(bands[1].any_white) << "the section's heading is not white";
    EXPECT_TRUE(spans_characters(bands[1], 23, cell))
        << "the heading spans " << bands[1].width() / cell << " characters";
    EXPECT_TRUE(shows_picture(menu, first_glyph(section, bands[1])))
        << "the heading does not begin with the menu's key 5";

    // The manual, the read-me and the quickstart guide open at their first
    // lines: "Dungeon Yorel: the manual", "... read me", "... a quick start".
    const struct
    {
        const picture* pic;
        const char* what;
        int chars;
    } files[] = {{&manual, "the manual", 25}, {&readme, "the read-me", 22},
                 {&quickstart, "the quickstart guide", 28}};
    // All three begin with the same words on the same row.
    const std::vector<text_band> first = coloured_text_bands(manual);
    ASSERT_FALSE(first.empty()) << "the manual shows no text";
    std::vector<std::vector<uint32_t>> starts;
    for (const auto& file : files)
    {
        const std::vector<text_band> lines = coloured_text_bands(*file.pic);
        ASSERT_FALSE(lines.empty()) << file.what << " shows no text";
        EXPECT_TRUE(lines[0].any_white) << file.what << ": its first line is not white";
        EXPECT_TRUE(spans_characters(lines[0], file.chars, cell))
            << file.what << ": the first line spans " << lines[0].width() / cell
            << " characters";
        starts.push_back(band_start(*file.pic, first[0], static_cast<int>(14 * cell)));
    }
    EXPECT_TRUE(starts[1] == starts[0]) << "the read-me begins otherwise than the manual";
    EXPECT_TRUE(starts[2] == starts[0]) << "the quickstart guide begins otherwise";
    EXPECT_NE(readme.px, quickstart.px);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}
