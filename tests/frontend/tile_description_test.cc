// Laying a description out for the message area: the title and the optional
// parts by room, the footer's line, cutting long words, and the tidying of
// blank lines and over-long texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/tile_description.h"
#include "help/describe.h"
#include "help/describe_print.h"

namespace
{
struct parts
{
    parts(std::string b, std::string t = "", std::string p = "", std::string s = "",
          std::string f = "", std::string q = "")
        : body(b), title(t), prefix(p), suffix(s), footer(f), quote(q)
    {
    }
    std::string body, title, prefix, suffix, footer, quote;
};

std::string laid_out(const parts& p, int width, int height)
{
    description_parts record;
    record.body << p.body;
    record.title = p.title;
    record.prefix = p.prefix;
    record.suffix = p.suffix;
    record.footer = p.footer;
    record.quote = p.quote;
    description_layout layout;
    layout.width = width;
    layout.height = height;
    lay_out_description(layout, record);
    return layout.text.str();
}

std::string finished(const std::string& text, int height)
{
    description_layout layout;
    layout.height = height;
    layout.text << text;
    std::string out = "old";
    finish_description_text(layout, out);
    return out;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text)
    {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}
} // namespace

TEST(DescriptionLayout, ThePartsGoInWhileTheyFit)
{
    const struct
    {
        parts p;
        int height;
        std::string expected;
    } cases[] = {
        // The title is set apart by a blank line.
        {{"A green orc.", "Orc"}, 10, "Orc\n\nA green orc."},
        {{"Body."}, 10, "Body."},
        // The suffix and prefix are joined as they are, each by room.
        {{"B1$B2", "", "P$", "$S"}, 4, "P\nB1\nB2\nS"},
        {{"B1$B2", "", "P$", "$S"}, 3, "B1\nB2\nS"},
        {{"B1$B2", "", "P$", "$S"}, 2, "B1\nB2"},
        // The quote starts on the line after the text, and only with one
        // line to spare.
        {{"Body.", "", "", "", "", "Quote."}, 3, "Body.\nQuote."},
        {{"Body.", "", "", "", "", "Quote."}, 2, "Body.\nQuote."},
        {{"Body.", "", "", "", "", "Quote."}, 1, "Body."},
        {{"", "", "", "", "", "Quote."}, 2, "Quote."},
        // A footer that still fits goes to the last line; else it stays out.
        {{"a$b$c", "", "", "", "F"}, 4, "a\nb\nc\nF"},
        {{"a$b$c", "", "", "", "F"}, 3, "a\nb\nc"},
        // The prefix goes before the title too.
        {{"Orc", "T", "P ", " S", "", "Q"}, 10, "P T\n\nOrc S\nQ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(laid_out(c.p, 80, c.height), c.expected) << c.p.body << " / " << c.height;
}

TEST(DescriptionLayout, TheFooterLine)
{
    // From line 24 on when the area is tall enough, at the last lines of a
    // shorter one.
    const struct
    {
        std::string footer;
        int height;
        size_t first_footer_line; // from 1
    } cases[] = {
        {"F", 30, 24}, {"F", 10, 10}, {"F1$F2", 10, 9}, {"F1$F2", 40, 24}, {"F", 6, 6},
    };
    for (const auto& c : cases)
    {
        const std::vector<std::string> lines =
            lines_of(laid_out({"a$b$c", "", "", "", c.footer}, 80, c.height));
        ASSERT_GE(lines.size(), c.first_footer_line) << c.footer << " / " << c.height;
        EXPECT_EQ(lines[c.first_footer_line - 1].substr(0, 1), "F");
        EXPECT_EQ(lines.back().substr(0, 1), "F");
        for (size_t i = 3; i + 1 < c.first_footer_line; ++i)
            EXPECT_EQ(lines[i], "");
    }
}

TEST(DescriptionLayout, LinesAreCutAtBlanksOrAtTheWidth)
{
    const struct
    {
        std::string body;
        int width;
        std::string expected;
    } cases[] = {
        {"abcdefghijkl", 5, "abcde\nfghij\nkl"},
        {"ab cdefgh", 5, "ab\ncdefg\nh"},
        {"abcde fgh", 5, "abcde\nfgh"},
        {"one two three", 9, "one two\nthree"},
        {"ab$cd\nef", 80, "ab\ncd\nef"},
        // A width below one still ends, one character a line.
        {"abc", 0, "a\nb\nc\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(laid_out({c.body}, c.width, 40), c.expected) << c.body;
}

TEST(DescriptionLayout, FinishingTidiesBlankLines)
{
    const struct
    {
        std::string text;
        int height;
        std::string expected;
    } cases[] = {
        {"a\n\n\nb", 10, "a\n\nb"},
        {"a\n\n\n\n\nb", 10, "a\n\nb"},
        // Four become two and the search goes on after them: longer runs
        // keep more than one blank line.
        {"a" + std::string(8, '\n') + "b", 10, "a\n\n\nb"},
        {"a\nb\nc" + std::string(21, '\n') + "F", 30, "a\nb\nc" + std::string(8, '\n') + "F"},
        {"a\nb\n\n\n", 10, "a\nb"},
        // Too many lines: cut at the last blank line, again while needed.
        {"a\nb\n\nc\nd\ne", 3, "a\nb\n"},
        {"a\n\nb\n\nc\nd\ne", 2, "a\n"},
        // No blank line left: returned uncut.
        {"1\n2\n3\n4\n5", 2, "1\n2\n3\n4\n5"},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(finished(c.text, c.height), c.expected) << c.text;
}

TEST(DescriptionLayout, TheFooterCaseEndToEnd)
{
    description_parts record;
    record.body << "a$b$c";
    record.footer = "F";
    description_layout layout;
    layout.width = 80;
    layout.height = 30;
    lay_out_description(layout, record);
    std::string out;
    finish_description_text(layout, out);
    EXPECT_EQ(out, "a\nb\nc" + std::string(8, '\n') + "F");
}
