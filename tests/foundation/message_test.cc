// Message output: channel colours and muting, what each channel sets off,
// repeat condensing, line splitting, the "--more--" prompt with queued keys,
// and the other message forms, read back from the window the player sees.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "config/macro.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "message_fixture.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "temp_files.h"

using testing::HasSubstr;

namespace
{
// The next slot is where the coming message will go, so the newest lies one before it. Adding
// NUM_STORED_MESSAGES before the remainder keeps the index from going negative: next slot 0 gives
// the last slot.
int newest_channel()
{
    const int slot = (next_message_slot() + NUM_STORED_MESSAGES - 1) % NUM_STORED_MESSAGES;
    return stored_message(slot).channel;
}

const message_entry& newest_entry()
{
    return stored_message((next_message_slot() + NUM_STORED_MESSAGES - 1) % NUM_STORED_MESSAGES);
}
} // namespace

TEST(ChannelColour, FollowsTheSettingOfEachChannel)
{
    // No fixture resets the options here, so the defaults are set before the table relies on them.
    set_default_options(options);
    // Each row gives one channel a setting and names the colour expected for the param. With the
    // default setting, a plain message takes its param as the colour, and 0 means the usual 7.
    const struct
    {
        int channel;
        int param;
        int setting; // of the channel; plain stays at its default
        int colour;
    } cases[] = {
        {MSGCH_PLAIN, 0, MSGCOL_DEFAULT, 7},
        {MSGCH_PLAIN, 4, MSGCOL_DEFAULT, 4},
        {MSGCH_PROMPT, 0, MSGCOL_DEFAULT, 3},
        {MSGCH_DURATION, 0, MSGCOL_DEFAULT, 9},
        {MSGCH_DANGER, 0, MSGCOL_DEFAULT, 4},
        {MSGCH_WARN, 0, MSGCOL_DEFAULT, 12},
        {MSGCH_FOOD, 0, MSGCOL_DEFAULT, 14},
        {MSGCH_FOOD, 1, MSGCOL_DEFAULT, 2},
        {MSGCH_RECOVERY, 0, MSGCOL_DEFAULT, 10},
        {MSGCH_TALK, 0, MSGCOL_DEFAULT, 15},
        {MSGCH_INTRINSIC_GAIN, 0, MSGCOL_DEFAULT, 2},
        {MSGCH_MONSTER_SPELL, 0, MSGCOL_DEFAULT, 13},
        {MSGCH_MULTITURN_ACTION, 0, MSGCOL_DEFAULT, 8},
        {MSGCH_ERROR, 0, MSGCOL_DEFAULT, 12},
        {MSGCH_TUTORIAL, 0, MSGCOL_DEFAULT, 5},
        {MSGCH_EQUIPMENT, 6, MSGCOL_DEFAULT, 6},
        // Damage levels.
        {MSGCH_MONSTER_DAMAGE, 6, MSGCOL_DEFAULT, 4},
        {MSGCH_MONSTER_DAMAGE, 5, MSGCOL_DEFAULT, 12},
        {MSGCH_MONSTER_DAMAGE, 9, MSGCOL_DEFAULT, 12},
        {MSGCH_MONSTER_DAMAGE, 3, MSGCOL_DEFAULT, 14},
        {MSGCH_MONSTER_DAMAGE, 1, MSGCOL_DEFAULT, 7},
        // A fixed colour marks only the heaviest damage.
        {MSGCH_MONSTER_DAMAGE, 6, 2, 2},
        {MSGCH_MONSTER_DAMAGE, 3, 2, 7},
        // The alternate colours of the gods that have fixed ones.
        {MSGCH_GOD, 1, MSGCOL_ALTERNATE, 15},
        {MSGCH_PRAY, 9, MSGCOL_ALTERNATE, 1},
        {MSGCH_GOD, 0, MSGCOL_ALTERNATE, 14},
        {MSGCH_GOD, 40, MSGCOL_ALTERNATE, 14},
        // Muted, plain and fixed modes.
        {MSGCH_WARN, 0, MSGCOL_MUTED, 17},
        {MSGCH_WARN, 0, MSGCOL_PLAIN, 7},
        {MSGCH_WARN, 0, 11, 11},
        {MSGCH_WARN, 0, 40, 40},
    };
    for (const auto& c : cases)
    {
        options.channel[c.channel] = c.setting;
        EXPECT_EQ(channel_to_colour(c.channel, c.param), c.colour)
            << "channel " << c.channel << " param " << c.param << " setting " << c.setting;
        // Put back before the next row, so that a row's setting cannot colour a later one.
        options.channel[c.channel] = MSGCOL_DEFAULT;
    }
    // Channel 35 has no setting to look up; such a channel must be handled without reading past
    // the end of options.channel.
    EXPECT_EQ(channel_to_colour(35, 0), 7) << "beyond the last channel: param colour";
    EXPECT_EQ(channel_to_colour(35, 5), 5);

    // The plain mode borrows the plain channel's own fixed colour.
    options.channel[MSGCH_PLAIN] = 2;
    // Danger would be 4 by default; in plain mode it follows the plain channel, which the line
    // above set to 2.
    options.channel[MSGCH_DANGER] = MSGCOL_PLAIN;
    EXPECT_EQ(channel_to_colour(MSGCH_DANGER, 0), 2);
}

