// The message history: the ring and its wrap, condensing, the dump and recent
// texts, the viewer's pages, and the ".msg" side file round trip and its
// damaged forms.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "frontend/libgui.h"
#include "menus/message_replay.h"
#include "message_fixture.h"
#include "temp_files.h"

using testing::HasSubstr;

namespace
{
// The helpers go straight to record_message, so an entry is in the ring as soon as they return,
// without the flush that text said through mpr gets below.
class MessageHistoryTest : public MessageWindowTest
{
protected:
    // Parameter and colour are fixed, so two calls with the same text and channel differ in
    // nothing and can be condensed into one entry.
    void store(const std::string& text, int channel = MSGCH_PLAIN, int repeats = 1)
    {
        record_message(text, channel, 0, LIGHTGREY, repeats);
    }
    // Both ends are included, so 1 to 1000 makes 1000 entries. The numbers keep neighbours
    // different, so none are condensed and slots can be worked out by counting.
    void store_numbered(int from, int to)
    {
        for (int i = from; i <= to; ++i)
            store("message " + std::to_string(i));
    }
};

// The saved bytes also serve the tests as a picture of the whole ring: two histories are compared
// by comparing these strings.
std::string save_bytes()
{
    std::vector<unsigned char> buf;
    tag_writer th(&buf);
    save_message_history(th);
    return std::string(buf.begin(), buf.end());
}

// The history as the save writes it: packed into a block that keeps the
// bytes of what was written into it before.
std::string save_bytes_through_a_used_block()
{
    tag_buffer block;
    // The 0xEE filling shows up in the result if the writer reserves a byte without setting it.
    // The round trip test compares this output with that of save_bytes.
    std::fill_n(block.extend(4096), 4096, 0xEE);
    block.clear();
    tag_writer th(&block);
    save_message_history(th);
    return std::string(block.data(), block.data() + block.size());
}

// The buffer dies when this returns, while tests read the stored texts afterwards, so the ring
// must not go on pointing into the bytes it was loaded from.
bool load_bytes(const std::string& content)
{
    const std::vector<unsigned char> buf(content.begin(), content.end());
    tag_reader th(&buf);
    return load_message_history(th);
}

// The high byte comes first: 1000 is 0x3e8 and gives the bytes 00 00 03 e8. A negative int passed
// in converts to its two's complement, so -2 gives ff ff ff fe.
std::string be32(uint32_t v)
{
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8)
        s += static_cast<char>((v >> shift) & 0xff);
    return s;
}

// One entry as the save lays it out: text length, text, channel, parameter, one byte of colour,
// repeats. That is 17 bytes besides the text, so "Hi" takes 19.
std::string entry_bytes(const std::string& text, int channel, int param, int colour, int repeats)
{
    return be32(text.size()) + text + be32(channel) + be32(param)
           + std::string(1, static_cast<char>(colour)) + be32(repeats);
}
} // namespace

// The first 1000 messages fill slots 0 to 999 and bring the next slot back to 0, so message 1001
// replaces message 1 and the oldest left is the one in the next slot.
TEST_F(MessageHistoryTest, TheRingWrapsAndOverwritesTheOldest)
{
    store_numbered(1, 1000);
    EXPECT_EQ(next_message_slot(), 0);
    EXPECT_EQ(stored_message(999).text, "message 1000");
    store("message 1001");
    EXPECT_EQ(stored_message(0).text, "message 1001");
    EXPECT_EQ(next_message_slot(), 1);

    EXPECT_EQ(stored_message(1).text, "message 2") << "the oldest";

    // Reading starts at the given slot and runs round the end of the ring up to the next free one:
    // slots 2 to 999, then 0, which makes 999 texts. The position is moved to the next free slot,
    // ready for a later call.
    int position = 2;
    const std::vector<std::string> all = get_recent_messages(position, false, nullptr);
    ASSERT_EQ(all.size(), 999u);
    EXPECT_EQ(all.front(), "message 3");
    EXPECT_EQ(all.back(), "message 1001");
    EXPECT_EQ(position, 1);
}

