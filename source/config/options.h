// The options record: every setting the init file, the command line and the
// option keys fill, read everywhere in the game.
#pragma once

#include <string>
#include <vector>

#include "config/text_pattern.h"
#include "foundation/message_channel.h"
#include "monsters/species.h"

// A message colour rule: the first filter that matches recolours a message.
struct message_colour_mapping
{
    channel_filter message;
    int colour = 7;
};

// A sound played when a message matches.
struct sound_mapping
{
    basic_text_pattern pattern;
    std::string soundfile;
};

// Interim: only the fields read so far, with their defaults; the option keys,
// the other fields and the init-file reader are still to come.
struct option_set
{
    option_set();

    // "mon_glyph" overrides in the order given: {type, glyph or 0, colour or 0}.
    std::vector<monster_display_entry> mon_glyph_override;

    // Messages and input.
    bool msg_condense_repeats = true;
    bool delay_message_clear = false;
    bool show_more_prompt = true;
    std::vector<channel_filter> force_more_message;
    std::vector<message_colour_mapping> message_colour;
    std::vector<sound_mapping> sound;
    std::vector<channel_filter> stop_travel;
    std::vector<basic_text_pattern> note_messages;
    // The colour setting of each channel: 0..14 a colour, 15 default,
    // 16 alternate, 17 muted, 18 plain, above 18 an element colour.
    int channel[NUM_MESSAGE_CHANNELS];
    int arena_delay = 600;
    // 0 ascii, 1 ibm, 2 dec, 3 unicode.
    int char_set = 1;

    // The tutorial's fields, which the tutorial owns. Interim: only the
    // count of hints still to show; nonzero while the tutorial runs.
    int events_left = 0;
};

extern option_set options;

// Appends one monster glyph override.
void push_mon_glyph(option_set& opts, const monster_display_entry& entry);