TEST(ChannelColour, RandomGodColoursStayInTheirSets)
{
    options.channel[MSGCH_GOD] = MSGCOL_ALTERNATE;
    // The colours are drawn at random, so repeated draws check that none falls outside its set.
    // They do not check that every colour of a set turns up.
    for (int i = 0; i < 50; ++i)
    {
        const int xom = channel_to_colour(MSGCH_GOD, 5);
        EXPECT_TRUE(xom >= 1 && xom <= 15) << xom;
        const int makhleb = channel_to_colour(MSGCH_GOD, 8);
        EXPECT_TRUE(makhleb == 4 || makhleb == 12 || makhleb == 14) << makhleb;
        const int beogh = channel_to_colour(MSGCH_GOD, 14);
        EXPECT_TRUE(beogh == 6 || beogh == 12) << beogh;
    }
}

TEST_F(MessageWindowTest, AMessageWaitsUntilTheNextOneOrAKey)
{
    // mpr holds the message back so that a repeat can still be counted into it; until it is
    // written, neither the window nor the history has it.
    mpr("You hear a distant roar.", MSGCH_PLAIN, 0);
    EXPECT_EQ(window_text(), "");
    EXPECT_EQ(next_message_slot(), 0);
    flush_pending_message();
    EXPECT_EQ(window_text(), "You hear a distant roar.");
    EXPECT_EQ(message_window_colour(1, 0), 7);
    EXPECT_EQ(next_message_slot(), 1);
    EXPECT_TRUE(messages_in_window());

    // Reading a key writes it too.
    mpr("The door creaks.", MSGCH_WARN);
    // The key is queued first so that getch_default returns at once instead of waiting for a
    // player.
    add_key_to_buffer('x');
    getch_default();
    EXPECT_EQ(window_text(), "You hear a distant roar.|The door creaks.");
    EXPECT_EQ(message_window_colour(1, 1), 12);
}

TEST_F(MessageWindowTest, RepeatsAreCondensedWhenTheOptionIsOn)
{
    // The three calls end up as one held message with a count of 3; the different text that
    // follows writes it out.
    for (int i = 0; i < 3; ++i)
        mpr("You hit the rat.");
    mpr("The rat dies.");
    flush_pending_message();
    EXPECT_EQ(window_text(), "You hit the rat. (x3)|The rat dies.");
    // The "(x3)" belongs to the window only: the history keeps the bare text and the count apart.
    EXPECT_EQ(stored_message(0).text, "You hit the rat.");
    EXPECT_EQ(stored_message(0).repeats, 3);

    // This empties the window but not the history, so the two drips land in slots 2 and 3, after
    // the rat's two entries.
    mesclr(true);
    options.msg_condense_repeats = false;
    mpr("Drip.");
    mpr("Drip.");
    flush_pending_message();
    EXPECT_EQ(window_text(), "Drip.|Drip.");
    EXPECT_EQ(stored_message(2).repeats, 1);
    EXPECT_EQ(stored_message(3).repeats, 1);
}