// Each text ends in a newline and a blank line closes the dump, but a request for no messages
// gives an empty string without that blank line. Asking for more than there is gives what there
// is.
TEST_F(MessageHistoryTest, LastMessagesForTheDump)
{
    store_numbered(1, 5);
    EXPECT_EQ(get_last_messages(10), "message 1\nmessage 2\nmessage 3\nmessage 4\nmessage 5\n\n");
    EXPECT_EQ(get_last_messages(2), "message 4\nmessage 5\n\n");
    EXPECT_EQ(get_last_messages(0), "");

    // Wrapped with the next slot 5: slots 995..999, then 0..4.
    clear_message_history();
    // Clearing put the next slot back to 0, so message i lands in slot i % 1000 and the expected
    // texts can be numbered like the slots.
    store_numbered(0, 1004);
    ASSERT_EQ(next_message_slot(), 5);
    std::string expected;
    for (int i = 995; i <= 1004; ++i)
        expected += "message " + std::to_string(i) + "\n";
    EXPECT_EQ(get_last_messages(10), expected + "\n");
}

// After 1005 messages the ring holds 6 to 1005. A request beyond its size is cut down to 1000
// entries, and one for 999 loses the oldest line, which the substr after the first newline drops
// from the expected text.
TEST_F(MessageHistoryTest, TheDumpTakesTheWholeWrappedRing)
{
    store_numbered(1, 1005);
    ASSERT_EQ(next_message_slot(), 5);
    std::string expected;
    for (int i = 6; i <= 1005; ++i)
        expected += "message " + std::to_string(i) + "\n";
    EXPECT_EQ(get_last_messages(1000), expected + "\n");
    EXPECT_EQ(get_last_messages(5000), expected + "\n");
    EXPECT_EQ(get_last_messages(999), expected.substr(expected.find('\n') + 1) + "\n");

    // Exactly full, not yet wrapped past slot 0.
    clear_message_history();
    store_numbered(1, 1000);
    // A next slot of 0 is also what an empty ring has, so the slot number alone can't tell the
    // dump whether there is anything to show.
    ASSERT_EQ(next_message_slot(), 0);
    // Ten characters take in the newline, which tells "message 1" from "message 10" and the like.
    EXPECT_EQ(get_last_messages(1000).substr(0, 10), "message 1\n");
}

// Plain text is stored as mark-up that says the same, so what was said is
// what the dump, the recent texts and the viewer give back.
TEST_F(MessageHistoryTest, PlainTextComesBackAsItWasSaid)
{
    mpr("2 < 3 and 5 > 4");
    mpr("a<<b");
    formatted_mpr(formatted_text_from_text("x<y", LIGHTRED));
    // The last message said may still be pending, so it is flushed before the ring is read.
    flush_pending_message();
    EXPECT_EQ(get_last_messages(3), "2 < 3 and 5 > 4\na<<b\nx<y\n\n");
    int position = 0;
    EXPECT_EQ(get_recent_messages(position, false, nullptr),
              (std::vector<std::string>{"2 < 3 and 5 > 4", "a<<b", "x<y"}));

    // Saved and loaded, the texts stay as they were.
    const std::string saved = save_bytes();
    // Loading has to take the stored mark-up as it stands. Turning it into mark-up once more would
    // double each '<' again and change the texts in the dump.
    ASSERT_TRUE(load_bytes(saved));
    EXPECT_EQ(get_last_messages(3), "2 < 3 and 5 > 4\na<<b\nx<y\n\n");
}

