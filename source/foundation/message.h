// Messages for the player: channels, output, history and streams.
#pragma once

#include <string>

// Interim: only the clean-up entry point exists; the message streams are not
// built yet, so there is nothing to destroy.
void destroy_message_streams();

// Writes a message for the player on the plain channel.
// Interim: the message channels, window and history are not built yet; the
// text is dropped.
void mpr(const std::string& text);

// The message channels that callers name so far.
// Interim: the full channel table (colours, muting, history rules) is not
// built yet; only the channels in use are named, with their fixed numbers.
enum msg_channel_type
{
    MSGCH_PLAIN = 0,
    MSGCH_DIAGNOSTICS = 27,
};

// Writes a message for the player on a channel.
// Interim: no channel is shown or kept yet; the text is dropped.
void mpr(const std::string& text, msg_channel_type channel, int param = 0);
