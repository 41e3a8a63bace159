// Breaking tagged text by its visible characters, and printing a long text as
// several messages.
#include <gtest/gtest.h>

#include <string>

#include "foundation/format.h"
#include "foundation/message_history.h"
#include "menus/menu.h"
#include "message_fixture.h"

TEST(LinebreakTaggedString, BreaksCountOnlyVisibleCharacters)
{
    const struct
    {
        const char* text;
        int width;
        const char* broken;
        int breaks;
    } cases[] = {
        // Tags take no room: the blank becomes the break.
        {"<red>abc def</red>", 5, "<red>abc\ndef</red>", 1},
        // A doubled '<' is one character and never breaks by itself.
        {"a<<b", 2, "a<<\nb", 1},
        {"<<<<<<", 2, "<<<<<<", 0},
        // A word longer than the width is split inside.
        {"abcdefghijkl", 5, "abcde\nfghij\nkl", 2},
        // An existing newline restarts the count and forgets the blank.
        {"ab cd\nefghi jk", 5, "ab cd\nefghi\n jk", 1},
        {"abc\ndefgh", 5, "abc\ndefgh", 0},
        // A blank in the first column is never a break point.
        {" abcdefg", 5, " abcd\nefg", 1},
        // The rest of the line after the used blank is counted again.
        {"a bcde fgh ij", 5, "a\nbcde\nfgh\nij", 3},
        // A tag left open takes the rest of the text.
        {"abc<red abc def ghi", 3, "abc<red abc def ghi", 0},
        {"", 5, "", 0},
        // No width, no breaking.
        {"abc", 0, "abc", 0},
    };
    for (const auto& c : cases)
    {
        std::string text = c.text;
        EXPECT_EQ(c.breaks, linebreak_tagged_string(text, c.width)) << c.text;
        EXPECT_EQ(c.broken, text) << c.text;
        EXPECT_EQ(c.broken, linebreak_tagged_copy(c.text, c.width));
    }
}

TEST(LinebreakTaggedSoftHard, BlanksPastTheSoftWidthAndAnythingPastTheHard)
{
    const struct
    {
        const char* text;
        int soft, hard;
        const char* broken;
        int breaks;
    } cases[] = {
        // A line holds hard + 1 characters before a forced break.
        {"abcdefghij", 3, 5, "abcdef\nghij", 1},
        {"abc defgh", 2, 8, "abc\ndefgh", 1},
        {"ab cd ef", 4, 8, "ab cd\nef", 1},
        {"<w>abc</w> de<<f", 3, 9, "<w>abc</w> de<<f", 0},
        {"<w>abcd</w> ef", 3, 9, "<w>abcd</w>\nef", 1},
        {"abcd\nabcd efg", 3, 9, "abcd\nabcd\nefg", 1},
    };
    for (const auto& c : cases)
    {
        std::string text = c.text;
        EXPECT_EQ(c.breaks, linebreak_tagged_soft_hard(text, c.soft, c.hard)) << c.text;
        EXPECT_EQ(c.broken, text) << c.text;
    }
}

namespace
{
struct PrintMessageLines : MessageWindowTest
{
    static std::string plain(int slot)
    {
        return formatted_text_to_string(parse_formatted_text(std::string(stored_message(slot).text)));
    }
};
} // namespace

TEST_F(PrintMessageLines, OneMessageALineAndAFinalEmptyOne)
{
    std::string text = std::string(70, 'a') + " " + std::string(20, 'b') + "\n";
    print_message_lines(text, MSGCH_PLAIN);
    EXPECT_EQ(std::string(70, 'a') + "\n" + std::string(20, 'b') + "\n", text);
    EXPECT_EQ(3, next_message_slot());
    EXPECT_EQ(std::string(70, 'a'), plain(0));
    EXPECT_EQ(std::string(20, 'b'), plain(1));
    EXPECT_EQ("", plain(2));
}

TEST_F(PrintMessageLines, WidthIsTheScreensOneLessWithDelayedClearing)
{
    for (const bool delayed : {false, true})
    {
        options.delay_message_clear = delayed;
        std::string text = std::string(80, 'x');
        print_message_lines(text, MSGCH_PLAIN);
        EXPECT_EQ(delayed ? std::string(79, 'x') + "\nx" : std::string(80, 'x'), text);
    }
}