// There are two levels here. Prompt, equipment and examine filter messages never take a slot,
// while diagnostics and tutorial messages are stored but left out of the dump.
TEST_F(MessageHistoryTest, SomeChannelsAreNotStoredOrNotDumped)
{
    store("asked", MSGCH_PROMPT);
    store("worn", MSGCH_EQUIPMENT);
    store("filtered", MSGCH_EXAMINE_FILTER);
    EXPECT_EQ(next_message_slot(), 0);

    store("debugging", MSGCH_DIAGNOSTICS);
    store("a hint", MSGCH_TUTORIAL);
    store("kept", MSGCH_WARN);
    EXPECT_EQ(next_message_slot(), 3);
    EXPECT_EQ(get_last_messages(10), "kept\n\n");

    int position = 0;
    std::vector<int> channels;
    // With true as the second argument the recent texts leave out the same two channels as the
    // dump, and the channel list gets one element for each text returned.
    EXPECT_EQ(get_recent_messages(position, true, &channels), std::vector<std::string>{"kept"});
    EXPECT_EQ(channels, std::vector<int>{MSGCH_WARN});
    position = 0;
    EXPECT_EQ(get_recent_messages(position, false, nullptr).size(), 3u);
    // The call before moved the position to the next free slot, 3, so nothing is left to return.
    EXPECT_TRUE(get_recent_messages(position, false, nullptr).empty()) << "nothing new";

    // These are the nearest values outside the valid slots 0 to 999, one on each side.
    for (int outside : {-1, NUM_STORED_MESSAGES})
    {
        position = outside;
        // The call dies in a child process, so the loop goes on to the second value. The
        // parentheses are escaped because the expected message is a regular expression.
        EXPECT_DEATH(get_recent_messages(position, false, nullptr),
                     "ASSERT\\(message_pos >= 0 && message_pos < NUM_STORED_MESSAGES\\)");
    }
}

TEST_F(MessageHistoryTest, CondensedRepeatsAreOneEntry)
{
    for (int i = 0; i < 5; ++i)
        store("You rest.");
    EXPECT_EQ(next_message_slot(), 1);
    EXPECT_EQ(stored_message(0).repeats, 5);
    EXPECT_EQ(get_last_messages(1), "You rest.\n\n") << "the dump shows no count";

    // The option is consulted when a message is recorded: the same text as in slot 0 now takes a
    // slot of its own.
    options.msg_condense_repeats = false;
    store("You rest.");
    EXPECT_EQ(next_message_slot(), 2);
}

TEST_F(MessageHistoryTest, CondensedRepeatCountsSaturate)
{
    // A history file may hold any count; merging two huge ones must not wrap.
    store("You rest.", MSGCH_PLAIN, INT_MAX - 1);
    // The sum of the two counts would be 4294967292, which a 32-bit int can't hold, so the entry
    // stops at INT_MAX.
    store("You rest.", MSGCH_PLAIN, INT_MAX - 1);
    EXPECT_EQ(next_message_slot(), 1);
    EXPECT_EQ(stored_message(0).repeats, INT_MAX);
}

// On the 25 rows of this screen, 23 show messages and the last two hold the rule and the footer.
TEST_F(MessageHistoryTest, TheViewerShowsAPageAndItsFooter)
{
    store_numbered(1, 4);
    for (int i = 0; i < 5; ++i)
        store("Again.");
    // The key that closes the viewer is queued first, because replay_messages reads keys until it
    // is told to leave.
    add_key_to_buffer(ESCAPE);
    replay_messages();

    EXPECT_EQ(screen_line_text(1), "message 1");
    // The viewer shows the repeat count that the dump leaves out. The five repeats are still one
    // entry, so the footer counts 5 lines and not 9.
    EXPECT_EQ(screen_line_text(5), "Again. (x5)");
    for (int row = 6; row <= 23; ++row)
        EXPECT_EQ(screen_line_text(row), "") << "unused entries are empty lines: " << row;
    EXPECT_EQ(screen_line_text(24), std::string(79, '-'));
    EXPECT_EQ(screen_line_text(25), "<< Lines 1-5 of 5 (Up: k<-8, Down: j>+2) >>");
}

