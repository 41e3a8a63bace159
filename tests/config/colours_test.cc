// Colour names read and named back.
#include <gtest/gtest.h>

#include "config/colours.h"
#include "config/menu_sort_rule.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/state.h"

// The second argument, -1, comes back for a name that is not known, so -1 in the table means
// refused. Names must match in lower case. With numbers allowed, leading blanks are skipped and
// reading stops at the first non-digit, so " 3x" gives 3, while 16 lies past the last text colour
// and is refused.
TEST(ColourFromName, NamesElementsAndNumbers)
{
    const struct
    {
        const char* name;
        bool allow_number;
        int colour;
    } cases[] = {
        {"black", false, 0},    {"white", false, 15},    {"lightgray", false, 7},
        {"darkgray", false, 8}, {"lightgrey", false, 7}, {"fire", false, 32},
        {"random", false, 70},  {"bone", false, 69},     {"grey", false, -1},
        {"Red", false, -1},     {"12", false, -1},       {"12", true, 12},
        {" 3x", true, 3},       {"16", true, -1},        {"-1", true, -1},
        {"   ", true, -1},      {"", true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colour_from_name(c.name, -1, c.allow_number), c.colour) << '"' << c.name << '"';
}

TEST(ColourName, TextColoursElseLightGrey)
{
    EXPECT_EQ(colour_name(0), "black");
    EXPECT_EQ(colour_name(13), "lightmagenta");
    EXPECT_EQ(colour_name(16), "lightgrey");
    EXPECT_EQ(colour_name(255), "lightgrey");
    // Reading each name back pins the sixteen text colours to distinct names, because two colours
    // sharing one name could not both return their own number.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(colour_from_name(colour_name(c), -1, false), c);
}

TEST(TileColourFromName, GreySpellingsAndUnknownNames)
{
    std::string gray = "Gray";
    EXPECT_EQ(tile_colour_from_name(gray), 2);
    EXPECT_EQ(gray, "grey"); // the caller's text is normalised in place

    // An unknown or empty name gives 0, which is also the index of black, so a caller cannot tell
    // "purple" from "black" by the result.
    const struct
    {
        const char* name;
        int index;
    } cases[] = {{"black", 0},     {"white", 4},       {"darkgray", 1}, {"LIGHTGRAY", 3},
                 {"darkcyan", 13}, {"red", 14},        {"brown", 23},   {"purple", 0},
                 {"", 0},          {"lightyellow", 21}};
    for (const auto& c : cases)
    {
        // The function takes a string it may rewrite, so each row gets its own copy of the
        // literal.
        std::string text = c.name;
        EXPECT_EQ(tile_colour_from_name(text), c.index) << c.name;
    }
}

TEST(ParseHighlight, WordsColoursAndReports)
{
    // The error list is global and parse_highlight appends to it. It starts empty here so that the
    // counts below cover this test's calls alone.
    yorel_state.startup_errors.clear();
    EXPECT_EQ(parse_highlight("standout"), 1);
    EXPECT_EQ(parse_highlight("dim"), 6);
    EXPECT_EQ(parse_highlight("reverse"), CHATTR_REVERSE);
    // A highlight colour is packed above the low byte, which holds 7: red is 4, so the value is 4
    // * 256 + 7 = 1031. A number works in place of a name, as in 3 * 256 + 7 = 775 below.
    EXPECT_EQ(parse_highlight("hi:red"), 4 * 256 + 7);
    EXPECT_EQ(parse_highlight("hilite:yellow"), 14 * 256 + 7);
    EXPECT_EQ(parse_highlight("highlight:3"), 775);
    EXPECT_EQ(parse_highlight("none"), 0);
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    // Bad text also returns 0, the value of "none", so the report is what tells them apart. Its
    // wording depends on whether a highlight prefix was present.
    EXPECT_EQ(parse_highlight("hilite:nothing"), 0);
    EXPECT_EQ(parse_highlight("blinking"), 0);
    ASSERT_EQ(yorel_state.startup_errors.size(), 2u);
    EXPECT_EQ(yorel_state.startup_errors[0], "Bad highlight string -- hilite:nothing\n");
    EXPECT_EQ(yorel_state.startup_errors[1], "Bad colour -- blinking\n");
}

TEST(ChannelNames, EveryChannelBothWays)
{
    // The names come from the channel list itself; what matters is that each
    // reads back to its own channel, and the names that differ from their
    // enumerators.
    for (int ch = 0; ch < NUM_MESSAGE_CHANNELS; ++ch)
    {
        EXPECT_FALSE(channel_to_name(ch).empty()) << ch;
        EXPECT_EQ(channel_from_name(channel_to_name(ch)), ch);
    }
    EXPECT_EQ(channel_to_name(MSGCH_PLAIN), "plain");
    EXPECT_EQ(channel_to_name(MSGCH_WARN), "warning");
    EXPECT_EQ(channel_to_name(MSGCH_FLOOR_ITEMS), "floor");
    EXPECT_EQ(channel_to_name(MSGCH_MULTITURN_ACTION), "multiturn");
    EXPECT_EQ(channel_to_name(MSGCH_DIAGNOSTICS), "diagnostic");
    EXPECT_EQ(channel_to_name(MSGCH_TUTORIAL), "tutorial");
    EXPECT_EQ(channel_from_name("error"), MSGCH_ERROR);
    // Channel names are matched by exact case. The word "any" is not a channel name and gives the
    // same -1 as an unknown word.
    EXPECT_EQ(channel_from_name("Error"), -1);
    EXPECT_EQ(channel_from_name("any"), -1);
    EXPECT_EQ(channel_to_name(-1), "");
    EXPECT_EQ(channel_to_name(30), "");
}

TEST(ParseChannelFilter, ChannelPrefixOrWholeText)
{
    // A prefix is cut off only if it names a channel or is "any". "danger: You die " gives channel
    // 6 and the trimmed pattern "You die", but "foo:bar" stays whole, and text without a prefix
    // keeps its trailing blank.
    const struct
    {
        const char* text;
        int channel;
        const char* pattern;
    } cases[] = {
        {"any:foo", -1, "foo"}, {"danger: You die ", 6, "You die"}, {"foo:bar", -1, "foo:bar"},
        {":bar", -1, ":bar"},   {"no colon ", -1, "no colon "},     {"error:", 28, ""},
    };
    for (const auto& c : cases)
    {
        const channel_filter f = parse_channel_filter(c.text);
        EXPECT_EQ(f.channel, c.channel) << c.text;
        EXPECT_EQ(f.pattern.tostring(), c.pattern) << c.text;
    }
}

TEST(AddMessageColours, ItemsAccumulateAndBadOnesDrop)
{
    option_set opts;
    // Of five items three survive: "green" has no colon and "pink" is no known colour. The text
    // before the first colon is the colour and the rest goes to the channel filter, so
    // "mute:danger:" mutes channel 6 with an empty pattern.
    add_message_colours(opts, "mute:danger:, lightred:You die, green, pink:food:, 12:god:x");
    ASSERT_EQ(opts.message_colour.size(), 3u);

    EXPECT_EQ(opts.message_colour[0].colour, MSGCOL_MUTED);
    EXPECT_EQ(opts.message_colour[0].message.channel, 6);
    EXPECT_TRUE(opts.message_colour[0].message.pattern.empty());

    EXPECT_EQ(opts.message_colour[1].colour, 12);
    EXPECT_EQ(opts.message_colour[1].message.channel, -1);
    EXPECT_TRUE(opts.message_colour[1].message.pattern.matches("You die..."));

    EXPECT_EQ(opts.message_colour[2].colour, 12); // a number is allowed
    EXPECT_EQ(opts.message_colour[2].message.channel, 3);

    // Nothing here clears the list.
    add_message_colour(opts, "blue:");
    // An empty filter after the colon is accepted: it leaves the channel at -1 and the pattern
    // empty.
    ASSERT_EQ(opts.message_colour.size(), 4u);
    EXPECT_EQ(opts.message_colour[3].message.channel, -1);
    EXPECT_TRUE(opts.message_colour[3].message.pattern.empty());
}
