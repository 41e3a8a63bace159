// What the message output asks of the game. The output itself, with its
// window, its condensing of repeats, its "--more--" prompts and its history,
// lies in the foundation; what a message means in play lies above it: the
// message settings of the options, the colours that the channel options and
// the message-colour rules give a text, what a shown message sets off (a
// journal note, an interrupted action, a stop of travel, a sound, a wake-up),
// the monsters noticed before a message, the keys flushed at a message and
// the key that ends a "--more--" prompt. The rules fill the table at start-up
// (fill_message_sinks in actions/message_effects.h), in every program that
// runs game code: the game, the test mains, the benchmarks, the soak player
// and the fuzz targets' shared set-up. An entry nobody filled stops the
// program, naming the entry: a message that skipped its colour or its
// interrupts would only hide that a program skipped its start-up.
#pragma once

#include <string>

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

struct message_sinks_table
{
    message_settings (*settings)();
    // The colour of a channel (see channel_to_colour): muted, a fixed
    // colour or the channel's own, by the player's state and the options.
    int (*channel_colour)(int channel, int param);
    // The colour a text shown now takes: muted where it cannot be heard,
    // else the first message-colour rule that matches it, else its
    // channel's colour.
    int (*text_colour)(const std::string& text, int channel, int param);
    // What a message that is not muted sets off in play: a journal note, an
    // interrupt of the multi-turn action, a wake-up, a stop of travel, a
    // sound.
    void (*message_shown)(const std::string& text, int channel, int param);
    // A shown error message stops the multi-turn action.
    void (*error_shown)();
    // Whether a force-more rule of the options matches the text.
    bool (*forces_more)(const std::string& text, int channel);
    // A monster that came into view is noticed before the message.
    void (*notice_monsters)();
    // The keys typed ahead that a message throws away.
    void (*flush_keys)();
    // Waits at a "--more--" prompt for a key that ends it (a pointer click
    // too, unless a force-more rule asked for the prompt); true for Escape.
    bool (*wait_for_more)(bool forced_by_pattern);
    // The god of a god channel message that names none: the player's.
    int (*player_god)();
};

// The table as it starts: every entry stops the program naming itself.
message_sinks_table unfilled_message_sinks();

extern message_sinks_table message_sinks;
