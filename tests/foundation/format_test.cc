// Formatted text: the mark-up parser's operations, the edits and measures, the
// conversions back to mark-up and HTML, and display on the console model.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/defines.h"
#include "foundation/format.h"
#include "frontend/libgui.h"
#include "items/item_record.h"
#include "view/feature_display.h"
#include "view/object_glyph.h"
#include "view/view.h"
#include "world/feature_table.h"

namespace
{
// The op list written compactly: "c4" colour 4, "t:abc" text, "@1,-1" an
// absolute cursor move, "+0,1" a relative one.
std::vector<std::string> ops_of(const formatted_text& ft)
{
    // An op that is neither colour nor text is written as a cursor move. The sign of a relative
    // move follows the plus, so a step of -1,2 reads "+-1,2".
    std::vector<std::string> out;
    for (const formatted_op& op : ft.ops)
    {
        if (op.type == FTO_COLOUR)
            out.push_back("c" + std::to_string(op.x));
        else if (op.type == FTO_TEXT)
            out.push_back("t:" + op.text);
        else
            out.push_back((op.relative ? "+" : "@") + std::to_string(op.x) + ","
                          + std::to_string(op.y));
    }
    return out;
}

using ops = std::vector<std::string>;
} // namespace

TEST(ParseFormattedText, TagsLiteralsAndStack)
{
    // With end_resets, a last colour op returns to the bottom colour if another is in force. That
    // is why the lone w tag gives c7: the reset replaces the c15 before it, as no text lies
    // between. An unknown colour name counts as light grey, and a "<" that opens no complete tag
    // stays in the text.
    const struct
    {
        const char* markup;
        bool end_resets;
        ops result;
    } cases[] = {
        {"<red>a</red>b", true, {"c4", "t:a", "c7", "t:b"}},
        {"<red>a</red>b", false, {"c4", "t:a", "c7", "t:b"}},
        {"a<<b", true, {"t:a<b"}},
        {"a<b", true, {"t:a<b"}},
        {"x<>y", true, {"t:x<>y"}},
        {"x</>y", true, {"t:x</>y"}},
        {"ab<<", true, {"t:ab<<"}},
        {"ab<", true, {"t:ab<"}},
        {"<w>", false, {"c15"}},
        {"<w>", true, {"c7"}},
        {"</red>x", true, {"c12", "t:x"}}, // light red is then the only colour
        {"<h>a<yellow>b", true, {"c14", "t:a", "c14", "t:b", "c7"}},
        {"<lightgray>a<2>b<fire>c<nonsense>d",
         false,
         {"c7", "t:a", "c2", "t:b", "c32", "t:c", "c7", "t:d"}},
        {"line\nnext", true, {"t:line\nnext"}},
        {"<?cond>shown<?>", true, {"t:shown"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ops_of(parse_formatted_text(c.markup, c.end_resets)), c.result) << c.markup;
}

TEST(ParseFormattedText, ConditionHidesLettersButNotColours)
{
    // Answers for the word after the "?" in a condition tag; text is kept only where it says true.
    // The colour tag inside hidden text still takes effect, so the "b" after it is blue. Condition
    // tags leave no op of their own, so shown text joins its surroundings in one op.
    auto is_tiles = [](const std::string& word) { return word == "tiles"; };
    EXPECT_EQ(ops_of(parse_formatted_text("a<?console>hid<blue>den<?>b", false, is_tiles)),
              (ops{"t:a", "c1", "t:b"}));
    EXPECT_EQ(ops_of(parse_formatted_text("a<?tiles>shown<?>b", false, is_tiles)),
              (ops{"t:ashownb"}));
    // A "/" before the "?" is ignored.
    EXPECT_EQ(ops_of(parse_formatted_text("a<?console>x</?>b", false, is_tiles)), (ops{"t:ab"}));
}

TEST(ParseFormattedText, LongTextSplitsInto999CharacterOps)
{
    // Nothing is lost in the split: 999 + 999 + 502 = 2500.
    const formatted_text ft = parse_formatted_text(std::string(2500, 'x'));
    ASSERT_EQ(ft.ops.size(), 3u);
    EXPECT_EQ(ft.ops[0].text.size(), 999u);
    EXPECT_EQ(ft.ops[1].text.size(), 999u);
    EXPECT_EQ(ft.ops[2].text.size(), 502u);
}

TEST(ParseFormattedLines, JoinsLinesWithCursorMoves)
{
    // A line break becomes two moves: to column 1 with the row kept, as -1 leaves a coordinate
    // alone, and then one row down.
    EXPECT_EQ(ops_of(parse_formatted_lines("a\nb")), (ops{"t:a", "@1,-1", "+0,1", "t:b"}));
    // One stack for all lines: a colour opened on the first carries on.
    EXPECT_EQ(ops_of(parse_formatted_lines("<red>a\nb")),
              (ops{"c4", "t:a", "@1,-1", "+0,1", "t:b", "c7"}));
}

TEST(ParseFormattedBlock, EachLineStartsInItsColour)
{
    std::vector<formatted_text> lines;
    // Unlike parse_formatted_lines, each line becomes a text of its own: red is opened again for
    // the second line and reset at the end of both, so a line can be shown alone.
    parse_formatted_block("<red>a\nb", lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(ops_of(lines[0]), (ops{"c4", "t:a", "c7"}));
    EXPECT_EQ(ops_of(lines[1]), (ops{"c4", "t:b", "c7"}));
}

TEST(FormattedText, ConstructionAndColourInvariant)
{
    EXPECT_EQ(ops_of(formatted_text_new()), ops{});
    EXPECT_EQ(ops_of(formatted_text_new(RED)), ops{"c4"});
    // Colour 0 adds no colour op, but an empty string still adds a text op.
    EXPECT_EQ(ops_of(formatted_text_from_text("", 0)), ops{"t:"});
    EXPECT_EQ(ops_of(formatted_text_from_text("hi", GREEN)), (ops{"c2", "t:hi"}));

    formatted_text ft;
    // Two colours with no text between them leave one op, the later colour. Once text has been
    // added, the next colour gets its own op.
    formatted_text_set_colour(ft, RED);
    formatted_text_set_colour(ft, MAGENTA);
    EXPECT_EQ(ops_of(ft), ops{"c5"});
    formatted_text_add_text(ft, "x");
    formatted_text_set_colour(ft, RED);
    formatted_text_move_cursor(ft, 3, -1);
    formatted_text_move_cursor_by(ft, -1, 2);
    EXPECT_EQ(ops_of(ft), (ops{"c5", "t:x", "c4", "@3,-1", "+-1,2"}));
    EXPECT_EQ(formatted_text_last_colour(ft), RED);
    EXPECT_EQ(formatted_text_last_colour(formatted_text_new()), LIGHTGREY);

    formatted_text other = formatted_text_from_text("y");
    formatted_text_append(ft, other);
    // Five ops from before and one from `other`: appending adds the ops as they are.
    EXPECT_EQ(ft.ops.size(), 6u);
    formatted_text_swap(ft, other);
    EXPECT_EQ(ops_of(ft), ops{"t:y"});
    EXPECT_EQ(other.ops.size(), 6u);
    formatted_text_clear(other);
    EXPECT_TRUE(other.ops.empty());
}

TEST(FormattedText, PrintfCutsAt999)
{
    // Each call adds one text op. Output past 999 characters is dropped here, whereas the parser
    // carries long text on into further ops.
    formatted_text ft;
    formatted_text_printf(ft, "%d %s", 7, "dwarves");
    const std::string long_text(1500, 'z');
    formatted_text_printf(ft, "%s", long_text.c_str());
    ASSERT_EQ(ft.ops.size(), 2u);
    EXPECT_EQ(ft.ops[0].text, "7 dwarves");
    EXPECT_EQ(ft.ops[1].text, long_text.substr(0, 999));
}

TEST(FormattedText, PlainTextMeasures)
{
    // The parse gives five ops: "ab", red, "c\nd", light grey, "\ne". Length and char_at count
    // characters across the text ops, line breaks included, so "e" is at 6. The line count is the
    // number of line breaks, 2, not of lines. formatted_plain_text takes op indices instead, and
    // -2 starts at the second op from the end.
    formatted_text ft = parse_formatted_text("ab<red>c\nd</red>\ne");
    EXPECT_EQ(formatted_text_to_string(ft), "abc\nd\ne");
    EXPECT_EQ(formatted_text_length(ft), 7);
    EXPECT_EQ(formatted_text_line_count(ft), 2);
    EXPECT_EQ(formatted_plain_text(ft, 0, 0), "ab");
    EXPECT_EQ(formatted_plain_text(ft, -2), "\ne");
    EXPECT_EQ(formatted_text_char_at(ft, 2), 'c');
    formatted_text_char_at(ft, 6) = 'E';
    EXPECT_EQ(formatted_text_to_string(ft), "abc\nd\nE");
    EXPECT_EQ(formatted_plain_text(formatted_text_new()), "");

    // Plain text decides, byte by byte: "B" sorts before "a" because capitals come first in ASCII,
    // even though RED is a higher number than BLUE.
    EXPECT_TRUE(formatted_text_less(formatted_text_from_text("B", RED),
                                    formatted_text_from_text("a", BLUE)));
    EXPECT_FALSE(formatted_text_less(formatted_text_from_text("a"), formatted_text_from_text("a")));
}

TEST(FormattedTextDeathTest, CharBeyondTheTextFails)
{
    // Three characters give the valid indices 0 to 2, so 3 is the first to fail. The pattern
    // accepts any line number, so edits to format.cc don't break it.
    formatted_text ft = formatted_text_from_text("abc");
    EXPECT_DEATH(formatted_text_char_at(ft, 3),
                 "ASSERT\\(!\"Invalid index\"\\) in 'format.cc' at line [0-9]+ failed\\.");
}

TEST(FormattedText, Substr)
{
    formatted_text ft = formatted_text_from_text("abc");
    formatted_text_set_colour(ft, RED);
    formatted_text_add_text(ft, "defg");
    // Arguments are a start and a length in characters. A piece that begins inside the red text
    // gets the red op put in front, so it keeps its look, while one that ends before the red
    // starts carries no stray colour op.
    EXPECT_EQ(ops_of(formatted_text_substr(ft, 2, 4)), (ops{"t:c", "c4", "t:def"}));
    EXPECT_EQ(ops_of(formatted_text_substr(ft, 4)), (ops{"c4", "t:efg"}));
    EXPECT_EQ(ops_of(formatted_text_substr(ft, 7)), ops{});
    EXPECT_EQ(ops_of(formatted_text_substr(ft, 0, 3)), ops{"t:abc"});
}

TEST(FormattedText, ToColourStringRoundTrips)
{
    formatted_text ft = formatted_text_from_text("a<b", RED);
    formatted_text_set_colour(ft, 40); // an element colour is named lightgrey
    formatted_text_add_text(ft, "c");
    formatted_text_move_cursor(ft, 1, 1);
    // Mark-up can't hold everything: the cursor move is left out and colour 40 comes back as 7.
    // The "<" in the text is doubled, so parsing it again gives a character and not a tag.
    const std::string markup = formatted_text_to_colour_string(ft);
    EXPECT_EQ(markup, "<red>a<<b<lightgrey>c");
    EXPECT_EQ(ops_of(parse_formatted_text(markup, false)), (ops{"c4", "t:a<b", "c7", "t:c"}));
}

TEST(FormattedText, ToHtml)
{
    // Spaces become non-breaking ones, since a browser would collapse runs of plain spaces, and
    // the special characters are escaped, so the "b" in angle brackets shows as text instead of
    // turning the rest bold.
    formatted_text ft = formatted_text_from_text("a & <b>\nc", LIGHTBLUE);
    EXPECT_EQ(formatted_text_to_html(ft), "<font color=lightblue>a&nbsp;&amp;&nbsp;&lt;b&gt;<br>c");
}

TEST(FormattedDisplay, IndexRangeAndOps)
{
    // Five separate ops, so the digit shown is also the index of its op.
    formatted_text ft;
    for (const char* t : {"0", "1", "2", "3", "4"})
        formatted_text_add_text(ft, t);

    // Both ends are included, and negative indices count from the end, so -2 is op 3. Out of range
    // values are clamped: -9 becomes 0, and 7 and 9 both become 4. A start past the end shows
    // nothing.
    const struct
    {
        int start, end;
        const char* shown;
    } cases[] = {
        {0, -1, "01234"}, {2, -2, "23"}, {-3, 3, "23"}, {-9, 1, "01"}, {7, 9, "4"}, {3, 1, ""},
    };
    for (const auto& c : cases)
    {
        // Each case needs a blank screen, or digits left by the one before would be read back with
        // it.
        clear_screen();
        formatted_display(ft, c.start, c.end);
        EXPECT_EQ(screen_line_text(1), c.shown) << c.start << ".." << c.end;
    }
    clear_screen();
    formatted_display(formatted_text_new());
    EXPECT_EQ(screen_line_text(1), "");
}

TEST(FormattedDisplay, ColoursAndCursorMovesReachTheConsole)
{
    clear_screen();
    // Starting at column 5 puts four blanks before "ab". The second line does not return to column
    // 5 but to column 1.
    goto_region_xy(5, 3);
    formatted_display(parse_formatted_lines("<green>ab</green>\nc"));
    EXPECT_EQ(screen_line_text(3), "    ab");
    EXPECT_EQ(screen_cell_colour(5, 3), GREEN);
    // The line join goes to column 1 of the row below.
    EXPECT_EQ(screen_line_text(4), "c");
    EXPECT_EQ(screen_cell_colour(1, 4), LIGHTGREY);

    clear_screen();
    formatted_text ft = formatted_text_from_text("x");
    // After "x" the cursor is at column 2, which -1 keeps, so "y" lands at column 2 of row 2. That
    // leaves the cursor at column 3, and the move by 2,1 takes "z" to column 5 of row 3.
    formatted_text_move_cursor(ft, -1, 2);
    formatted_text_add_text(ft, "y");
    formatted_text_move_cursor_by(ft, 2, 1);
    formatted_text_add_text(ft, "z");
    formatted_display(ft);
    EXPECT_EQ(screen_line_text(1), "x");
    EXPECT_EQ(screen_line_text(2), " y");
    EXPECT_EQ(screen_line_text(3), "    z");
}

TEST(TaggedText, MeasuresWithoutParsing)
{
    // In the first case the eight characters hold four printable ones, as a doubled "<" counts
    // once; the w tag and the extra "<" make up the other four. After an unclosed "<" the rest
    // counts as tag, where the parser would keep it as text.
    const struct
    {
        const char* markup;
        int printable;
    } cases[] = {
        {"<w>ab<<c", 4}, {"plain", 5}, {"", 0}, {"<red>x</red>", 1}, {"a<unclosed", 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(tagged_text_printable_length(c.markup), c.printable) << c.markup;
        EXPECT_EQ(tagged_text_tag_length(c.markup),
                  static_cast<int>(std::string(c.markup).size()) - c.printable);
    }

    const std::string s = "<w>ab<<c";
    // Turns a count of printable characters into an offset in the marked-up string. Zero stays
    // before the tag, 1 lies just past "a" at 4, and 3 lies past both characters of the doubled
    // "<" at 7.
    EXPECT_EQ(tagged_text_index(s, 0), 0u);
    EXPECT_EQ(tagged_text_index(s, 1), 4u);
    EXPECT_EQ(tagged_text_index(s, 3), 7u);
    EXPECT_EQ(tagged_text_substr(s, 0, 2), "<w>ab");
    // Asking for more than the four printable characters gives the whole string.
    EXPECT_EQ(tagged_text_substr(s, 0, 9), s);
}

TEST(TagColour, ShortNamesColourNamesAndNumbers)
{
    // Names are matched with their case, so "Red" is unknown. Numbers are taken up to 15 only, and
    // whatever is not recognised falls back to light grey.
    const struct
    {
        const char* name;
        int colour;
    } cases[] = {
        {"h", YELLOW},          {"w", WHITE},       {"red", RED},
        {"darkgray", DARKGREY}, {"15", WHITE},      {"16", LIGHTGREY},
        {"random", 70},         {"Red", LIGHTGREY}, {"", LIGHTGREY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tag_colour(c.name), c.colour) << c.name;
}

TEST(FormattedText, ItemGlyphKeepsTheColourInForce)
{
    formatted_text ft = formatted_text_from_text("x", RED);
    item_record item;
    formatted_text_add_item_glyph(ft, item);
    // The expected glyph and colour are asked from get_item_glyph, so the test does not depend on
    // how an item is drawn. What it fixes is the red op after the glyph, without which later text
    // would take the item's colour.
    unsigned glyph;
    int colour;
    get_item_glyph(item, glyph, colour);
    EXPECT_EQ(ops_of(ft), (ops{"c4", "t:x", "c" + std::to_string(colour),
                               "t:" + std::string(1, static_cast<char>(glyph)), "c4"}));
}