TEST_F(MessageWindowTest, DifferentChannelParamOrColourAreNotRepeats)
{
    // Each message differs from the one before in a single property, first the channel and then
    // the param, so either difference alone must prevent condensing.
    mpr("Same.", MSGCH_PLAIN, 0);
    mpr("Same.", MSGCH_WARN, 0);
    mpr("Same.", MSGCH_WARN, 3);
    flush_pending_message();
    EXPECT_EQ(window_text(), "Same.|Same.|Same.");
}

TEST_F(MessageWindowTest, APromptWritesThePendingMessageFirstAndIsNeverHeld)
{
    mpr("You see here a scroll.");
    mpr("Pick it up?", MSGCH_PROMPT);
    // Read before any flush: the prompt has to be visible at once, and the held message has to
    // come out ahead of it to keep the order.
    EXPECT_EQ(window_text(), "You see here a scroll.|Pick it up?");
    EXPECT_EQ(message_window_colour(1, 1), 3);
    // A prompt that was also held would appear a second time here.
    flush_pending_message();
    EXPECT_EQ(window_text(), "You see here a scroll.|Pick it up?");
    // Prompts are not stored.
    EXPECT_EQ(next_message_slot(), 1);
}

TEST_F(MessageWindowTest, LongLinesSplitAtABlankNearTheWindowEdge)
{
    // 70 letters, a blank, then 29 letters: the blank lies within the last 12
    // of the first 79 characters.
    const std::string head(70, 'a');
    const std::string tail(29, 'b');
    mpr(head + " " + tail);
    flush_pending_message();
    EXPECT_EQ(message_window_line(0), head);
    EXPECT_EQ(message_window_line(1), tail);

    // No blank near the edge: a hard cut at 79.
    mesclr(true);
    const std::string solid(100, 'c');
    // The 100 characters are cut into 79 and 21, since a line takes one character less than the 80
    // columns.
    mpr(solid);
    flush_pending_message();
    EXPECT_EQ(message_window_line(0), std::string(79, 'c'));
    EXPECT_EQ(message_window_line(1), std::string(21, 'c'));

    // An empty message is one empty line.
    mesclr(true);
    const int before = next_message_slot();
    // The empty message still takes a window line and a history slot, which is why the slot moves
    // by 2 below.
    mpr("");
    mpr("after");
    flush_pending_message();
    EXPECT_EQ(window_text(), "|after");
    EXPECT_EQ(next_message_slot(), before + 2);
}

// A long message whose window lines match each other (a long name's run of
// one letter) shows and keeps every line, plain, coloured or wrapped, and the
// same one-line message after it is still a repeat of its own.
TEST_F(MessageWindowTest, TheMatchingLinesOfALongMessageAreNoRepeats)
{
    // 79 characters fill one window line exactly, so the three pieces of the message are equal and
    // would look like repeats if compared line by line.
    const std::string line(79, 'c');
    // The same three lines reach the window by three routes: held plain text, mark-up, and
    // wrapping at a width of 80.
    const struct
    {
        const char* form;
        std::function<void()> say;
    } forms[] = {
        {"plain", [&] { mpr_literal(line + line + line); }},
        {"coloured", [&] { mpr("<red>" + line + line + line + "</red>"); }},
        {"wrapped", [&] { mpr_wrapped(line + " " + line + " " + line, MSGCH_PLAIN, 0, 80); }},
    };
    for (const auto& f : forms)
    {
        SCOPED_TRACE(f.form);
        // The history is emptied for each form so that its slots count from 0 again.
        clear_message_history();
        mesclr(true);
        f.say();
        mpr("Drip.");
        mpr("Drip.");
        flush_pending_message();
        EXPECT_EQ(window_text(), line + "|" + line + "|" + line + "|Drip. (x2)");
        // Three slots for the pieces and one for the two condensed drips.
        ASSERT_EQ(next_message_slot(), 4);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(stored_message(slot).repeats, 1) << slot;
        // The history text carries no repeat count, and a blank line closes it.
        EXPECT_EQ(get_last_messages(4), line + "\n" + line + "\n" + line + "\nDrip.\n\n");
    }
}

