// The options record: every setting the init file, the command line and the
// option keys fill, read everywhere in the game; and the start-up settings
// from the environment and the command line.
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

    // The file layer.
    std::string save_dir;   // where the save family, level and bones files go
    std::string morgue_dir; // where character dumps and morgue files go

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

// Interim: only the directories; the character name, init file, rc
// directories, score file, arguments and arena text are still to come.
struct system_env
{
    std::string yorel_dir;   // from YOREL_DIR or "-dir": the data directory
    std::string morgue_dir;  // from "-morgue": replaces the morgue option
    std::string program_dir; // the program path up to its last separator
};

extern system_env system_environment;

// Appends one monster glyph override.
void push_mon_glyph(option_set& opts, const monster_display_entry& entry);

// Creates the save and morgue directories when missing; a directory that
// cannot be made ends the program with exit code 1.
void check_save_dirs(option_set& opts);
