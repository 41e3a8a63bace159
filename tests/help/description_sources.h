// The keys of a shipped description source as its file writes them, in
// file order: the first non-empty line of each entry, comment lines skipped,
// as the database compiler reads them (before it lower-cases them).
#pragma once

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> description_source_keys(const std::string& source)
{
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/" + source);
    std::vector<std::string> keys;
    std::string line;
    bool want_key = false;
    while (std::getline(in, line))
    {
        if (line.rfind("%%%%", 0) == 0)
        {
            want_key = true;
            continue;
        }
        if (!want_key || line.empty() || line[0] == '#')
            continue;
        want_key = false;
        const size_t first = line.find_first_not_of(" \t");
        const size_t last = line.find_last_not_of(" \t\r");
        if (first != std::string::npos)
            keys.push_back(line.substr(first, last - first + 1));
    }
    return keys;
}
