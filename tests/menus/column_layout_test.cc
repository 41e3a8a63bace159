// The column composer: padding counted without colour, separators at page
// boundaries, blank blocks, overrunning text and the caller checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/format.h"
#include "menus/column_layout.h"

namespace
{
// Builds a ColumnLayout from a column count and the screen column, counted from one, where each
// column after the first starts. Blocks of text pile up per column through add_column_text, and
// composed_lines joins the columns row by row. The comparisons mostly go through plain_lines,
// which drops the colours, while the colour test reads the formatted lines themselves. The last
// test covers arguments that must abort the program.
std::vector<std::string> plain_lines(const ColumnLayout& cols)
{
    std::vector<std::string> out;
    for (const formatted_text& line : cols.composed_lines())
        out.push_back(formatted_text_to_string(line));
    return out;
}

using lines = std::vector<std::string>;
} // namespace

TEST(ColumnLayout, PadsEachColumnToItsStart)
{
    // Column 2 gets no text here, so the padding has to run from the end of column 1 straight to
    // 40.
    ColumnLayout cols(4, 18, 28, 40);
    EXPECT_TRUE(cols.composed_lines().empty());
    cols.add_column_text(0, "HP 10/10");
    cols.add_column_text(1, "AC  3");
    // Column 1 gets a second line where column 0 has none.
    cols.add_column_text(1, "EV  9");
    cols.add_column_text(3, "Exp: 1\nGod: none\n");
    EXPECT_EQ(lines({"HP 10/10         AC  3                 Exp: 1",
                     "                 EV  9                 God: none"}),
              plain_lines(cols));
    EXPECT_EQ(17u, std::string("HP 10/10         ").size());
}

TEST(ColumnLayout, ColourTakesNoRoomAndDoesNotRunOn)
{
    ColumnLayout cols(2, 10);
    cols.add_column_text(0, "<lightblue>ab</lightblue>");
    cols.add_column_text(0, "<red>open");
    cols.add_column_text(1, "next");
    cols.add_column_text(1, "after");
    const std::vector<formatted_text> out = cols.composed_lines();
    ASSERT_EQ(2u, out.size());
    // Two visible letters and seven spaces reach column 10; counting the tags would leave no room
    // for padding.
    EXPECT_EQ("ab       next", formatted_text_to_string(out[0]));
    EXPECT_EQ("open     after", formatted_text_to_string(out[1]));
    // The colour left open in column 0 is closed before column 1's text.
    EXPECT_EQ(7, formatted_text_last_colour(out[1]));
    // The colour is closed right after the text, so the padding is already lightgrey.
    EXPECT_EQ("<red>open<lightgrey>     after", formatted_text_to_colour_string(out[1]));
}

TEST(ColumnLayout, BlankLinesInsideABlockStayTrailingOnesGo)
{
    // A line holding nothing but tags counts as blank, yet it stays when text follows it.
    const struct
    {
        std::string text;
        lines expected;
    } cases[] = {
        {"one\n\ntwo\n", {"one", "", "two"}},
        {"one\n\n\n", {"one"}},
        {"\n\n", {}},
        {"<red></red>\nx", {"", "x"}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        ColumnLayout cols(1);
        cols.add_column_text(0, c.text);
        EXPECT_EQ(c.expected, plain_lines(cols)) << c.text;
    }
}

TEST(ColumnLayout, BlankBlockLeavesTheLineCountAlone)
{
    ColumnLayout cols(2, 5);
    cols.add_column_text(0, "a");
    // Only blanks, with a separator asked for: nothing at all is added.
    cols.add_column_text(0, "\n<red></red>\n", true);
    cols.add_column_text(0, "b");
    // The trailing newlines must not count, or d would land below b instead of beside it.
    cols.add_column_text(1, "c\n\n\n");
    cols.add_column_text(1, "d");
    EXPECT_EQ(lines({"a   c", "b   d"}), plain_lines(cols));
}

TEST(ColumnLayout, SeparatorsSkipTheFirstBlockAndPageStarts)
{
    // The column's line count before the block, the page size, and whether
    // the block starts with an empty line.
    const struct
    {
        // 40 lines at 20 a page end exactly on a boundary, so no separator is added; 41 do not.
        // Page size 0 means no page boundaries, so 20 lines still get one.
        int filled;
        int page_size;
        bool separated;
    } cases[] = {
        {0, 0, false}, {1, 0, true}, {40, 20, false}, {41, 20, true}, {20, 0, true},
    };
    for (const auto& c : cases)
    {
        ColumnLayout cols(1);
        cols.set_page_size(c.page_size);
        for (int i = 0; i < c.filled; ++i)
            cols.add_column_text(0, "x");
        cols.add_column_text(0, "new", true);
        const lines out = plain_lines(cols);
        const size_t expected_size = c.filled + 1 + (c.separated ? 1 : 0);
        ASSERT_EQ(expected_size, out.size()) << c.filled << "/" << c.page_size;
        EXPECT_EQ("new", out.back());
        if (c.separated)
        {
            EXPECT_EQ("", out[c.filled]);
        }
    }
}

TEST(ColumnLayout, OverrunningTextPushesTheNextColumn)
{
    ColumnLayout cols(2, 18);
    // Thirty characters run past the start at 18: nothing is cut and no space is added. The second
    // row has no text in column 0 and is padded as usual.
    cols.add_column_text(0, std::string(30, 'w'));
    cols.add_column_text(1, "next");
    cols.add_column_text(1, "below");
    EXPECT_EQ(lines({std::string(30, 'w') + "next", std::string(17, ' ') + "below"}),
              plain_lines(cols));
}

TEST(ColumnLayout, MarginReplacesTheStartForOneBlock)
{
    ColumnLayout cols(2, 41);
    // 40 replaces the start 41 for x alone, giving 39 spaces; y is back at 40 spaces.
    cols.add_column_text(1, "x", false, true, nullptr, 40);
    cols.add_column_text(1, "y");
    EXPECT_EQ(lines({std::string(39, ' ') + "x", std::string(40, ' ') + "y"}), plain_lines(cols));
}

TEST(ColumnLayout, FilterPassesToTheParser)
{
    ColumnLayout cols(1);
    // The filter answers false for tiles, so the text up to the closing tag is dropped.
    cols.add_column_text(0, "a<?tiles>b<?>c", false, true,
                         [](const std::string& word) { return word != "tiles"; });
    EXPECT_EQ(lines({"ac"}), plain_lines(cols));
}

TEST(ColumnLayoutDeathTest, CallerChecks)
{
    EXPECT_DEATH(ColumnLayout(0), "cols > 0");
    EXPECT_DEATH(ColumnLayout(3, 20, 20), "nextcol > lastcol");
    // The expected text is a regular expression, hence the escaped parentheses. Index 2 is one
    // past the last of two columns.
    EXPECT_DEATH(
        {
            ColumnLayout cols(2, 10);
            cols.add_column_text(2, "x");
        },
        "ncol >= 0 && ncol < \\(int\\) columns.size\\(\\)");
}
