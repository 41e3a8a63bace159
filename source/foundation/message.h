// Messages for the player: channels, output, history and streams.
#pragma once

// Interim: only the clean-up entry point exists; the message streams are not
// built yet, so there is nothing to destroy.
void destroy_message_streams();