TEST_F(MessageWindowTest, ANarrowWindowStillSplitsEveryMessage)
{
    // A screen of one column leaves no room beside the edge: each line then
    // takes one character, and the split ends.
    for (int columns : {1, 2})
    {
        clear_message_history();
        mesclr(true);
        // Taking one off for the edge would leave a width of 0 on one column, and a split by 0
        // characters would never advance; the width has to be at least 1. Two columns give 1 in
        // the ordinary way.
        set_screen_size(columns, 25);
        mpr("abc");
        flush_pending_message();
        EXPECT_EQ(get_last_messages(10), "a\nb\nc\n\n") << columns;
    }
    set_screen_size(80, 25);
}

TEST_F(MessageWindowTest, TheLastLineOfAFullWindowWaitsAtMore)
{
    // A 5-line window: the fifth line since the last acknowledgement waits.
    std::vector<std::string> seen;
    // The observer runs at each wait for a key, which is the moment the prompt is on screen;
    // afterwards the window has already been cleared.
    key_wait_observer = [&] { seen.push_back(window_text()); };
    insert_keys_into_buffer({'x', ' '}, false);
    for (int i = 1; i <= 5; ++i)
        mprf_channel(MSGCH_PLAIN, "line %d", i);
    // The fifth line is still held after the loop, so the prompt comes up during this flush.
    flush_pending_message();
    // The observer refers to a local of this test and must be removed before that local goes away.
    key_wait_observer = nullptr;

    // Fatal on failure, because seen[0] is read next.
    ASSERT_EQ(seen.size(), 2u) << "'x' does not answer the prompt, space does";
    EXPECT_EQ(seen[0], "line 1|line 2|line 3|line 4| --more--");
    EXPECT_EQ(key_buffer_size(), 0);
    // The prompt cleared the window and the fifth line starts it again.
    EXPECT_EQ(window_text(), "line 5");
}

TEST_F(MessageWindowTest, PromptsDoNotCountTowardsMore)
{
    // Four prompts would use up the four free lines of the window if they counted, and the next
    // message would then stop for a key.
    for (int i = 1; i <= 4; ++i)
        mpr("question", MSGCH_PROMPT);
    EXPECT_EQ(lines_since_more, 0);
    mpr("one");
    flush_pending_message();
    EXPECT_EQ(lines_since_more, 1);
}

TEST_F(MessageWindowTest, EscapeAtMoreSkipsLaterPromptsUntilAPromptMessage)
{
    // Escape answers the first prompt. The 'q' is there as a probe: a second wait would read it
    // and leave the buffer empty.
    insert_keys_into_buffer({ESCAPE, 'q'}, false);
    // Nine lines are needed for two full windows: the fifth waits, then starts the cleared window,
    // and the ninth would wait again.
    for (int i = 1; i <= 9; ++i)
        mprf_channel(MSGCH_PLAIN, "line %d", i);
    flush_pending_message();
    EXPECT_TRUE(skip_more_prompts);
    EXPECT_EQ(key_buffer_size(), 1) << "the second full window did not wait";

    // A question needs the player's attention, so it ends the skipping that Escape began.
    mpr("Really?", MSGCH_PROMPT);
    EXPECT_FALSE(skip_more_prompts);
    skip_more_prompts = true;
    clear_skip_more();
    EXPECT_FALSE(skip_more_prompts);
}

TEST_F(MessageWindowTest, TheTutorialMorePromptMentionsTheHistory)
{
    // A count of events left switches the prompt to its tutorial wording.
    options.tutorial.events_left = 3;
    std::string shown;
    // Copied during the wait from the window's last line, where the prompt stands.
    key_wait_observer = [&] { shown = message_window_line(yorel_view.msg_size.y - 1); };
    add_key_to_buffer(' ');
    more_prompt();
    key_wait_observer = nullptr;
    EXPECT_EQ(shown, " --more--                        Press Ctrl-P to reread old messages.");
}

