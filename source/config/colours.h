// Colour names of the options: the 24 tile colours read from names;
// highlight attributes; message filters by channel name; and the
// message-colour rules (whose record, message_colour_mapping, the options
// keep: config/options.h). The text colour names (foundation/format.h) and the
// channel names (foundation/message_channel.h) lie in the foundation, beside
// the colour mark-up and the message output that read them too.
#pragma once

#include <string>

#include "config/textpattern.h"

struct option_set;

// Highlight attributes of monsters and items; CHATTR_HILITE carries its
// colour in the bits above the lowest 8 (colour * 256 + 7).
enum char_attribute
{
    CHATTR_NORMAL,
    CHATTR_STANDOUT,
    CHATTR_BOLD,
    CHATTR_BLINK,
    CHATTR_UNDERLINE,
    CHATTR_REVERSE,
    CHATTR_DIM,
    CHATTR_HILITE
};

// The index 0..23 of a tile colour name, 0 (black) for an unknown or empty
// name. The text is lower-cased in place and its "gray" spellings become
// "grey".
int tile_colour_from_name(std::string& name);

// A highlight attribute from its word or "hi:", "hilite:" or "highlight:"
// and a colour; 0, with a start-up error, for a bad text.
int parse_highlight(const std::string& text);

// A message filter: "channel:pattern" or "any:pattern", else the whole text
// as a pattern for every channel.
channel_filter parse_channel_filter(const std::string& text);

// One "message_colour" item, "colour:filter" ("mute" for colour 17);
// malformed items and unknown colours are dropped silently.
void add_message_colour(option_set& opts, const std::string& item);
// The comma-separated items of a "message_colour" value.
void add_message_colours(option_set& opts, const std::string& text);

// The plain colour an element colour shows as now: a random pick of its
// shades, or the level's floor or rock colour; with fixed, a banded colour
// takes its first shade. A plain colour comes back as it is.
int resolve_element_colour(int colour, bool fixed = false);