TEST_F(MessageHistoryTest, TheViewerDrawsMarkupInItsColours)
{
    // GREEN is the colour of the entry itself and holds outside the tags. Columns count from 1 and
    // tags take none, so "plain " fills 1 to 6 and the red word starts at 7.
    record_message("plain <red>red</red> back", MSGCH_PLAIN, 0, GREEN, 1);
    add_key_to_buffer(ESCAPE);
    replay_messages();
    EXPECT_EQ(screen_line_text(1), "plain red back");
    EXPECT_EQ(screen_cell_colour(1, 1), GREEN);
    EXPECT_EQ(screen_cell_colour(7, 1), RED);
}

TEST_F(MessageHistoryTest, TheViewerPagesThroughAWrappedRing)
{
    set_screen_size(80, 12); // pages of 10 messages
    store_numbered(1, 1001); // the oldest, message 2, is in slot 1
    std::vector<std::string> footers;
    // The observer runs at each wait for a key, before that key acts. Six keys therefore give six
    // footers, the first of them showing the page the viewer opens on.
    key_wait_observer = [&] { footers.push_back(screen_line_text(12)); };
    insert_keys_into_buffer({'k', 'k', 'j', MOUSE_KEY_SCROLL_DOWN, 'j', 'q'}, false);
    replay_messages();
    // The observer holds a reference to the local vector, so it must be taken off before the test
    // ends.
    key_wait_observer = nullptr;

    const std::vector<std::string> expected = {
        "<< Lines 991-1000 of 1000 (Up: k<-8, Down: j>+2) >>",
        "<< Lines 981-990 of 1000 (Up: k<-8, Down: j>+2) >>",
        "<< Lines 971-980 of 1000 (Up: k<-8, Down: j>+2) >>",
        "<< Lines 981-990 of 1000 (Up: k<-8, Down: j>+2) >>",
        "<< Lines 991-1000 of 1000 (Up: k<-8, Down: j>+2) >>",
        "<< Lines 991-1000 of 1000 (Up: k<-8, Down: j>+2) >>",
    };
    EXPECT_EQ(footers, expected);
}

// With 15 messages and pages of 10 the viewer opens on 6 to 15. The first 'k' can move up by only
// five entries, to a full page from message 1, and the second changes nothing.
TEST_F(MessageHistoryTest, TheViewerStopsAtTheOldestMessage)
{
    set_screen_size(80, 12);
    store_numbered(1, 15);
    std::vector<std::string> tops;
    key_wait_observer = [&] { tops.push_back(screen_line_text(1)); };
    insert_keys_into_buffer({'k', 'k', 'q'}, false);
    replay_messages();
    key_wait_observer = nullptr;
    EXPECT_EQ(tops, (std::vector<std::string>{"message 6", "message 1", "message 1"}));
}

// A count comes first, then the entries. The parameter of -2 checks that negative numbers are
// written in full, and the repeats of 4 that a condensed entry is saved once with its count.
TEST_F(MessageHistoryTest, SavingWritesTheLayoutOldestFirst)
{
    record_message("Hi", MSGCH_WARN, -2, LIGHTRED, 1);
    record_message("Yo", MSGCH_GOD, 3, YELLOW, 4);
    const std::string expected = be32(2) + entry_bytes("Hi", MSGCH_WARN, -2, LIGHTRED, 1)
                                 + entry_bytes("Yo", MSGCH_GOD, 3, YELLOW, 4);
    EXPECT_EQ(save_bytes(), expected);
    // The length is given because a string built from the literal alone would end at its first
    // zero byte.
    EXPECT_EQ(save_bytes().substr(0, 4), std::string("\0\0\0\2", 4));

    clear_message_history();
    EXPECT_EQ(save_bytes(), be32(0));
}

