// The list of every level map read in this run, the start-up steps that fill
// it and run the preludes, and the lookups by name. The random choice of a
// map for a place, a depth or a tag is in levelgen/map_choice.h.
#pragma once

#include <string>
#include <vector>

#include "levelgen/mapdef.h"
#include "world/level_id.h"

// Every map in reading order; an index identifies a map for the run.
extern std::vector<map_def> map_list;

// Appends a fixed-up copy; the parser calls it at the end of each map.
void add_parsed_map(const map_def& map);
// Prepares the parser state for the next file.
void reset_map_parser();

// Runs "ylua/loadmaps.lua", which loads every description file.
void read_map_files();
// Runs the files' global preludes, then every map's prelude.
void run_map_preludes();

int map_count();
const map_def* map_by_index(int index);
// Exact, case-sensitive name.
const map_def* find_map_by_name(const std::string& name);
// Names containing the text, in list order; an empty text matches all.
std::vector<std::string> find_map_matches(const std::string& text);

enum map_request_kind
{
    MAP_REQUEST_PLACE = 0,
    MAP_REQUEST_DEPTH = 1,
    MAP_REQUEST_TAG = 2,
};

struct map_request
{
    bool ignore_chance = false;
    int kind = MAP_REQUEST_TAG;
    level_id place;
    std::string tag;
    bool minivault = false;
    bool depth_check = false;
    bool layout_check = false;

    bool accepts(const map_def& map) const;
};
