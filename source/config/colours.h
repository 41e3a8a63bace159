// Colour names of the options: the 16 text colours and the element colours,
// read from names and named back. Used by the option reader, level-map scripts
// and the colour mark-up of formatted text.
#pragma once

#include <string>

// Interim: only the two colour-name readers; the tile colours, highlight
// attributes, channel names and message-colour rules are still to come.

// The number of a colour name: one of the 16 text colours ("lightgray" and
// "darkgray" too), an element colour name (32..70) or, with allow_number, a
// decimal 0..15; the default for anything else.
int colour_from_name(const std::string& name, int default_colour = -1, bool allow_number = true);
// The name of a text colour below 16, "lightgrey" for anything else.
std::string colour_name(unsigned char colour);

// The option name of a message channel ("plain" .. "tutorial"); the empty text
// outside 0..29.
std::string channel_to_name(int channel);
