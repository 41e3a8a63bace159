// The console's table: a call goes to the entry the front end filled, and a
// call through an entry nobody filled stops the program naming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_console.h"

namespace
{
std::vector<std::string> written;
std::string typed_line;

void record_text(const std::string& text) { written.push_back(text); }
void record_char(int c) { written.push_back(std::string(1, static_cast<char>(c))); }
void record_colour(int colour) { written.push_back("colour " + std::to_string(colour)); }
void type_line(std::string& line, int) { line = typed_line; }

// Puts the table the test program's start-up filled back afterwards.
class TextConsoleTable : public testing::Test
{
protected:
    void SetUp() override { written.clear(); }
    void TearDown() override { text_console = filled_at_start_up; }

    const text_console_table filled_at_start_up = text_console;
};
} // namespace

TEST_F(TextConsoleTable, CallsGoToTheFilledEntries)
{
    text_console.write_text = record_text;
    text_console.put_char = record_char;
    text_console.set_text_colour = record_colour;

    text_printf("%d %s", 12, "gold");
    put_coloured_char(14, '$');

    EXPECT_EQ(written, (std::vector<std::string>{"12 gold", "colour 14", "$"}));
}

TEST_F(TextConsoleTable, ALineReadIntoABufferKeepsToItsSize)
{
    text_console.read_line_input = type_line;
    const struct
    {
        std::string typed;
        int maxlen;
        std::string kept;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        // A maximum of 0 leaves room for the end byte only.
        {"a", 0, ""},
    };
    for (const auto& c : cases)
    {
        typed_line = c.typed;
        char buf[8] = "xxxxxxx";
        read_line_input(buf, c.maxlen);
        EXPECT_EQ(std::string(buf), c.kept) << c.typed << " into " << c.maxlen;
    }
}

TEST(TextConsoleTableDeathTest, AnUnfilledEntryStopsTheProgramNamingIt)
{
    EXPECT_DEATH(
        {
            text_console.clear_screen = nullptr;
            clear_screen();
        },
        "text console: clear_screen called before the front end filled the table");
}
