// Colour names of the options.
#include "config/colours.h"

#include <iterator>

#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/format.h"
#include "foundation/message_channel.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"

#include "foundation/version.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10437 $");

// Tile colours, indexes of the mini-map palette.
static const char* const tile_colour_names[] = {
    "black",        "darkgrey",    "grey",   "lightgrey",   "white",      "blue",
    "lightblue",    "darkblue",    "green",  "lightgreen",  "darkgreen",  "cyan",
    "lightcyan",    "darkcyan",    "red",    "lightred",    "darkred",    "magenta",
    "lightmagenta", "darkmagenta", "yellow", "lightyellow", "darkyellow", "brown"};

// The result is the position of the name in tile_colour_names, so the order of that table is part
// of the interface. "black" and an unknown name both give 0 and cannot be told apart by the
// result.
int tile_colour_from_name(std::string& name)
{
    if (name.empty())
        return 0;
    lowercase(name);
    // The text itself is rewritten, so the caller is left with the table's spelling: "DarkGray"
    // comes back as "darkgrey" with the result 1.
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

// Three forms are tried in turn: an exact attribute word, a highlight prefix with a colour, and
// "none". The words are compared with their case, so "Bold" is an error. An empty text matches
// none of the forms and also reports an error.
int parse_highlight(const std::string& text)
{
    // The plain attributes from CHATTR_STANDOUT to CHATTR_DIM, in order.
    static const char* const attributes[] = {"standout",  "bold",    "blink",
                                             "underline", "reverse", "dim"};
    // The loop below turns a position into an enumerator by adding CHATTR_STANDOUT. That holds
    // while the list has as many words as the range from CHATTR_STANDOUT to CHATTR_DIM, 6 - 1 + 1
    // = 6, and stands in the same order.
    static_assert(std::size(attributes) == CHATTR_DIM - CHATTR_STANDOUT + 1,
                  "one word per plain attribute");
    for (int i = 0; i < static_cast<int>(std::size(attributes)); ++i)
        if (text == attributes[i])
            return CHATTR_STANDOUT + i;

    // Comparing from position 0 is valid for a text of any length; one shorter than the prefix
    // simply differs from it.
    if (text.compare(0, 3, "hi:") == 0 || text.compare(0, 7, "hilite:") == 0
        || text.compare(0, 10, "highlight:") == 0)
    {
        // Each accepted prefix ends at the first colon, so what follows it is the colour name. The
        // fallback is -1 and not 0, because 0 is a colour too. Colour 5 gives 5 * 256 + 7 = 1287.
        const int col = colour_from_name(text.substr(text.find(':') + 1), -1, true);
        if (col != -1)
            return col * 256 + CHATTR_HILITE;
        yorel_state.add_startup_error(make_stringf("Bad highlight string -- %s\n", text.c_str()));
        return CHATTR_NORMAL;
    }
    // "none" gives the same value as a bad text, but without the start-up error.
    if (text == "none")
        return CHATTR_NORMAL;
    yorel_state.add_startup_error(make_stringf("Bad colour -- %s\n", text.c_str()));
    return CHATTR_NORMAL;
}

channel_filter parse_channel_filter(const std::string& text)
{
    const std::string::size_type colon = text.find(':');
    // A colon at the very start has no channel name before it, so ":foo" stays a pattern as a
    // whole.
    if (colon != std::string::npos && colon > 0)
    {
        const std::string prefix = text.substr(0, colon);
        const int channel = channel_from_name(prefix);
        // An unknown channel name and "any" may both carry -1, so "any" is tested by its text.
        // With any other unknown prefix the colon belongs to the pattern, and the whole text is
        // kept below.
        if (channel != -1 || prefix == "any")
            return channel_filter(trimmed_string(text.substr(colon + 1)), channel);
    }
    return channel_filter(text, -1);
}

void add_message_colour(option_set& opts, const std::string& item)
{
    // The first colon ends the colour; later ones belong to the filter. "mute:any:foo" gives the
    // colour word "mute" and the filter text "any:foo".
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
    // Rules are appended, so the list keeps the order in which the items were read.
    opts.message_colour.push_back(mapping);
}

void add_message_colours(option_set& opts, const std::string& text)
{
    // Each item is handled by itself, so a malformed one is dropped without affecting its
    // neighbours.
    for (const std::string& item : split_string(",", text))
        add_message_colour(opts, item);
}

// The first colour whose band r falls below; the last is the rest.
static int banded(int r, std::initializer_list<std::pair<int, int>> bands, int rest)
{
    // Limits must rise from left to right, since the first one above r wins. With {{40, RED}, {80,
    // YELLOW}} and LIGHTRED as the rest, 39 gives RED, 40 gives YELLOW and 80 gives LIGHTRED.
    for (const auto& band : bands)
        if (r < band.first)
            return band.second;
    return rest;
}

// Declared ahead because stone_colour and resolve_colour call each other.
static int resolve_colour(int colour, bool fixed, int depth);

// Stone walls take the level's rock colour in the Realm of Zot. A level map
// may make that rock colour an element colour itself: it is resolved in
// turn, once; stone whose rock is stone, or colours that name each other,
// end in light grey.
static int stone_colour(bool fixed, int depth)
{
    if (you.level_type != LEVEL_DUNGEON || you.branch != BRANCH_REALM_OF_ZOT)
        return LIGHTGREY;
    const int rock = env.rock_colour;
    if (!is_element_colour(rock))
        return rock;
    // A depth above 0 means that stone was reached through the rock colour already, so the
    // recursion stops here. The mask drops the bits above the lowest seven, as the switch in
    // resolve_colour does.
    if (depth > 0 || (rock & 127) == ETC_STONE)
        return LIGHTGREY;
    return resolve_colour(rock, fixed, depth + 1);
}

int resolve_element_colour(int colour, bool fixed) { return resolve_colour(colour, fixed, 0); }

static int resolve_colour(int colour, bool fixed, int depth)
{
    // The level's colour is put in once and then treated like any other input: it may be plain and
    // return just below, or be an element colour and go through the switch.
    if (colour == ETC_FLOOR)
        colour = env.floor_colour;
    else if (colour == ETC_ROCK)
        colour = env.rock_colour;

    // Plain colours leave before the black check at the end, so a plain BLACK stays BLACK.
    if (!is_element_colour(colour))
        return colour;

    // Zero lies below every first limit, which is how fixed selects the first shade.
    // ETC_SHIMMER_BLUE and ETC_RANDOM do not use r and vary even when fixed is set.
    const int r = fixed ? 0 : random2(120);
    int ret = BLACK;
    switch (colour & 127)
    {
    case ETC_FIRE:
        ret = banded(r, {{40, RED}, {80, YELLOW}}, LIGHTRED);
        break;
    case ETC_ICE:
        ret = banded(r, {{40, LIGHTBLUE}, {80, BLUE}}, WHITE);
        break;
    case ETC_EARTH:
        ret = banded(r, {{60, BROWN}}, LIGHTRED);
        break;
    case ETC_ELECTRICITY:
        ret = banded(r, {{40, LIGHTCYAN}, {80, LIGHTBLUE}}, CYAN);
        break;
    case ETC_AIR:
        ret = banded(r, {{60, LIGHTGREY}}, WHITE);
        break;
    case ETC_POISON:
        ret = banded(r, {{60, LIGHTGREEN}}, GREEN);
        break;
    case ETC_WATER:
        ret = banded(r, {{60, BLUE}}, CYAN);
        break;
    case ETC_MAGIC:
        ret = banded(r, {{30, LIGHTMAGENTA}, {60, LIGHTBLUE}, {90, MAGENTA}}, BLUE);
        break;
    case ETC_MUTAGENIC:
    case ETC_WARP:
        ret = banded(r, {{60, LIGHTMAGENTA}}, MAGENTA);
        break;
    case ETC_ENCHANT:
        ret = banded(r, {{60, LIGHTBLUE}}, BLUE);
        break;
    case ETC_HEAL:
        ret = banded(r, {{60, LIGHTBLUE}}, YELLOW);
        break;
    case ETC_HOLY:
        ret = banded(r, {{60, YELLOW}}, WHITE);
        break;
    case ETC_DARK:
        ret = banded(r, {{80, DARKGREY}}, LIGHTGREY);
        break;
    case ETC_DEATH:
    case ETC_NECRO:
        ret = banded(r, {{80, DARKGREY}}, MAGENTA);
        break;
    case ETC_UNHOLY:
        ret = banded(r, {{80, DARKGREY}}, RED);
        break;
    case ETC_VIRUVOR:
        ret = banded(r, {{40, LIGHTRED}, {80, LIGHTMAGENTA}}, LIGHTBLUE);
        break;
    case ETC_BEOGH:
        ret = banded(r, {{60, LIGHTRED}}, BROWN);
        break;
    case ETC_CRYSTAL:
        ret = banded(r, {{40, LIGHTGREY}, {80, GREEN}}, LIGHTRED);
        break;
    case ETC_BLOOD:
        ret = banded(r, {{60, RED}}, DARKGREY);
        break;
    case ETC_SMOKE:
        ret = banded(r, {{30, LIGHTGREY}, {60, DARKGREY}, {90, LIGHTBLUE}}, MAGENTA);
        break;
    case ETC_SLIME:
        ret = banded(r, {{40, GREEN}, {80, BROWN}}, LIGHTGREEN);
        break;
    // Nine bands of 12 and the rest split the 120 steps into ten equal shares.
    case ETC_JEWEL:
        ret = banded(r,
                     {{12, WHITE},
                      {24, YELLOW},
                      {36, LIGHTMAGENTA},
                      {48, LIGHTRED},
                      {60, LIGHTGREEN},
                      {72, LIGHTBLUE},
                      {84, MAGENTA},
                      {96, RED},
                      {108, GREEN}},
                     BLUE);
        break;
    case ETC_ELVEN:
        ret = banded(r, {{40, LIGHTGREEN}, {80, GREEN}, {100, LIGHTBLUE}}, BLUE);
        break;
    case ETC_DWARVEN:
        ret = banded(r, {{40, BROWN}, {80, LIGHTRED}, {100, LIGHTGREY}}, CYAN);
        break;
    case ETC_ORCISH:
        ret = banded(r, {{40, DARKGREY}, {80, RED}, {100, BROWN}}, MAGENTA);
        break;
    // The last band is only 15 wide, so LIGHTRED and RED each get half the share of the other
    // three shades.
    case ETC_GILA:
        ret = banded(r, {{30, LIGHTMAGENTA}, {60, MAGENTA}, {90, YELLOW}, {105, LIGHTRED}}, RED);
        break;
    case ETC_STONE:
        ret = stone_colour(fixed, depth);
        break;
    case ETC_MIST:
        ret = banded(r, {{100, CYAN}}, BLUE);
        break;
    // The weights add up to 105, not 120: this choice is made apart from r. The final 0 ends the
    // argument list.
    case ETC_SHIMMER_BLUE:
        ret = choose_weighted(80, BLUE, 20, LIGHTBLUE, 5, CYAN, 0);
        break;
    case ETC_DECAY:
        ret = banded(r, {{60, BROWN}}, GREEN);
        break;
    // White is the upper quarter, 90 to 119; a fixed colour has r = 0 and gives LIGHTGREY.
    case ETC_SILVER:
        ret = r >= 90 ? WHITE : LIGHTGREY;
        break;
    case ETC_GOLD:
        ret = banded(r, {{60, YELLOW}}, BROWN);
        break;
    case ETC_IRON:
        ret = banded(r, {{40, CYAN}, {80, LIGHTGREY}}, DARKGREY);
        break;
    case ETC_BONE:
        ret = banded(r, {{90, WHITE}}, LIGHTGREY);
        break;
    case ETC_RANDOM:
        ret = random_plain_colour();
        break;
    // An element colour without a case of its own starts as BLACK here and leaves the function as
    // GREEN.
    default:
        ret = BLACK;
        break;
    }

    // Callers rely on getting a plain colour. The stone case keeps this too, since stone_colour
    // returns a plain rock colour, LIGHTGREY or the result of another resolve_colour call.
    ASSERT(!is_element_colour(ret));
    // Black would not show on the black background.
    return ret == BLACK ? GREEN : ret;
}
