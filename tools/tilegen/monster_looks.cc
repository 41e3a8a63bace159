#include "monster_looks.h"

#include "items/appearance_words.h"

#include <cctype>
#include <fstream>
#include <map>
#include <regex>

namespace
{
struct monster_look
{
    int colour; // 0 to 15; 0 (black) is a random colour, -1 none of the palette
    char glyph;
};

std::map<std::string, monster_look>& looks_by_tile()
{
    static std::map<std::string, monster_look> looks;
    return looks;
}

// The tile name the game looks up for a species name: "MONS_" and the
// name's letters and digits in capitals, every other run of characters one
// '_', apostrophes dropped and a leading "the " left out.
std::string tile_key(std::string name)
{
    if (name.compare(0, 4, "the ") == 0)
        name.erase(0, 4);
    std::string key = "MONS_";
    bool in_run = false;
    for (const char c : name)
    {
        if (c == '\'')
            continue;
        if (std::isalnum(static_cast<unsigned char>(c)))
        {
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            in_run = false;
        }
        else if (!in_run)
        {
            key += '_';
            in_run = true;
        }
    }
    return key;
}

int colour_index(const std::string& word)
{
    static const char* names[] = {"BLACK",    "BLUE",         "GREEN",      "CYAN",
                                  "RED",      "MAGENTA",      "BROWN",      "LIGHTGREY",
                                  "DARKGREY", "LIGHTBLUE",    "LIGHTGREEN", "LIGHTCYAN",
                                  "LIGHTRED", "LIGHTMAGENTA", "YELLOW",     "WHITE"};
    for (int i = 0; i < 16; ++i)
        if (word == names[i])
            return i;
    return -1;
}

// Tiles named otherwise than their species: the kind's word first.
const std::map<std::string, std::string>& tile_aliases()
{
    static const std::map<std::string, std::string> aliases = {
        {"MONS_ZOMBIE_SMALL", "MONS_SMALL_ZOMBIE"},
        {"MONS_ZOMBIE_LARGE", "MONS_LARGE_ZOMBIE"},
        {"MONS_SKELETON_SMALL", "MONS_SMALL_SKELETON"},
        {"MONS_SKELETON_LARGE", "MONS_LARGE_SKELETON"},
        {"MONS_SIMULACRUM_SMALL", "MONS_SMALL_SIMULACRUM"},
        {"MONS_SIMULACRUM_LARGE", "MONS_LARGE_SIMULACRUM"},
        {"MONS_ABOMINATION_SMALL", "MONS_SMALL_ABOMINATION"},
        {"MONS_ABOMINATION_LARGE", "MONS_LARGE_ABOMINATION"},
        {"MONS_MERFOLK_FIGHTER", "MONS_MERFOLK"},
        {"MONS_MERFOLK_FIGHTER_WATER", "MONS_MERFOLK"},
        {"MONS_RAKSHASA_FAKE", "MONS_RAKSHASA"},
    };
    return aliases;
}
} // namespace

bool load_monster_looks(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    // {MONS_X, 'g', COLOUR, "name", ...; the letter may be escaped ('\\'').
    static const std::regex row(R"re(^\s*\{MONS_\w+,\s*'(\\.|[^'\\])',\s*([A-Z]+),\s*"([^"]*)")re");
    std::map<std::string, monster_look>& looks = looks_by_tile();
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, row))
        {
            const std::string letter = m[1];
            // The first row keeps a name; a colour that is no plain colour
            // leaves the picture its own.
            looks.emplace(tile_key(m[3]), monster_look{colour_index(m[2]), letter.back()});
        }
    return !looks.empty();
}

namespace
{
const monster_look* find_look(const std::string& tile_name)
{
    const std::map<std::string, monster_look>& looks = looks_by_tile();
    std::string key = tile_name;
    auto alias = tile_aliases().find(key);
    if (alias != tile_aliases().end())
        key = alias->second;
    auto it = looks.find(key);
    // Water and melee forms are the same creature.
    for (const char* suffix : {"_WATER", "_MELEE"})
        if (it == looks.end() && key.size() > std::string(suffix).size()
            && key.compare(key.size() - std::string(suffix).size(), std::string::npos, suffix) == 0)
            it = looks.find(key.substr(0, key.size() - std::string(suffix).size()));
    return it == looks.end() ? nullptr : &it->second;
}
} // namespace

bool monster_colour(const std::string& tile_name, rgba& colour)
{
    const monster_look* look = find_look(tile_name);
    if (!look || look->colour <= 0)
        return false;
    const appearance_rgb& c = plain_colour_rgb[look->colour];
    colour = make_rgba(c.r, c.g, c.b);
    return true;
}

bool monster_glyph(const std::string& tile_name, char& glyph)
{
    const monster_look* look = find_look(tile_name);
    if (!look)
        return false;
    glyph = look->glyph;
    return true;
}
