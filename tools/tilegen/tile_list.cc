/*
 * Reads a tile list line by line, appending to the caller's list. The first word is a directive or
 * a tile name, and line order becomes tile order, so moving a line renumbers the tiles.
 */
#include "tile_list.h"

#include <cstdio>
#include <fstream>
#include <sstream>

bool read_tile_list(const std::string& path, tile_list& out)
{
    std::ifstream in(path);
    if (!in)
    {
        std::fprintf(stderr, "tilegen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    int line_no = 0;
    while (std::getline(in, line))
    {
        ++line_no;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "%reserved")
        {
            out.tiles.push_back(tile_entry{});
            continue;
        }
        if (word == "%part")
        {
            std::string part;
            words >> part;
            out.part_words.push_back(part);
            continue;
        }
        tile_entry t;
        t.name = word;
        // The latest %part line applies to the tiles after it; before the first one this gives 0 -
        // 1 = -1, no part.
        t.part = static_cast<int>(out.part_words.size()) - 1;
        std::string extra;
        while (words >> extra)
        {
            int w = 0, h = 0;
            // The size form is tried first, since "%d" alone would read 48x64 as 48. A plain 4
            // matches only one number here and becomes the variant count, which must be 2 to 16.
            if (std::sscanf(extra.c_str(), "%dx%d", &w, &h) == 2
                && extra.find('x') != std::string::npos)
            {
                t.width = w;
                t.height = h;
            }
            else if (std::sscanf(extra.c_str(), "%d", &t.variants) != 1 || t.variants < 2
                     || t.variants > 16)
            {
                std::fprintf(stderr, "tilegen: %s:%d: bad field '%s'\n", path.c_str(), line_no,
                             extra.c_str());
                return false;
            }
        }
        out.tiles.push_back(t);
    }
    return true;
}
