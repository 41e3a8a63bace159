// Colour names of the options.
#include "config/colours.h"

#include <cstdlib>

#include "foundation/version.h"

REVISION("$Rev: 10437 $");

static const char* const text_colour_names[] = {
    "black",    "blue",         "green",    "cyan",      "red",        "magenta",
    "brown",    "lightgrey",    "darkgrey", "lightblue", "lightgreen", "lightcyan",
    "lightred", "lightmagenta", "yellow",   "white"};

// Element colours, numbered from 32 in this order.
static const char* const element_colour_names[] = {
    "fire",         "ice",     "earth",   "electricity", "air",   "poison", "water", "magic",
    "mutagenic",    "warp",    "enchant", "heal",        "holy",  "dark",   "death", "necro",
    "unholy",       "viruvor", "beogh",   "crystal",     "blood", "smoke",  "slime", "jewel",
    "elven",        "dwarven", "orcish",  "gila",        "floor", "rock",   "stone", "mist",
    "shimmer_blue", "decay",   "silver",  "gold",        "iron",  "bone",   "random"};

int colour_from_name(const std::string& name, int default_colour, bool allow_number)
{
    for (int i = 0; i < 16; ++i)
        if (name == text_colour_names[i])
            return i;
    if (name == "lightgray")
        return 7;
    if (name == "darkgray")
        return 8;
    const int elements = sizeof element_colour_names / sizeof element_colour_names[0];
    for (int i = 0; i < elements; ++i)
        if (name == element_colour_names[i])
            return 32 + i;
    if (allow_number)
    {
        char* end = nullptr;
        const long n = strtol(name.c_str(), &end, 10);
        // strtol reads nothing when `end` stays at the start (leading blanks
        // alone are not a number).
        bool digits = false;
        for (const char* p = name.c_str(); p < end; ++p)
            digits = digits || (*p >= '0' && *p <= '9');
        if (digits && n >= 0 && n <= 15)
            return static_cast<int>(n);
    }
    return default_colour;
}

std::string colour_name(unsigned char colour)
{
    return colour < 16 ? text_colour_names[colour] : "lightgrey";
}

std::string channel_to_name(int channel)
{
    static const char* const names[] = {"plain",
                                        "friend_action",
                                        "prompt",
                                        "god",
                                        "pray",
                                        "duration",
                                        "danger",
                                        "warning",
                                        "food",
                                        "recovery",
                                        "sound",
                                        "talk",
                                        "talk_visual",
                                        "intrinsic_gain",
                                        "mutation",
                                        "monster_spell",
                                        "monster_enchant",
                                        "friend_spell",
                                        "friend_enchant",
                                        "monster_damage",
                                        "monster_target",
                                        "rotten_meat",
                                        "equipment",
                                        "floor",
                                        "multiturn",
                                        "examine",
                                        "examine_filter",
                                        "diagnostic",
                                        "error",
                                        "tutorial"};
    static_assert(sizeof(names) / sizeof(names[0]) == 30, "one name per channel");
    if (channel < 0 || channel >= 30)
        return "";
    return names[channel];
}