TEST_F(MessageWindowTest, NoMoreWhenSwitchedOffSuppressedOrReplaying)
{
    int waits = 0;
    // No key is queued, so each case must return without waiting; every condition is set alone and
    // undone before the next, so one cannot hide another's failure.
    key_wait_observer = [&] { ++waits; };
    options.show_more_prompt = false;
    more_prompt();
    options.show_more_prompt = true;
    bool saved = false;
    suppress_messages(saved);
    more_prompt();
    restore_messages(saved);
    yorel_state.doing_prev_cmd_again = true;
    more_prompt();
    yorel_state.doing_prev_cmd_again = false;
    yorel_state.seen_hups = 1;
    more_prompt();
    yorel_state.seen_hups = 0;
    key_wait_observer = nullptr;
    EXPECT_EQ(waits, 0);
}

TEST_F(MessageWindowTest, AForcedMoreWaitsForItsPattern)
{
    // The filter asks for both the text and the channel, so the same words on the plain channel
    // must pass without a stop.
    options.force_more_message.push_back(channel_filter("dragon", MSGCH_WARN));
    int waits = 0;
    key_wait_observer = [&] { ++waits; };
    mpr("A dragon!", MSGCH_PLAIN);
    flush_pending_message();
    EXPECT_EQ(waits, 0) << "wrong channel";
    mpr("A dragon!", MSGCH_WARN);
    // The message is only held by mpr; its prompt comes with the flush below, so the key can still
    // be queued here.
    add_key_to_buffer(' ');
    flush_pending_message();
    key_wait_observer = nullptr;
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(key_buffer_size(), 0);
    // Two lines were shown, so without the forced prompt the count would be 2.
    EXPECT_EQ(lines_since_more, 1) << "the forced prompt acknowledged the window";
}

TEST_F(MessageWindowTest, DelayedClearMarksTheNextMessage)
{
    options.delay_message_clear = true;
    mpr("first");
    flush_pending_message();
    // With the delay option on, this leaves the old text in place and only marks where the next
    // message begins: the first column is a blank for "first" and a dash for "second".
    mesclr();
    mpr("second");
    flush_pending_message();
    EXPECT_EQ(window_text(), " first|-second");
}

TEST_F(MessageWindowTest, MutedAndSuppressedMessagesLeaveNoTrace)
{
    options.channel[MSGCH_DIAGNOSTICS] = MSGCOL_MUTED;
    mpr("debug", MSGCH_DIAGNOSTICS);
    bool saved = false;
    // The earlier state goes into saved, and restore_messages puts that back instead of simply
    // switching messages on, so that suppressions can be nested.
    suppress_messages(saved);
    mpr("hidden");
    restore_messages(saved);
    EXPECT_FALSE(messages_suppressed);
    // Flushed after messages are allowed again, so a hidden message that had merely been held
    // would show up now.
    flush_pending_message();
    EXPECT_EQ(window_text(), "");
    EXPECT_EQ(next_message_slot(), 0);
}

TEST_F(MessageWindowTest, SilenceMutesSoundAndTalk)
{
    you.duration[DUR_SILENCE] = 10;
    mpr("You hear a shout.", MSGCH_SOUND);
    mpr("The orc says hello.", MSGCH_TALK);
    // Only seen, not heard, so silence does not touch it.
    mpr("The orc waves.", MSGCH_TALK_VISUAL);
    flush_pending_message();
    EXPECT_EQ(window_text(), "The orc waves.");
}

