// Message streams: whole lines become messages on the stream's channel, with
// the param set for the next line, muting, and over-long lines.
#include <string>

#include <gtest/gtest.h>

#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/message_stream.h"
#include "message_fixture.h"

namespace
{
class MessageStreamTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        // The longest line written here has 498 characters, so any cut seen in these tests comes
        // from the stream and not from the window.
        set_screen_size(600, 25); // no splitting at the window width
        init_message_streams();
    }
    void TearDown() override { destroy_message_streams(); }
};
} // namespace

TEST_F(MessageStreamTest, ALineEndMakesOneMessageOnTheChannel)
{
    // The unfinished text stays in the channel's stream, and the later channel_stream call for the
    // same channel continues it.
    channel_stream(MSGCH_WARN) << "The floor shakes";
    flush_pending_message();
    EXPECT_EQ(next_message_slot(), 0) << "no line end yet";
    channel_stream(MSGCH_WARN) << " violently, " << 3 << " times." << std::endl;
    flush_pending_message();
    ASSERT_EQ(next_message_slot(), 1);
    EXPECT_EQ(stored_message(0).text, "The floor shakes violently, 3 times.");
    EXPECT_EQ(stored_message(0).channel, MSGCH_WARN);

    msg_stream << "Plain." << std::endl;
    flush_pending_message();
    EXPECT_EQ(stored_message(1).channel, MSGCH_PLAIN);
}

TEST_F(MessageStreamTest, AParamAppliesToTheNextLineOnly)
{
    // The param travels in the stream ahead of the text and is used up by the line end, so the
    // second line falls back to 0.
    channel_stream(MSGCH_MONSTER_DAMAGE) << msg_param(6) << "The orc is almost dead.\n";
    channel_stream(MSGCH_MONSTER_DAMAGE) << "The rat is unhurt.\n";
    flush_pending_message();
    EXPECT_EQ(stored_message(0).param, 6);
    EXPECT_EQ(stored_message(1).param, 0);
}

TEST_F(MessageStreamTest, OverLongLinesArePrintedInPiecesAndTheStreamStaysGood)
{
    std::ostream& os = channel_stream(MSGCH_PLAIN);
    // 497 characters is the longest line that stays in one piece; one more gives a piece of 497
    // and a piece of 1, in slots 1 and 2.
    os << std::string(497, 'a') << "\n";
    flush_pending_message();
    EXPECT_EQ(stored_message(0).text, std::string(497, 'a'));

    os << std::string(498, 'b') << "\n";
    flush_pending_message();
    EXPECT_TRUE(os.good());
    EXPECT_EQ(stored_message(1).text, std::string(497, 'b'));
    EXPECT_EQ(stored_message(2).text, "b");

    os << "still here\n";
    flush_pending_message();
    EXPECT_EQ(stored_message(3).text, "still here");
}

TEST_F(MessageStreamTest, AMutedStreamDropsEverything)
{
    std::ostream& os = channel_stream(MSGCH_TALK);
    // The cast relies on channel streams being built on mpr_stream_buf.
    static_cast<msg::mpr_stream_buf*>(os.rdbuf())->set_muted(true);
    // 100 lines of 24 characters make 2,400, far beyond one piece of 497, so muted text that was
    // kept would overflow into messages.
    for (int i = 0; i < 100; ++i)
        os << "chatter chatter chatter\n";
    flush_pending_message();
    EXPECT_EQ(next_message_slot(), 0);
    EXPECT_TRUE(os.good());
}

TEST(MessageStreamDeathTest, ChannelsOutsideTheListFail)
{
    // This test has no fixture, so it starts and destroys the streams itself.
    init_message_streams();
    // The expected text is a regular expression, hence the escaped brackets around the quoted
    // condition.
    EXPECT_DEATH(channel_stream(30),
                 "chan >= 0 && static_cast<unsigned int>\\(chan\\) < stream_ptrs.size\\(\\)");
    EXPECT_DEATH(channel_stream(-1), "stream_ptrs.size");
    destroy_message_streams();
}

TEST_F(MessageStreamTest, WritingAfterDestructionOnlyFailsTheStreamUntilTheNextStart)
{
    destroy_message_streams();
    msg_stream << "too late\n";
    EXPECT_TRUE(msg_stream.bad());

    // Started again, the plain stream writes messages as before.
    init_message_streams();
    // Starting again must also clear the error state left by the late write, or the next line
    // would be dropped.
    EXPECT_TRUE(msg_stream.good());
    msg_stream << "In time." << std::endl;
    flush_pending_message();
    // A count of 1 also shows that the late line was not kept and delivered after the restart.
    ASSERT_EQ(next_message_slot(), 1);
    EXPECT_EQ(stored_message(0).text, "In time.");
    EXPECT_EQ(stored_message(0).channel, MSGCH_PLAIN);
}
