// The options' rules that pair a text pattern with what it sets: the colour
// of matching messages, the sound they play and the colour of matching menu
// lines. The options keep them in vectors (config/options.h).
#pragma once

#include <string>

#include "config/textpattern.h"

// A message colour rule: messages that the filter matches take the colour
// (17 mutes them).
struct message_colour_mapping
{
    channel_filter message;
    int colour = 0;
};

// A sound played when a message matches.
struct sound_mapping
{
    basic_text_pattern pattern;
    std::string soundfile;
};

// A menu line colour: an optional menu tag, the pattern of the line and the
// colour.
struct menu_colour_mapping
{
    std::string tag;
    basic_text_pattern pattern;
    int colour = 0;
};
