// What a message means in play: the colours its channel and the options give
// it, what it sets off (a journal note, an interrupted action, a wake-up, a
// stop of travel, a sound), the monsters noticed before it, the keys it
// flushes and the key that ends its "--more--" prompt. The message output of
// the foundation asks these through its `message_sinks` interface
// (foundation/message_sinks.h).
#pragma once

#include "foundation/message_sinks.h"

// The message output's questions answered by the game; start-up installs it
// before the first message.
class game_message_sinks : public message_sinks_interface
{
public:
    message_settings settings() override;
    int channel_colour(int channel, int param) override;
    int text_colour(const std::string& text, int channel, int param) override;
    void message_shown(const std::string& text, int channel, int param) override;
    void error_shown() override;
    bool forces_more(const std::string& text, int channel) override;
    void notice_monsters() override;
    void flush_keys() override;
    bool wait_for_more(bool forced_by_pattern) override;
    int player_god() override;
};