TEST_F(MessageWindowTest, ChannelsDecideNotesInterruptsAndStorage)
{
    // The text used for every row contains "gold", so whether a note is taken depends on the
    // channel alone.
    options.note_messages.push_back(basic_text_pattern("gold"));
    set_notes_active(true);
    // Notes, interrupts and storage are decided separately: friend actions are noted and stored
    // but interrupt nothing, while the examine filter interrupts without being noted or stored.
    const struct
    {
        int channel;
        bool note;
        bool interrupt;
        bool stored;
    } cases[] = {
        {MSGCH_PLAIN, true, true, true},
        {MSGCH_FRIEND_ACTION, true, false, true},
        {MSGCH_SOUND, true, false, true},
        {MSGCH_TALK_VISUAL, true, false, true},
        {MSGCH_EQUIPMENT, false, false, false},
        {MSGCH_FLOOR_ITEMS, false, true, true},
        {MSGCH_EXAMINE_FILTER, false, true, false},
        {MSGCH_DIAGNOSTICS, true, false, true},
        {MSGCH_TUTORIAL, false, true, true},
        {MSGCH_DANGER, true, true, true},
    };
    for (const auto& c : cases)
    {
        // Notes and the last interrupt are kept between messages, so both are cleared, or a row
        // could pass on what an earlier one left.
        journal_notes.clear();
        last_interrupt = offered_interrupt{};
        const int before = next_message_slot();
        mpr("You find some gold.", c.channel);
        flush_pending_message();
        EXPECT_EQ(!journal_notes.empty(), c.note) << c.channel;
        // The expectation above does not stop the test, so the emptiness check keeps a failed row
        // from reading a note that is not there.
        if (c.note && !journal_notes.empty())
        {
            EXPECT_EQ(journal_notes[0].type, NOTE_MESSAGE);
            EXPECT_EQ(journal_notes[0].first, c.channel);
            EXPECT_EQ(journal_notes[0].name, "You find some gold.");
        }
        EXPECT_EQ(last_interrupt.kind == AI_MESSAGE, c.interrupt) << c.channel;
        EXPECT_EQ(next_message_slot() != before, c.stored) << c.channel;
        // Ten rows would overfill the 5-line window, and the fifth line would wait for a key that
        // nobody queued.
        mesclr(true);
    }
    mpr("Hello", MSGCH_DANGER);
    flush_pending_message();
    // The interrupt's text is the channel's name, a colon and the message, so a pattern can single
    // out a channel.
    EXPECT_EQ(last_interrupt.text, "danger:Hello");
}

TEST_F(MessageWindowTest, ErrorsForceAnInterruptAndPatternsRecolour)
{
    mpr("Something broke.", MSGCH_ERROR);
    flush_pending_message();
    EXPECT_EQ(last_interrupt.kind, AI_FORCE_INTERRUPT);

    // The rules are tried in the order they were added. Both gold rules fit the first message, so
    // 14 shows that the search stops at the first match; going on would give 2.
    const struct
    {
        int channel;
        const char* pattern;
        int colour;
    } rules[] = {{-1, "gold", 14}, {-1, "gold", 2}, {MSGCH_WARN, "", MSGCOL_MUTED}};
    for (const auto& rule : rules)
    {
        message_colour_mapping mapping;
        mapping.message = channel_filter(rule.pattern, rule.channel);
        mapping.colour = rule.colour;
        options.message_colour.push_back(mapping);
    }
    mpr("You find gold.");
    mpr("Careful.", MSGCH_WARN);
    flush_pending_message();
    // The muted warning is not stored, so the newest entry is still the gold message although the
    // warning came later.
    EXPECT_EQ(newest_entry().colour, 14) << "the first matching rule wins";
    EXPECT_EQ(newest_channel(), MSGCH_PLAIN) << "the warning was muted by its rule";
}

TEST_F(MessageWindowTest, TheGodChannelTakesThePlayersGod)
{
    you.religion = GOD_ZIN;
    // No param is given, so the channel fills in the player's god; the formatted form below has to
    // do the same.
    mpr("You feel watched.", MSGCH_GOD);
    mprf_channel(MSGCH_GOD, "%s", "Again.");
    flush_pending_message();
    EXPECT_EQ(stored_message(0).param, GOD_ZIN);
    EXPECT_EQ(stored_message(1).param, GOD_ZIN);
}

