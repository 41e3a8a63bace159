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
