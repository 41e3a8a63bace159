// The description printer: which optional parts fit on screens of several
// heights, where the footer lands, the word wrap (breaks, blanks, words
// longer than the line), the line count of mixed "$" and newline text, and
// the screen form on the console's text screen.
#include "help/describe_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_events.h"
#include "foundation/defines.h"
#include "frontend/libgui.h"

namespace
{
// Collects the rows the printer writes, as the text screen shows them (a
// newline inside a piece starts the next row there too); every piece must
// fit the width.
class row_recorder : public description_processor
{
public:
    row_recorder(int w, int h) : _w(w), _h(h) {}
    int width() const override { return _w; }
    int height() const override { return _h; }
    void print(const std::string& piece) override
    {
        EXPECT_LE(static_cast<int>(piece.size()), _w) << piece;
        for (char c : piece)
        {
            if (c == '\n')
                rows.emplace_back();
            else
                rows.back() += c;
        }
    }
    void next_line() override { rows.emplace_back(); }

    std::vector<std::string> rows{""};

private:
    int _w, _h;
};

struct parts_text
{
    parts_text(std::string b = "", std::string t = "", std::string p = "", std::string s = "",
               std::string f = "", std::string q = "")
        : body(b), title(t), prefix(p), suffix(s), footer(f), quote(q)
    {
    }
    std::string body, title, prefix, suffix, footer, quote;
};

std::vector<std::string> printed(const parts_text& p, int width, int height)
{
    description_parts parts;
    parts.body << p.body;
    parts.title = p.title;
    parts.prefix = p.prefix;
    parts.suffix = p.suffix;
    parts.footer = p.footer;
    parts.quote = p.quote;
    row_recorder recorder(width, height);
    print_description_wrapped(recorder, parts);
    return recorder.rows;
}

using rows = std::vector<std::string>;
} // namespace

