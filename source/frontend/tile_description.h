// The description of the thing under the mouse, laid out for the message
// area: a description record's parts are fitted into a number of lines of a
// given width, with the optional parts only where they fit, and the result
// is tidied. The dungeon view and the inventory panel use it for their hover
// texts; always lay_out_description first, then finish_description_text.
#pragma once

#include <sstream>
#include <string>

struct description_parts;

struct description_layout
{
    int width = 0;  // characters per line
    int height = 0; // lines available
    std::ostringstream text;
};

// Writes the record's title, prefix, body, suffix, quote and footer into
// layout.text as lines of at most `width` characters ('$' and '\n' break a
// line); the optional parts go in only while they fit in `height` lines.
void lay_out_description(description_layout& layout, const description_parts& record);
// The laid-out text with runs of blank lines shortened, the trailing line
// ends removed and, while it has more line ends than `height`, everything
// from the last blank line on cut away. A text still too long once no blank
// line is left comes back as it is.
void finish_description_text(const description_layout& layout, std::string& out);
