// The console's interface: a call goes to the answer start-up installed, and
// a call without one stops the program naming the interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_console.h"
#include "frontend/libgui.h"

namespace
{
std::vector<std::string> written;
std::string typed_line;

void record_text(const std::string& text) { written.push_back(text); }
void record_char(int c) { written.push_back(std::string(1, static_cast<char>(c))); }
void record_colour(int colour) { written.push_back("colour " + std::to_string(colour)); }
void type_line(std::string& line, int) { line = typed_line; }

// The front end's console with the written text, the colour and the typed
// line of the test.
struct recording_console : region_text_console
{
    void write_text(const std::string& text) override { record_text(text); }
    void put_char(int c) override { record_char(c); }
    void set_text_colour(int colour) override { record_colour(colour); }
    void read_line_input(std::string& line, int maxlen) override { type_line(line, maxlen); }
};

// Puts the answer the test program's start-up installed back afterwards.
class TextConsoleTable : public testing::Test
{
protected:
    void SetUp() override
    {
        written.clear();
        text_console.install(&recorder);
    }
    void TearDown() override { text_console.install(installed_at_start_up); }

    text_console_interface* const installed_at_start_up = text_console.get();
    recording_console recorder;
};
} // namespace

TEST_F(TextConsoleTable, CallsGoToTheFilledEntries)
{
    text_printf("%d %s", 12, "gold");
    put_coloured_char(14, '$');

    EXPECT_EQ(written, (std::vector<std::string>{"12 gold", "colour 14", "$"}));
}

TEST_F(TextConsoleTable, ALineReadIntoABufferKeepsToItsSize)
{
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
            text_console.install(nullptr);
            clear_screen();
        },
        "text_console was used before start-up installed it");
}
