/*
 * Breaks underscore-separated names into words, tests names for words, fragments and prefixes, and
 * turns them into colours. The splitting is done in name_words, which has_word and named_colour
 * run afresh on each call. A colour comes in one of two independent ways: a lookup of the name's
 * words in a constant table, or arithmetic on the seed from name_seed. Only that table outlives a
 * call, so the functions may be called in any order.
 */
#include "art.h"

#include <cmath>
#include <cstring>
#include <map>

// Empty words are dropped, so A__B_ gives A and B, and an empty name gives an empty list.
std::vector<std::string> name_words(const std::string& name)
{
    std::vector<std::string> out;
    std::string w;
    for (char ch : name)
    {
        if (ch == '_')
        {
            if (!w.empty())
                out.push_back(w);
            w.clear();
        }
        else
            w += ch;
    }
    // The last word has no underscore after it to push it.
    if (!w.empty())
        out.push_back(w);
    return out;
}

// Compares whole words, case included: CAP is not found in CAPE_RED.
bool has_word(const std::string& name, const char* word)
{
    for (const std::string& w : name_words(name))
        if (w == word)
            return true;
    return false;
}

// Searches the unsplit name, so a match may lie inside a word or span an underscore.
bool has_text(const std::string& name, const char* text)
{
    return name.find(text) != std::string::npos;
}

// The compared range is cut at the end of the name, so a name shorter than the prefix is simply
// unequal.
bool starts_with(const std::string& name, const char* prefix)
{
    return name.compare(0, std::strlen(prefix), prefix) == 0;
}

rgba named_colour(const std::string& name, rgba fallback)
{
    // Keys are matched as whole words, so a numbered shade such as RED2 needs its own entry.
    static const std::map<std::string, rgba> colours = {
        {"RED", make_rgba(200, 40, 40)},        {"RED2", make_rgba(170, 30, 50)},
        {"RED3", make_rgba(150, 20, 20)},       {"BLUE", make_rgba(50, 80, 210)},
        {"GREEN", make_rgba(40, 170, 60)},      {"GREEN2", make_rgba(60, 140, 60)},
        {"DARKGREEN", make_rgba(20, 90, 40)},   {"YELLOW", make_rgba(225, 205, 50)},
        {"CYAN", make_rgba(40, 200, 210)},      {"MAGENTA", make_rgba(200, 50, 190)},
        {"PURPLE", make_rgba(130, 50, 180)},    {"PURP", make_rgba(130, 50, 180)},
        {"WHITE", make_rgba(235, 235, 235)},    {"WHITE2", make_rgba(220, 220, 230)},
        {"BLACK", make_rgba(45, 45, 50)},       {"BLACK2", make_rgba(40, 40, 45)},
        {"BLACK3", make_rgba(35, 35, 40)},      {"GRAY", make_rgba(140, 140, 145)},
        {"GREY", make_rgba(140, 140, 145)},     {"GRAY2", make_rgba(120, 120, 125)},
        {"GRAY3", make_rgba(100, 100, 110)},    {"BROWN", make_rgba(130, 85, 45)},
        {"BROWN2", make_rgba(110, 70, 40)},     {"BROWN3", make_rgba(150, 100, 60)},
        {"LBROWN", make_rgba(175, 130, 80)},    {"YBROWN", make_rgba(180, 150, 70)},
        {"REDBROWN", make_rgba(150, 60, 40)},   {"DARKBROWN", make_rgba(90, 55, 30)},
        {"GOLD", make_rgba(230, 190, 40)},      {"SILVER", make_rgba(200, 205, 215)},
        {"ORANGE", make_rgba(235, 130, 30)},    {"PALE", make_rgba(220, 210, 190)},
        {"MOTTLED", make_rgba(170, 110, 60)},   {"SKY", make_rgba(120, 180, 240)},
        {"FIRE", make_rgba(240, 110, 20)},      {"FLAMING", make_rgba(240, 110, 20)},
        {"FLAME", make_rgba(240, 110, 20)},     {"ICE", make_rgba(150, 220, 250)},
        {"COLD", make_rgba(150, 220, 250)},     {"FROST", make_rgba(150, 220, 250)},
        {"FREEZING", make_rgba(150, 220, 250)}, {"POISON", make_rgba(90, 200, 40)},
        {"LAVA", make_rgba(240, 90, 20)},       {"RUBY", make_rgba(200, 20, 60)},
        {"EMERALD", make_rgba(30, 190, 100)},   {"MOON", make_rgba(210, 210, 170)},
        {"ETHN", make_rgba(160, 110, 60)},      {"RAINBOW", make_rgba(200, 120, 220)},
    };
    // The order of words in the name decides, not the table's: RED_GOLD gives red.
    for (const std::string& w : name_words(name))
    {
        auto it = colours.find(w);
        if (it != colours.end())
            return it->second;
    }
    return fallback;
}

// Converts hue, saturation and value to RGB. A seed of 90 gives hue 1.5, s 0.55 and v 0.75, so
// case 1 applies and the result is (138, 191, 86).
rgba hashed_colour(const std::string& name)
{
    const uint32_t h = name_seed(name, 0);
    const double hue = (h % 360) / 60.0;
    // The ranges, s 0.55 to 0.84 and v 0.75 to 0.99, keep the colour from turning grey or dark.
    const double s = 0.55 + ((h >> 9) % 30) / 100.0, v = 0.75 + ((h >> 17) % 25) / 100.0;
    const int i = int(hue) % 6;
    const double f = hue - std::floor(hue);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i)
    {
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    case 5:
        r = v, g = p, b = q;
        break;
    default:
        break;
    }
    return make_rgba(int(r * 255), int(g * 255), int(b * 255));
}
