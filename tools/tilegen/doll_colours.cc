/*
 * Scans source text with regular expressions for colour-indexed tables and remembers which colour
 * picks each doll piece. load_doll_colours fills a static map that doll_piece_colour only reads,
 * so lookups fail until a load has succeeded.
 */
#include "doll_colours.h"

#include "items/appearance_words.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace
{
// TILEP_<part>_<name> -> the first colour (1..15) that picks it.
std::map<std::string, int>& colours_by_tile()
{
    static std::map<std::string, int> colours;
    return colours;
}
} // namespace

bool load_doll_colours(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // const int robe_doll_tiles[DOLL_COLOURS] = { TILEP_..., ... };
    static const std::regex table(R"(const int \w+\[DOLL_COLOURS\] = \{([^}]*)\};)");
    static const std::regex tile(R"(TILEP_\w+)");
    std::map<std::string, int>& colours = colours_by_tile();
    for (std::sregex_iterator t(all.begin(), all.end(), table), end; t != end; ++t)
    {
        const std::string body = (*t)[1];
        int colour = 0;
        // Position in the table is the colour number, and emplace keeps the first one found. A
        // piece at positions 0, 2 and 5 maps to 2, since position 0 is skipped.
        for (std::sregex_iterator e(body.begin(), body.end(), tile); e != end; ++e, ++colour)
            if (colour > 0 && colour < 16)
                colours.emplace(e->str(), colour);
    }
    return !colours.empty();
}

bool doll_piece_colour(const std::string& part, const std::string& name, rgba& colour)
{
    const std::map<std::string, int>& colours = colours_by_tile();
    const auto it = colours.find("TILEP_" + part + "_" + name);
    // On failure the caller's colour is left untouched.
    if (it == colours.end())
        return false;
    const appearance_rgb& c = plain_colour_rgb[it->second];
    colour = make_rgba(c.r, c.g, c.b);
    return true;
}