TEST_F(MessageHistoryTest, TheHistoryRoundTripsByteForByte)
{
    // The counts are an empty ring, a part-filled one, one exactly full with the next slot back at
    // 0, and one that has wrapped by three.
    for (const int count : {0, 7, 1000, 1003})
    {
        clear_message_history();
        for (int i = 0; i < count; ++i)
        {
            // Diagnostics and tutorial messages are among these because the save keeps them
            // although the dump does not. Parameters run from -3 to 3, colours from 0 to 15 and
            // repeats from 1 to 3.
            static const int channels[] = {MSGCH_PLAIN, MSGCH_GOD, MSGCH_WARN, MSGCH_DIAGNOSTICS,
                                           MSGCH_TUTORIAL};
            record_message("line " + std::to_string(i), channels[i % 5], i % 7 - 3, i % 16,
                           1 + i % 3);
        }
        const std::string saved = save_bytes();
        EXPECT_EQ(saved, save_bytes_through_a_used_block()) << count;
        ASSERT_TRUE(load_bytes(saved)) << count;
        EXPECT_EQ(save_bytes(), saved) << count;
        // Loaded lines don't count as lines said now, so both window counters stand at zero.
        EXPECT_EQ(message_line, 0);
        EXPECT_EQ(lines_since_more, 0);
    }
    // After a wrap nothing is lost: all 1000 entries, the oldest first.
    const std::string saved = save_bytes();
    EXPECT_EQ(saved.substr(0, 4), be32(1000));
    ASSERT_TRUE(load_bytes(saved));
    EXPECT_EQ(stored_message(0).text, "line 3");
    EXPECT_EQ(stored_message(999).text, "line 1002");
}

// The ring keeps its texts in one buffer that it refills as slots are
// taken again: through many refills, of texts long, short and empty, each
// slot holds its last text whole, and the ring saves and reads back as it
// was.
TEST_F(MessageHistoryTest, EverySlotKeepsItsTextThroughTheBuffersRefills)
{
    const auto text_of = [](int i)
    {
        std::string text = "line " + std::to_string(i);
        text.resize(static_cast<size_t>(i * 37 % 301), static_cast<char>('a' + i % 26));
        return text;
    };
    // The extra 17 leave the oldest entry in slot 17, so the save has to start in the middle of
    // the ring.
    const int lines = 5 * NUM_STORED_MESSAGES + 17;
    for (int i = 0; i < lines; ++i)
        store(text_of(i), i % 2 ? MSGCH_PLAIN : MSGCH_GOD);
    for (int i = lines - NUM_STORED_MESSAGES; i < lines; ++i)
        ASSERT_EQ(stored_message(i % NUM_STORED_MESSAGES).text, text_of(i)) << i;
    const std::string saved = save_bytes();
    ASSERT_TRUE(load_bytes(saved));
    EXPECT_EQ(save_bytes(), saved);
    // After loading, slot 0 holds the oldest line kept, number 4017.
    for (int i = 0; i < NUM_STORED_MESSAGES; ++i)
        ASSERT_EQ(stored_message(i).text, text_of(lines - NUM_STORED_MESSAGES + i)) << i;
}

TEST_F(MessageHistoryTest, LoadedRepeatsFollowTheCondenseOption)
{
    const std::string content = be32(1) + entry_bytes("Drip.", MSGCH_PLAIN, 0, 7, 3);
    // With condensing off, an entry with 3 repeats is spread over three slots with a count of 1
    // each.
    options.msg_condense_repeats = false;
    ASSERT_TRUE(load_bytes(content));
    EXPECT_EQ(next_message_slot(), 3);
    EXPECT_EQ(stored_message(2).repeats, 1);

    options.msg_condense_repeats = true;
    ASSERT_TRUE(load_bytes(content));
    EXPECT_EQ(next_message_slot(), 1);
    EXPECT_EQ(stored_message(0).repeats, 3);
    EXPECT_EQ(stored_message(1).repeats, 0) << "loading emptied the ring first";

    // Equal neighbours were kept apart when said (the lines of one long
    // message): they stay apart.
    ASSERT_TRUE(load_bytes(be32(2) + entry_bytes("qqq", MSGCH_PLAIN, 0, 7, 1)
                           + entry_bytes("qqq", MSGCH_PLAIN, 0, 7, 1)));
    EXPECT_EQ(next_message_slot(), 2);
    EXPECT_EQ(stored_message(0).repeats, 1);
    EXPECT_EQ(stored_message(1).repeats, 1);
}

