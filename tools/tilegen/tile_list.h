// The tile lists of the three sheets as read from tools/tilegen/data/*.txt:
// names in number order with their variant counts, cell sizes and doll parts.
#pragma once

#include <string>
#include <vector>

struct tile_entry
{
    std::string name; // table name, upper case; empty for a reserved number
    int variants = 1;
    int width = 32, height = 32;
    int part = -1; // doll part index, -1 outside the doll parts
};

struct tile_list
{
    std::string atlas; // "dngn", "main" or "player"
    int first_number = 0;
    std::vector<tile_entry> tiles;
    std::vector<std::string> part_words; // in part order
};

// Reads a list; on a malformed line prints why and returns false.
bool read_tile_list(const std::string& path, tile_list& out);
