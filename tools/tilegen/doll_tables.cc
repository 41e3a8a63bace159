#include "doll_tables.h"

#include "items/appearance_words.h"

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace
{
// TILEP_<part>_<name> -> the first colour (1..15) that picks it.
std::map<std::string, int>& colours_by_tile()
{
    static std::map<std::string, int> colours;
    return colours;
}

// TILEP_<part>_<name> -> the dyed kind and the colour (0..15) that first
// pick it: the pieces of robes, cloaks, caps and wizard hats.
std::map<std::string, std::pair<std::string, int>>& dyes_by_tile()
{
    static std::map<std::string, std::pair<std::string, int>> dyes;
    return dyes;
}

// TILEP_<part>_<name> -> the first kind and look that pick it.
std::map<std::string, worn_kind>& kinds_by_tile()
{
    static std::map<std::string, worn_kind> kinds;
    return kinds;
}

int colour_number(const std::string& word)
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

// The picture of an armour kind: "ARM_SHIELD" for ARM_SHIELD; the headgear
// are the THELM_ pictures.
std::string kind_picture(const std::string& armour)
{
    if (armour == "ARM_CAP")
        return "THELM_CAP";
    if (armour == "ARM_WIZARD_HAT")
        return "THELM_WIZARD_HAT";
    if (armour == "ARM_HELMET")
        return "THELM_HELM";
    return armour;
}

std::string upper_case(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// The body of the table declared as "<type> <name>[...] = { ... };".
std::string table_body(const std::string& all, const std::string& name)
{
    const size_t at = all.find(" " + name + "[");
    if (at == std::string::npos)
        return "";
    const size_t open = all.find('{', at), close = all.find("};", at);
    return open == std::string::npos || close == std::string::npos || close < open
               ? ""
               : all.substr(open, close - open);
}

std::vector<std::string> words_of(const std::string& name)
{
    std::vector<std::string> out;
    std::istringstream in(name);
    for (std::string w; std::getline(in, w, '_');)
        if (!w.empty())
            out.push_back(w);
    return out;
}

bool shares_word(const std::string& kind, const std::string& piece)
{
    for (const std::string& k : words_of(kind))
        for (const std::string& p : words_of(piece))
            if (k == p && k != "ARM" && k != "MAIL")
                return true;
    return false;
}

// Where a piece stands for more than one kind (the banded piece for splint
// and banded mail), the kind whose name shares a word with the piece's wins.
void add_kind(const std::string& tile, const worn_kind& kind)
{
    std::map<std::string, worn_kind>& kinds = kinds_by_tile();
    const auto it = kinds.find(tile);
    if (it == kinds.end())
        kinds.emplace(tile, kind);
    else if (shares_word(kind.item_tile, tile) && !shares_word(it->second.item_tile, tile))
        it->second = kind;
}
} // namespace

bool load_doll_tables(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    static const std::regex tile(R"(TILEP_\w+)");
    const std::sregex_iterator end;

    // const int robe_doll_tiles[DOLL_COLOURS] = { TILEP_..., ... };
    static const std::regex table(R"(const int (\w+)_doll_tiles\[DOLL_COLOURS\] = \{([^}]*)\};)");
    std::map<std::string, int>& colours = colours_by_tile();
    for (std::sregex_iterator t(all.begin(), all.end(), table); t != end; ++t)
    {
        const std::string kind = kind_picture("ARM_" + upper_case((*t)[1]));
        const std::string body = (*t)[2];
        int colour = 0;
        for (std::sregex_iterator e(body.begin(), body.end(), tile); e != end; ++e, ++colour)
        {
            if (colour > 0 && colour < 16)
                colours.emplace(e->str(), colour);
            if (colour < 16)
                dyes_by_tile().emplace(e->str(), std::make_pair(kind, colour));
        }
    }

    // {ARM_RING_MAIL, TILEP_TORSO_RINGMAIL}: the piece of a kind.
    static const std::regex kind_row(R"(\{(ARM_\w+), (TILEP_\w+)\})");
    for (std::sregex_iterator r(all.begin(), all.end(), kind_row); r != end; ++r)
    {
        const std::string piece = (*r)[2];
        add_kind(piece, worn_kind{kind_picture((*r)[1]), 0, -1});
        // A barding's looks 1 to 3 are the three pieces after it.
        if (piece.find("_BARDING") != std::string::npos)
        {
            const char* looks[] = {"_METAL", "_MAGENTA", "_RED"};
            for (int look = 1; look <= 3; ++look)
                add_kind(piece + looks[look - 1], worn_kind{kind_picture((*r)[1]), look, -1});
        }
    }

    // Helmets: rows by description, columns by look.
    const std::string helmets = table_body(all, "helmet_doll_tiles");
    int cell = 0;
    for (std::sregex_iterator e(helmets.begin(), helmets.end(), tile); e != end; ++e, ++cell)
        add_kind(e->str(), worn_kind{"THELM_HELM", cell % 5, cell / 5});

    // Gloves and boots: {COLOUR, piece of that colour, piece of any other},
    // one row for plain ones and one for each group of looks.
    static const std::regex look_row(R"(\{(-?\w+), (\w+), (TILEP_\w+)\})");
    const struct
    {
        const char* table;
        const char* kind;
        int looks[3]; // the first look of each row
    } look_tables[] = {{"glove_doll_looks", "ARM_GLOVES", {0, 1, 1}},
                       {"boot_doll_looks", "ARM_BOOTS", {0, 1, 3}}};
    for (const auto& lt : look_tables)
    {
        const std::string body = table_body(all, lt.table);
        int row = 0;
        for (std::sregex_iterator r(body.begin(), body.end(), look_row); r != end && row < 3;
             ++r, ++row)
        {
            const int colour = colour_number((*r)[1]);
            if (colour > 0 && std::string((*r)[2]).compare(0, 6, "TILEP_") == 0)
            {
                colours.emplace((*r)[2], colour);
                add_kind((*r)[2], worn_kind{lt.kind, lt.looks[row], -1});
            }
            add_kind((*r)[3], worn_kind{lt.kind, lt.looks[row], -1});
        }
    }
    return !colours.empty() && !kinds_by_tile().empty();
}

bool doll_piece_colour(const std::string& part, const std::string& name, rgba& colour)
{
    const std::map<std::string, int>& colours = colours_by_tile();
    const auto it = colours.find("TILEP_" + part + "_" + name);
    if (it == colours.end())
        return false;
    const appearance_rgb& c = plain_colour_rgb[it->second];
    colour = make_rgba(c.r, c.g, c.b);
    return true;
}

bool doll_piece_dye(const std::string& part, const std::string& name, std::string& kind, rgba& dye)
{
    const auto& dyes = dyes_by_tile();
    const auto it = dyes.find("TILEP_" + part + "_" + name);
    if (it == dyes.end())
        return false;
    kind = it->second.first;
    const appearance_rgb& c = plain_colour_rgb[it->second.second];
    dye = make_rgba(c.r, c.g, c.b);
    return true;
}

bool doll_piece_kind(const std::string& part, const std::string& name, worn_kind& kind)
{
    const std::map<std::string, worn_kind>& kinds = kinds_by_tile();
    const auto it = kinds.find("TILEP_" + part + "_" + name);
    if (it == kinds.end())
        return false;
    kind = it->second;
    return true;
}