TEST_F(MessageHistoryTest, DamagedContentIsRefusedAndLeavesTheRingEmpty)
{
    const std::string good =
        be32(2) + entry_bytes("one", 0, 0, 7, 1) + entry_bytes("two", 7, 0, 12, 2);
    // The cases go for one rule each: the count must fit the ring, the entries must use up the
    // content exactly, and each field must be in its range. For example, 0xffffffff reads as -1,
    // and a text length of 1000 is followed by just three bytes.
    const struct
    {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"count too large", be32(1001) + entry_bytes("x", 0, 0, 7, 1)},
        {"negative count", be32(0xffffffff)},
        {"more entries claimed than present", be32(3) + good.substr(4)},
        {"trailing bytes", good + "x"},
        {"text longer than the file", be32(1) + be32(1000) + "abc"},
        {"huge text length", be32(1) + be32(0x7fffffff)},
        {"channel beyond the last", be32(1) + entry_bytes("x", 30, 0, 7, 1)},
        {"negative channel", be32(1) + entry_bytes("x", -1, 0, 7, 1)},
        {"muted colour", be32(1) + entry_bytes("x", 0, 0, MSGCOL_MUTED, 1)},
        {"no repeats", be32(1) + entry_bytes("x", 0, 0, 7, 0)},
        {"negative repeats", be32(1) + entry_bytes("x", 0, 0, 7, -5)},
    };
    for (const auto& c : cases)
    {
        // An old message is put in first, so the checks below show that a refused history empties
        // the ring and does not leave the former one in place.
        store("old");
        EXPECT_FALSE(load_bytes(c.content)) << c.what;
        EXPECT_EQ(next_message_slot(), 0) << c.what;
        EXPECT_EQ(stored_message(0).repeats, 0) << c.what;
    }
    // Every truncation of a good file is refused, also when read from a file.
    for (size_t n = 0; n < good.size(); ++n)
    {
        EXPECT_FALSE(load_bytes(good.substr(0, n))) << n;
        FILE* f = file_with(std::vector<unsigned char>(good.begin(), good.begin() + n));
        tag_reader th(f);
        EXPECT_FALSE(load_message_history(th)) << "file " << n;
        // The reader works on a stream the test opened, and the test closes it once the reader is
        // done.
        fclose(f);
    }
    // The same bytes uncut are accepted from both sources, which shows that the refusals above
    // came from the cuts.
    EXPECT_TRUE(load_bytes(good));
    FILE* f = file_with(std::vector<unsigned char>(good.begin(), good.end()));
    tag_reader th(f);
    EXPECT_TRUE(load_message_history(th));
    fclose(f);
    EXPECT_EQ(stored_message(1).repeats, 2);
}

