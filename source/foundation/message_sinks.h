// What the message output asks of the game. The output itself, with its
// window, its condensing of repeats, its "--more--" prompts and its history,
// lies in the foundation; what a message means in play lies above it: the
// message settings of the options, the colours that the channel options and
// the message-colour rules give a text, what a shown message sets off (a
// journal note, an interrupted action, a stop of travel, a sound, a wake-up),
// the monsters noticed before a message, the keys flushed at a message and
// the key that ends a "--more--" prompt. The rules answer
// (actions/message_effects.h), and start-up installs the answer (see
// foundation/installed_interface.h) in every program that runs game code.
// A message without it stops the program: a message that skipped its colour
// or its interrupts would only hide that a program skipped its start-up.
#pragma once

#include <string>

#include "foundation/installed_interface.h"

// The options the message output follows, read afresh at each question so
// that a changed option takes effect at the next message.
struct message_settings
{
    // A line repeated on the same channel is shown once with its count.
    bool condense_repeats = true;
    // A cleared window keeps its lines, the next message marked with "-".
    bool delay_message_clear = false;
    // A full window waits for a key (else it scrolls on).
    bool show_more_prompt = true;
    // The arena waits this many milliseconds where a game would prompt.
    int arena_delay = 0;
    // The tutorial runs: the prompt names the key that rereads messages.
    bool tutorial_running = false;
};

class message_sinks_interface
{
public:
    virtual message_settings settings() = 0;
    // The colour of a channel (see channel_to_colour): muted, a fixed
    // colour or the channel's own, by the player's state and the options.
    virtual int channel_colour(int channel, int param) = 0;
    // The colour a text shown now takes: muted where it cannot be heard,
    // else the first message-colour rule that matches it, else its
    // channel's colour.
    virtual int text_colour(const std::string& text, int channel, int param) = 0;
    // What a message that is not muted sets off in play: a journal note, an
    // interrupt of the multi-turn action, a wake-up, a stop of travel, a
    // sound.
    virtual void message_shown(const std::string& text, int channel, int param) = 0;
    // A shown error message stops the multi-turn action.
    virtual void error_shown() = 0;
    // Whether a force-more rule of the options matches the text.
    virtual bool forces_more(const std::string& text, int channel) = 0;
    // A monster that came into view is noticed before the message.
    virtual void notice_monsters() = 0;
    // The keys typed ahead that a message throws away.
    virtual void flush_keys() = 0;
    // Waits at a "--more--" prompt for a key that ends it (a pointer click
    // too, unless a force-more rule asked for the prompt); true for Escape.
    virtual bool wait_for_more(bool forced_by_pattern) = 0;
    // The god of a god channel message that names none: the player's.
    virtual int player_god() = 0;

protected:
    ~message_sinks_interface() = default;
};

extern installed_interface<message_sinks_interface> message_sinks;
