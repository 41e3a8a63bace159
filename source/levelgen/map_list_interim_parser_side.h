// Interim: the map list, the map file loader's state and the per-file parser
// reset belong to the map file loader and the map list, which are still to
// come; these stand-ins carry only what the parser and its tests use.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "levelgen/mapdef.h"

// Interim: the maps read, in reading order.
extern std::vector<map_def> map_list;
// Interim: every map name read in this reading, with the file and line of
// its "NAME:" line.
extern std::map<std::string, std::pair<std::string, int>> map_source_registry;
// Interim: the full path of the map file being read.
extern std::string current_des_file;

// Interim: appends a normalised copy of the map to `map_list`.
void add_parsed_map(const map_def& map);
// Interim: prepares the parser state for the next file.
void reset_map_parser();
// Interim: stands for the map's own set_file: the four chunks take the path
// as their file, `file` becomes its base name.
void set_parsed_map_file(map_def& map, const std::string& path);