// The three ways a history is read (the bytes in memory, checked and stored
// in place; a stream, one number at a time; the side file, whose bytes the
// ring keeps) take the same ring from good and damaged content and from
// every cut of it, with repeats condensed or not, and leave the window's
// line counts alike.
TEST_F(MessageHistoryTest, EveryReaderTakesTheSameRing)
{
    const own_test_directory own;
    const std::string path = (std::filesystem::path(own.path) / "Hero.msg").string();
    // The entries cover an empty text, a negative parameter, a channel that is not stored and more
    // repeats than the ring has slots.
    const std::string good = be32(4) + entry_bytes("one", MSGCH_PLAIN, 0, 7, 1)
                             + entry_bytes("", MSGCH_GOD, -3, 12, 2)
                             + entry_bytes("hidden", MSGCH_PROMPT, 0, 7, 3)
                             + entry_bytes(std::string(200, 'w'), MSGCH_WARN, 9, 4, 1200);
    // Of these contents the whole good one and the bare zero count are to be accepted. The last
    // claims a text one byte over the limit, and the loop adds each shorter beginning of the good
    // one.
    std::vector<std::string> contents = {good,
                                         good + "x",
                                         be32(0),
                                         be32(0) + "x",
                                         be32(1) + entry_bytes("x", 0, 0, MSGCOL_MUTED, 1),
                                         be32(1) + be32(MAX_STORED_TEXT + 1)};
    for (size_t cut = 0; cut < good.size(); ++cut)
        contents.push_back(good.substr(0, cut));

    enum class reader
    {
        memory,
        stream,
        side_file
    };
    // What a read leaves behind: its result, the ring as saved bytes, the next slot and the
    // window's line count. The slot is kept too, since the saved bytes don't tell where the
    // entries lie.
    struct outcome
    {
        bool ok;
        std::string saved;
        int next;
        int lines_said;
        bool operator==(const outcome& other) const
        {
            return ok == other.ok && saved == other.saved && next == other.next
                   && lines_said == other.lines_said;
        }
    };
    const auto read_with = [&](reader how, const std::string& content)
    {
        // Each read starts with an entry in the ring and a line count of zero, so all readers are
        // compared from the same footing.
        store("before");
        lines_since_more = 0;
        bool ok = false;
        if (how == reader::memory)
            ok = load_bytes(content);
        else if (how == reader::stream)
        {
            FILE* f = file_with(std::vector<unsigned char>(content.begin(), content.end()));
            tag_reader th(f);
            ok = load_message_history(th);
            fclose(f);
        }
        else
        {
            // The temporary stream closes at the end of this statement, so the whole content is on
            // disk before it is loaded. Truncating keeps the tail of a longer earlier content out
            // of it.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
            ok = load_message_history_file(path);
        }
        return outcome{ok, save_bytes(), next_message_slot(), lines_since_more};
    };
    for (const bool condense : {true, false})
    {
        options.msg_condense_repeats = condense;
        for (const std::string& content : contents)
        {
            const outcome in_memory = read_with(reader::memory, content);
            EXPECT_EQ(content == good || content == be32(0), in_memory.ok) << content.size();
            EXPECT_TRUE(in_memory == read_with(reader::stream, content)) << content.size();
            EXPECT_TRUE(in_memory == read_with(reader::side_file, content)) << content.size();
        }
    }
    // Condensed, the prompt's line is not stored and the others keep their
    // repeats; else each repeat is a line, up to a full ring of them.
    options.msg_condense_repeats = true;
    ASSERT_TRUE(read_with(reader::side_file, good).ok);
    EXPECT_EQ(3, next_message_slot());
    EXPECT_EQ("one", stored_message(0).text);
    EXPECT_EQ(2, stored_message(1).repeats);
    EXPECT_EQ(std::string(200, 'w'), stored_message(2).text);
    EXPECT_EQ(1200, stored_message(2).repeats);
    options.msg_condense_repeats = false;
    ASSERT_TRUE(read_with(reader::side_file, good).ok);
    // Slot 0 takes "one", 1 and 2 the empty text, and the 1200 repeats are cut to 1000, so the
    // next slot is 1003 % 1000 = 3. Uncut they would leave it at 203.
    EXPECT_EQ(3, next_message_slot()) << "1 + 2 + 1000 lines stored";
    EXPECT_EQ(std::string(200, 'w'), stored_message(999).text);
    EXPECT_EQ(1, stored_message(999).repeats);
}