TEST_F(MessageWindowTest, MarkupMessagesKeepTheirColours)
{
    mpr("You see <red>blood</red> here.", MSGCH_WARN);
    // No flush here: a message with tags is written at once, without being held for repeats.
    EXPECT_EQ(window_text(), "You see blood here.");
    EXPECT_EQ(message_window_colour(1, 0), 12) << "the channel's colour";
    // Text starts at column 1 and "You see " takes 8, so "blood" fills columns 9 to 13 and "here"
    // starts at 15, back in the channel's colour.
    EXPECT_EQ(message_window_colour(9, 0), 4) << "the tag's colour";
    EXPECT_EQ(message_window_colour(15, 0), 12);
    EXPECT_EQ(newest_entry().text, "You see blood here.");
    EXPECT_EQ(newest_entry().param, 0);

    formatted_text ft = formatted_text_from_text("green ", 2);
    formatted_text_set_colour(ft, 14);
    formatted_text_add_text(ft, "yellow");
    formatted_mpr(ft, MSGCH_PLAIN);
    EXPECT_EQ(message_window_line(1), "green yellow");
    EXPECT_EQ(message_window_colour(1, 1), 2);
    // "green " fills columns 1 to 6, so column 7 is the first letter of the second colour.
    EXPECT_EQ(message_window_colour(7, 1), 14);
}

TEST_F(MessageWindowTest, LiteralMessagesShowMarkupAsTyped)
{
    // A name the player typed is shown as typed: neither its "</" nor its
    // "<" is read as a colour tag, and the history shows the same.
    for (const char* text : {"Welcome, Bo</w>x the Human.", "Bo<red>x</red> < A<<b"})
    {
        SCOPED_TRACE(text);
        mesclr(true);
        mpr_literal(text, MSGCH_WARN);
        flush_pending_message();
        EXPECT_EQ(window_text(), text);
        EXPECT_EQ(message_window_colour(1, 0), 12) << "the channel's colour";
        // The history has to return the text unchanged too, so whatever protects the "<" inside
        // must not be visible when it is read back.
        EXPECT_EQ(get_last_messages(1), std::string(text) + "\n\n");
    }
    // The same text through mpr is read as mark-up.
    mesclr(true);
    // Here "</w>" is taken for a tag and disappears, which is why text typed by a player must go
    // through mpr_literal.
    mpr("Welcome, Bo</w>x the Human.");
    EXPECT_EQ(window_text(), "Welcome, Box the Human.");
}

TEST_F(MessageWindowTest, WrappedTextBreaksIntoTaggedLines)
{
    // "one two" has 7 characters and fits in 8; " three" would make it 13, and "three four" would
    // have 10, so each remaining word gets its own line.
    mpr_wrapped("one two three four", MSGCH_PLAIN, 0, 8);
    EXPECT_EQ(window_text(), "one two|three|four");
    EXPECT_EQ(next_message_slot(), 3);
    // A substring check, because the stored line may carry colour tags around its words;
    // get_last_messages returns it without them.
    EXPECT_THAT(stored_message(0).text, HasSubstr("one two"));
    EXPECT_EQ(get_last_messages(3), "one two\nthree\nfour\n\n");
}

TEST_F(MessageWindowTest, CommaListsFillTheWidth)
{
    mpr_comma_list("You see: ", {"a dagger", "a scroll", "an orc corpse"});
    flush_pending_message();
    EXPECT_EQ(window_text(), "You see: a dagger, a scroll, and an orc corpse.");

    mesclr(true);
    set_screen_size(30, 25);
    // "Here: a long sword, " has 20 characters and "a potion, " would make it 30, one more than a
    // 30-column window takes, so the break falls between the items. The blank after the comma
    // stays on the first line.
    mpr_comma_list("Here: ", {"a long sword", "a potion", "a wand"});
    flush_pending_message();
    EXPECT_EQ(window_text(), "Here: a long sword, |a potion, and a wand.");

    mesclr(true);
    // With no items the opening text stands alone, without a full stop.
    mpr_comma_list("Nothing", {});
    flush_pending_message();
    EXPECT_EQ(window_text(), "Nothing");
}

