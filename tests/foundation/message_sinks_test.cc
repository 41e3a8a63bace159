// The message output's questions to the game go through the `message_sinks`
// interface: start-up installs the game's answers, a message asks the
// installed answer, and without one the program stops naming the interface.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/message_effects.h"
#include "foundation/message.h"
#include "foundation/message_sinks.h"

namespace
{
// Puts the answer back as start-up installed it.
class MessageSinksTable : public testing::Test
{
protected:
    void TearDown() override
    {
        // The test body's sinks object is a local, already destroyed when this runs, so the table
        // must be pointed away from it before a later message asks it anything.
        message_sinks.install(installed_at_start_up);
        // Undoes the suppression that a test body may leave switched on.
        restore_messages(was_suppressed);
    }

    // Member initialisers run while the fixture is built, before the test body, so this still sees
    // the answer that the body is about to replace.
    message_sinks_interface* const installed_at_start_up = message_sinks.get();
    const bool was_suppressed = messages_suppressed;
};

// Filled by colouring_sinks::message_shown; it outlives each sinks object, so a test clears it
// before counting.
std::vector<std::string> shown;

struct sink_entry
{
    const char* name;
    std::function<void()> ask;
};

// Each row asks one question through the interface pointer; a question added to the interface
// needs its own row to be covered here.
const sink_entry entries[] = {
    {"settings", [] { message_sinks->settings(); }},
    {"channel_colour", [] { message_sinks->channel_colour(MSGCH_PLAIN, 0); }},
    {"text_colour", [] { message_sinks->text_colour("Hi.", MSGCH_PLAIN, 0); }},
    {"message_shown", [] { message_sinks->message_shown("Hi.", MSGCH_PLAIN, 0); }},
    {"error_shown", [] { message_sinks->error_shown(); }},
    {"forces_more", [] { message_sinks->forces_more("Hi.", MSGCH_PLAIN); }},
    {"notice_monsters", [] { message_sinks->notice_monsters(); }},
    {"flush_keys", [] { message_sinks->flush_keys(); }},
    {"wait_for_more", [] { message_sinks->wait_for_more(false); }},
    {"player_god", [] { message_sinks->player_god(); }},
};

// The game's answers with the colours and the shown messages of the test.
struct colouring_sinks : game_message_sinks
{
    bool suppressed_asks_fail = false;
    // Mixes both arguments into the result, so a dropped or swapped one shows: channel 2 with
    // param 3 would give 203.
    int channel_colour(int channel, int param) override { return channel * 100 + param; }
    int text_colour(const std::string& text, int, int) override
    {
        // ADD_FAILURE records the failure and goes on; the fatal FAIL cannot be used in a function
        // that returns a value.
        if (suppressed_asks_fail)
            ADD_FAILURE() << "a suppressed message asked for its colour";
        return text == "Hush." ? static_cast<int>(MSGCOL_MUTED) : 12;
    }
    void message_shown(const std::string& text, int, int) override { shown.push_back(text); }
};
} // namespace

TEST_F(MessageSinksTable, StartUpFillsEveryEntryWithTheGamesAnswers)
{
    EXPECT_NE(dynamic_cast<game_message_sinks*>(message_sinks.get()), nullptr);
}

TEST_F(MessageSinksTable, AMessageTakesTheFilledColourAndSetsOffOnlyWhenShown)
{
    colouring_sinks sinks;
    message_sinks.install(&sinks);
    EXPECT_EQ(channel_to_colour(MSGCH_WARN, 3), MSGCH_WARN * 100 + 3);

    shown.clear();
    EXPECT_EQ(message_colour("Hello.", MSGCH_PLAIN, 0), 12);
    EXPECT_EQ(message_colour("Hush.", MSGCH_PLAIN, 0), MSGCOL_MUTED);
    // "Hush." is missing because its text colour came back muted, which ends the message before
    // message_shown is asked.
    EXPECT_EQ(shown, std::vector<std::string>{"Hello."});

    // Suppressed messages ask nothing at all.
    sinks.suppressed_asks_fail = true;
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
        // The statement runs in a child process, so the null install never reaches this process's
        // table.
        EXPECT_DEATH(
            {
                message_sinks.install(nullptr);
                entry.ask();
            },
            "message_sinks was used before start-up installed it");
    }
}
