// The message output's questions to the game go through the `message_sinks`
// table: start-up fills every entry, a message asks the filled entries, and
// an entry nobody filled stops the program naming it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/message.h"
#include "foundation/message_sinks.h"

namespace
{
// Puts the table back as start-up filled it.
class MessageSinksTable : public testing::Test
{
protected:
    void TearDown() override
    {
        message_sinks = filled_at_start_up;
        restore_messages(was_suppressed);
    }

    const message_sinks_table filled_at_start_up = message_sinks;
    const bool was_suppressed = messages_suppressed;
};

std::vector<std::string> shown;

struct sink_entry
{
    const char* name;
    std::function<void(const message_sinks_table&)> ask;
};

const sink_entry entries[] = {
    {"settings", [](const message_sinks_table& t) { t.settings(); }},
    {"channel_colour", [](const message_sinks_table& t) { t.channel_colour(MSGCH_PLAIN, 0); }},
    {"text_colour", [](const message_sinks_table& t) { t.text_colour("Hi.", MSGCH_PLAIN, 0); }},
    {"message_shown", [](const message_sinks_table& t) { t.message_shown("Hi.", MSGCH_PLAIN, 0); }},
    {"error_shown", [](const message_sinks_table& t) { t.error_shown(); }},
    {"forces_more", [](const message_sinks_table& t) { t.forces_more("Hi.", MSGCH_PLAIN); }},
    {"notice_monsters", [](const message_sinks_table& t) { t.notice_monsters(); }},
    {"flush_keys", [](const message_sinks_table& t) { t.flush_keys(); }},
    {"wait_for_more", [](const message_sinks_table& t) { t.wait_for_more(false); }},
    {"player_god", [](const message_sinks_table& t) { t.player_god(); }},
};
} // namespace

TEST_F(MessageSinksTable, StartUpFillsEveryEntryWithTheGamesAnswers)
{
    const message_sinks_table unfilled = unfilled_message_sinks();
    const message_sinks_table& t = message_sinks;
    EXPECT_TRUE(t.settings != unfilled.settings);
    EXPECT_TRUE(t.channel_colour != unfilled.channel_colour);
    EXPECT_TRUE(t.text_colour != unfilled.text_colour);
    EXPECT_TRUE(t.message_shown != unfilled.message_shown);
    EXPECT_TRUE(t.error_shown != unfilled.error_shown);
    EXPECT_TRUE(t.forces_more != unfilled.forces_more);
    EXPECT_TRUE(t.notice_monsters != unfilled.notice_monsters);
    EXPECT_TRUE(t.flush_keys != unfilled.flush_keys);
    EXPECT_TRUE(t.wait_for_more != unfilled.wait_for_more);
    EXPECT_TRUE(t.player_god != unfilled.player_god);
}

TEST_F(MessageSinksTable, AMessageTakesTheFilledColourAndSetsOffOnlyWhenShown)
{
    message_sinks.channel_colour = [](int channel, int param) { return channel * 100 + param; };
    EXPECT_EQ(channel_to_colour(MSGCH_WARN, 3), MSGCH_WARN * 100 + 3);

    message_sinks.text_colour = [](const std::string& text, int, int)
    { return text == "Hush." ? static_cast<int>(MSGCOL_MUTED) : 12; };
    message_sinks.message_shown = [](const std::string& text, int, int) { shown.push_back(text); };
    shown.clear();
    EXPECT_EQ(message_colour("Hello.", MSGCH_PLAIN, 0), 12);
    EXPECT_EQ(message_colour("Hush.", MSGCH_PLAIN, 0), MSGCOL_MUTED);
    EXPECT_EQ(shown, std::vector<std::string>{"Hello."});

    // Suppressed messages ask nothing at all.
    message_sinks.text_colour = [](const std::string&, int, int) -> int
    {
        ADD_FAILURE() << "a suppressed message asked for its colour";
        return 12;
    };
    bool saved = false;
    suppress_messages(saved);
    EXPECT_EQ(message_colour("Hello.", MSGCH_PLAIN, 0), MSGCOL_MUTED);
    EXPECT_EQ(shown.size(), 1u);
}

TEST(MessageSinksTableDeathTest, AnUnfilledEntryStopsTheProgramNamingIt)
{
    for (const sink_entry& entry : entries)
    {
        SCOPED_TRACE(entry.name);
        EXPECT_DEATH(entry.ask(unfilled_message_sinks()),
                     std::string("message sinks: ") + entry.name
                         + " called before start-up filled the table");
    }
}