TEST_F(MessageWindowTest, PrintfTextsAreCutTo199Characters)
{
    // At 400 columns the 300 letters would fit on one line, so the cut to 199 comes from the
    // formatting and not from the window.
    set_screen_size(400, 25);
    mpr_printf("%s", std::string(300, 'z').c_str());
    flush_pending_message();
    EXPECT_EQ(stored_message(0).text.size(), 199u);
}

TEST_F(MessageWindowTest, TheLogFileGetsEveryText)
{
    FILE* log = test_tmpfile();
    ASSERT_NE(log, nullptr);
    set_msg_dump_file(log);
    mpr("logged", MSGCH_PLAIN);
    // The text is logged before the channel's colour can mute it.
    mpr("also muted ones", MSGCH_EQUIPMENT);
    mpr_wrapped("and wrapped ones");
    // Detached before the file is closed, or the next message would be written to a closed file.
    // No flush is needed first, since a message is logged when it is given and not when it is
    // shown.
    set_msg_dump_file(nullptr);
    rewind(log);
    // Zero-filled and read one byte short, so the text ends in a null whatever its length.
    char buf[100] = {};
    fread(buf, 1, sizeof(buf) - 1, log);
    fclose(log);
    EXPECT_STREQ(buf, "logged\nalso muted ones\nand wrapped ones\n");
}

// A formatted message reaches the log once, whether it was passed on by mpr
// as mark-up or printed directly.
TEST_F(MessageWindowTest, FormattedMessagesReachTheLogOnce)
{
    FILE* log = test_tmpfile();
    ASSERT_NE(log, nullptr);
    set_msg_dump_file(log);
    // mpr logs the text with its tags as given and passes it on to the formatted output, which
    // must not log it again; printed directly, as below, a formatted message is logged without
    // tags.
    mpr("a <red>tagged</red> line");
    formatted_mpr(parse_formatted_text("a <blue>formatted</blue> line"));
    set_msg_dump_file(nullptr);
    rewind(log);
    char buf[200] = {};
    fread(buf, 1, sizeof(buf) - 1, log);
    fclose(log);
    EXPECT_STREQ(buf, "a <red>tagged</red> line\na formatted line\n");
}

TEST(MessagesBeforeTheDisplay, OnlyErrorsReachTheErrorStream)
{
    // With the display not started there is no window to write to, so errors go to the error
    // stream and other messages are dropped.
    yorel_state.io_inited = false;
    clear_message_history();
    testing::internal::CaptureStderr();
    mpr("quiet");
    mpr("Bad option.", MSGCH_ERROR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad option.\n");
    flush_pending_message();
    // Neither message was held or stored for later, not even the error.
    EXPECT_EQ(next_message_slot(), 0);
}

TEST(MessageArenaDeathTest, ArenaFatalChannelsEndTheProgram)
{
    // The arena flags go back as they were, whatever the checks find.
    struct arena_guard
    {
        bool io_inited = yorel_state.io_inited;
        bool arena = yorel_state.arena;
        // A destructor runs on every way out of the test, including an early return.
        ~arena_guard()
        {
            yorel_state.io_inited = io_inited;
            yorel_state.arena = arena;
        }
    } guard;
    yorel_state.io_inited = true;
    yorel_state.arena = true;
    // The death happens in a child process, so this process goes on to the plain message with its
    // flags unchanged.
    EXPECT_DEATH(mpr("You feel hungry.", MSGCH_FOOD), "Invalid channel 'food' in arena mode");
    // Plain messages are the arena's own.
    mpr("The goblin hits the orc.");
    flush_pending_message();
    EXPECT_EQ(next_message_slot(), 1);
}

TEST_F(MessageWindowTest, TheFlushOptionDropsTypedAheadKeysBeforeEachLine)
{
    insert_keys_into_buffer({'a', 'b'}, false);
    mpr("kept");
    flush_pending_message();
    // The two keys survive a message while the option is off, so their loss below is the option's
    // doing.
    EXPECT_EQ(key_buffer_size(), 2);
    options.flush[FLUSH_ON_MESSAGE] = true;
    mpr("dropped");
    flush_pending_message();
    EXPECT_EQ(key_buffer_size(), 0);
}