TEST(DescriptionPrinter, OptionalPartsGoInByRoomInAFixedOrder)
{
    const struct
    {
        parts_text p;
        int height;
        rows expected;
    } cases[] = {
        // Nothing at all prints nothing.
        {{}, 25, {""}},
        // A one-word title and body: the title, an empty row, the body.
        {{"Body", "Title"}, 25, {"Title", "", "Body"}},
        // Suffix before prefix: each fits alone on two rows, not both.
        {{"B", "", "P$", "$S"}, 2, {"B", "S"}},
        {{"B", "", "P$", "$S"}, 3, {"P", "B", "S"}},
        // Neither fits on one row; the body is always printed.
        {{"B1$B2", "", "P$", "$S"}, 2, {"B1", "B2"}},
        // A one-line quote under a text of L = H - 1 still fits (the "$"
        // separator takes the last row); one row less and it is left out.
        {{"a$b", "", "", "", "", "Q"}, 3, {"a", "b", "Q"}},
        {{"a$b", "", "", "", "", "Q"}, 2, {"a", "b"}},
        // The quote's test counts the footer's rows: on two rows only the
        // footer fits, on three both.
        {{"a", "", "", "", "F", "Q"}, 2, {"a", "F"}},
        {{"a", "", "", "", "F", "Q"}, 3, {"a", "Q", "F"}},
        // The prefix goes in front of the title.
        {{"Orc", "T", "P ", " S", "", "Q"}, 10, {"P T", "", "Orc S", "Q"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printed(c.p, 40, c.height), c.expected) << c.p.body << " / " << c.height;
}

TEST(DescriptionPrinter, TheFooterLandsLowOrIsLeftOut)
{
    // Three short lines and a footer on 30 rows: L = 3, the target row is
    // 24, so the footer follows 20 empty rows.
    rows shown = printed({"a$b$c", "", "", "", "F"}, 40, 30);
    ASSERT_EQ(shown.size(), 24u);
    EXPECT_EQ(shown[23], "F");
    for (size_t row = 3; row < 23; ++row)
        EXPECT_EQ(shown[row], "") << row;

    const struct
    {
        std::string footer;
        int height;
        size_t footer_row; // from 1; 0 for left out
    } cases[] = {
        {"F", 10, 10},     // a short screen: the last row
        {"F1$F2", 10, 9},  // a two-line footer ends on the last row
        {"F", 5, 5},       // L + 2 is exactly the last row
        {"F", 4, 4},       // no room for the quote's separator: right under
        {"F", 3, 0},       // L + Lf = 4 is over the height
        {"F1$F2", 40, 24}, // row 24 on a tall screen
    };
    for (const auto& c : cases)
    {
        shown = printed({"a$b$c", "", "", "", c.footer}, 40, c.height);
        if (c.footer_row == 0)
        {
            EXPECT_EQ(shown, (rows{"a", "b", "c"})) << c.height;
            continue;
        }
        ASSERT_GE(shown.size(), c.footer_row) << c.footer << " / " << c.height;
        EXPECT_EQ(shown[c.footer_row - 1], "F" + std::string(c.footer.size() > 1 ? "1" : ""))
            << c.footer << " / " << c.height;
    }
}

TEST(DescriptionPrinter, WordWrap)
{
    const std::string w10 = "abcdefghij";
    const struct
    {
        std::string body;
        int width;
        rows expected;
    } cases[] = {
        // (A height of 0 leaves out every optional part.)
        // Exactly the width without breaks: one row.
        {w10, 10, {w10}},
        // One more, with a blank at position 5: broken at that blank.
        {"abcde fghij", 10, {"abcde", "fghij"}},
        // A word longer than the line is cut after the width.
        {"abcdefghijklmnop", 10, {w10, "klmnop"}},
        {"ab cdefghijklm", 5, {"ab", "cdefg", "hijkl", "m"}},
        // A "$" at the very start prints an empty first row.
        {"$abc", 10, {"", "abc"}},
        // "$" and newline both break; "$$" leaves an empty row.
        {"ab$cd\nef$$gh", 10, {"ab", "cd", "ef", "", "gh"}},
        // A break exactly at P + W does not end the line: the line ends at
        // a blank and the break is handled on the next row.
        {"abc defghi$jk", 10, {"abc", "defghi", "jk"}},
        // A blank as the very first character is no place to break.
        {" abcdefghijk", 5, {" abcd", "efghi", "jk"}},
        // Colour tags are printed as typed.
        {"<red>x</red>", 20, {"<red>x</red>"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printed({c.body}, c.width, 0), c.expected) << c.body;
}

TEST(DescriptionPrinter, LineCountsOfMixedBreaks)
{
    const struct
    {
        const char* text;
        int width;
        int expected;
    } cases[] = {
        {"", 80, 0},       {"one line", 80, 0},
        {"a$b\nc", 80, 2}, // one "$" and one newline at a width past the text
        {"a$b\nc", 6, 2},  {"aaa bbb", 4, 1},
        {"aaa bbb", 7, 0}, {"<red>aaa</red> bbb", 7, 0}, // colour tags take no room when measuring
        {"abcdef", 3, 1},  {"$$", 80, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(count_description_lines(c.text, c.width), c.expected) << c.text;
}

namespace
{
struct DescriptionScreen : HeadlessTest
{
    DescriptionScreen() { open(1024, 768); }
};
} // namespace

TEST_F(DescriptionScreen, ShowsTheTextOnTheClearedScreenInLightGrey)
{
    clear_screen();
    text_printf("old text");
    set_text_colour(WHITE);

    const int width = screen_columns() - 1;
    const std::string word(width, 'x');
    show_description_text("First line$$" + word + "y <w>tag</w>");
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_CRT), "First line");
    EXPECT_EQ(screen_line_text(2, TEXT_REGION_CRT), "");
    // One column is kept free: a word of the screen's width minus one fills
    // a row and the rest goes on the next.
    EXPECT_EQ(screen_line_text(3, TEXT_REGION_CRT), word);
    EXPECT_EQ(screen_line_text(4, TEXT_REGION_CRT), "y <w>tag</w>");
    EXPECT_EQ(screen_cell_colour(1, 1, TEXT_REGION_CRT), LIGHTGREY);

    // The same parts on a screen: the footer sits on row 24 of the tall
    // text screen.
    description_parts parts;
    parts.title = "Title";
    parts.body << "Body.";
    parts.footer = "Footer";
    ASSERT_GE(screen_rows(), 24);
    show_description(parts);
    EXPECT_EQ(screen_line_text(3, TEXT_REGION_CRT), "Body.");
    EXPECT_EQ(screen_line_text(24, TEXT_REGION_CRT), "Footer");
}
