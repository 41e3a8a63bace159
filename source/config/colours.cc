// Colour names of the options.
#include "config/colours.h"

#include <iterator>

#include "config/options.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"

#include "foundation/version.h"

REVISION("$Rev: 10437 $");

// Tile colours, indexes of the mini-map palette.
static const char* const tile_colour_names[] = {
    "black",        "darkgrey",    "grey",   "lightgrey",   "white",      "blue",
    "lightblue",    "darkblue",    "green",  "lightgreen",  "darkgreen",  "cyan",
    "lightcyan",    "darkcyan",    "red",    "lightred",    "darkred",    "magenta",
    "lightmagenta", "darkmagenta", "yellow", "lightyellow", "darkyellow", "brown"};

int tile_colour_from_name(std::string& name)
{
    if (name.empty())
        return 0;
    lowercase(name);
    if (name == "darkgray")
        name = "darkgrey";
    else if (name == "gray")
        name = "grey";
    else if (name == "lightgray")
        name = "lightgrey";
    for (int i = 0; i < static_cast<int>(std::size(tile_colour_names)); ++i)
        if (name == tile_colour_names[i])
            return i;
    return 0;
}

int parse_highlight(const std::string& text)
{
    // The plain attributes from CHATTR_STANDOUT to CHATTR_DIM, in order.
    static const char* const attributes[] = {"standout",  "bold",    "blink",
                                             "underline", "reverse", "dim"};
    static_assert(std::size(attributes) == CHATTR_DIM - CHATTR_STANDOUT + 1,
                  "one word per plain attribute");
    for (int i = 0; i < static_cast<int>(std::size(attributes)); ++i)
        if (text == attributes[i])
            return CHATTR_STANDOUT + i;

    if (text.compare(0, 3, "hi:") == 0 || text.compare(0, 7, "hilite:") == 0
        || text.compare(0, 10, "highlight:") == 0)
    {
        const int col = colour_from_name(text.substr(text.find(':') + 1), -1, true);
        if (col != -1)
            return col * 256 + CHATTR_HILITE;
        yorel_state.add_startup_error(make_stringf("Bad highlight string -- %s\n", text.c_str()));
        return CHATTR_NORMAL;
    }
    if (text == "none")
        return CHATTR_NORMAL;
    yorel_state.add_startup_error(make_stringf("Bad colour -- %s\n", text.c_str()));
    return CHATTR_NORMAL;
}

channel_filter parse_channel_filter(const std::string& text)
{
    const std::string::size_type colon = text.find(':');
    if (colon != std::string::npos && colon > 0)
    {
        const std::string prefix = text.substr(0, colon);
        const int channel = channel_from_name(prefix);
        if (channel != -1 || prefix == "any")
            return channel_filter(trimmed_string(text.substr(colon + 1)), channel);
    }
    return channel_filter(text, -1);
}

void add_message_colour(option_set& opts, const std::string& item)
{
    const std::string::size_type colon = item.find(':');
    if (colon == std::string::npos)
        return;
    const std::string colour_word = trimmed_string(item.substr(0, colon));
    const int colour =
        colour_word == "mute" ? MSGCOL_MUTED : colour_from_name(colour_word, -1, true);
    if (colour == -1)
        return;
    message_colour_mapping mapping;
    mapping.message = parse_channel_filter(trimmed_string(item.substr(colon + 1)));
    mapping.colour = colour;
    opts.message_colour.push_back(mapping);
}

void add_message_colours(option_set& opts, const std::string& text)
{
    for (const std::string& item : split_string(",", text))
        add_message_colour(opts, item);
}