// A side file read over the room of the one read before holds its own texts
// alone, and the lines said after it keep theirs and the read ones whole as
// the texts move out of the file's bytes.
TEST_F(MessageHistoryTest, ASideFileReadOverOldRoomKeepsItsTexts)
{
    const own_test_directory own;
    const std::string path = (std::filesystem::path(own.path) / "Hero.msg").string();
    // A full ring of 40-character texts makes this file far larger than the other, so a short read
    // after it leaves old bytes beyond its own.
    std::string longer = be32(NUM_STORED_MESSAGES);
    for (int i = 0; i < NUM_STORED_MESSAGES; ++i)
        longer += entry_bytes(std::string(40, 'a' + i % 26), MSGCH_PLAIN, 0, 7, 1);
    const std::string shorter =
        be32(2) + entry_bytes("first", MSGCH_PLAIN, 0, 7, 1) + entry_bytes("second", 0, 0, 7, 1);
    for (const std::string* content :
         std::initializer_list<const std::string*>{&longer, &shorter, &longer, &shorter})
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << *content;
        ASSERT_TRUE(load_message_history_file(path));
        EXPECT_EQ(*content, save_bytes());
    }
    EXPECT_EQ("second", stored_message(1).text);
    // The short file left the next slot at 2, and 3000 more messages bring it back there. Slot 1
    // then holds the newest, and slot 2 the oldest, message 2001.
    store_numbered(1, 3 * NUM_STORED_MESSAGES);
    EXPECT_EQ("message 3000", stored_message(next_message_slot() - 1).text);
    EXPECT_EQ("message 2001", stored_message(next_message_slot()).text);

    // The short content is still on disk. This time a single message follows the load, so the
    // texts read from the file must stay whole beside it.
    ASSERT_TRUE(load_message_history_file(path));
    store("third");
    EXPECT_EQ("first", stored_message(0).text);
    EXPECT_EQ("second", stored_message(1).text);
    EXPECT_EQ("third", stored_message(2).text);
}

TEST_F(MessageHistoryTest, RandomBytesNeverCrashTheReader)
{
    // The fixed seed makes each run use the same bytes, so a failure can be repeated.
    std::mt19937 gen(1234);
    for (int round = 0; round < 300; ++round)
    {
        // Counts of 0 to 3 are within the ring's size, so the reader gets past the count and on to
        // the random entry bytes. A count of 0 with nothing after it is accepted.
        std::string content = be32(gen() % 4);
        const size_t n = gen() % 64;
        for (size_t i = 0; i < n; ++i)
            content += static_cast<char>(gen() & 0xff);
        if (load_bytes(content))
        {
            // Whatever was accepted can be viewed and saved again.
            add_key_to_buffer(ESCAPE);
            replay_messages();
            save_bytes();
        }
    }
}

TEST_F(MessageHistoryTest, TheSideFileIsWrittenWholeAndADamagedOneIsSkipped)
{
    const own_test_directory own;
    const std::filesystem::path dir = own.path;
    const std::string path = (dir / "Hero.msg").string();

    store_numbered(1, 1002);
    const std::string saved = save_bytes();
    // A link planted at the old fixed temporary's name is not written
    // through.
    const std::string victim = (dir / "victim").string();
    std::ofstream(victim) << "precious";
    std::filesystem::create_symlink(victim, path + ".tmp");
    ASSERT_TRUE(save_message_history_file(path));
    EXPECT_EQ("precious", file_text(victim));
    // Removing a symbolic link takes away the link itself and leaves the file it points to.
    std::filesystem::remove(path + ".tmp");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    {
        std::ifstream in(path, std::ios::binary);
        const std::string on_disk((std::istreambuf_iterator<char>(in)), {});
        // The file holds the same bytes as the history in a save, with nothing added before or
        // after.
        EXPECT_EQ(on_disk, saved);
    }

    clear_message_history();
    ASSERT_TRUE(load_message_history_file(path));
    EXPECT_EQ(save_bytes(), saved);
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    // A missing file is no error and leaves the history alone.
    EXPECT_TRUE(load_message_history_file((dir / "Nobody.msg").string()));
    EXPECT_EQ(save_bytes(), saved);

    // A truncated file: a warning and an empty history.
    std::filesystem::resize_file(path, saved.size() / 2);
    // The caller gets false, and the player's warning goes into startup_errors with the file's
    // name in it.
    EXPECT_FALSE(load_message_history_file(path));
    EXPECT_EQ(next_message_slot(), 0);
    ASSERT_EQ(yorel_state.startup_errors.size(), 1u);
    EXPECT_THAT(yorel_state.startup_errors[0], HasSubstr("Hero.msg"));

    // Saving into a directory that does not exist fails and writes nothing.
    EXPECT_FALSE(save_message_history_file((dir / "gone" / "Hero.msg").string()));
    std::filesystem::remove_all(dir);
}
