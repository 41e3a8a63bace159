// The item name cache: the database name of every kind the game can create,
// in lower case, mapped back to its class and sub type, and per display
// glyph the list of those names. Searches that start from typed text (the
// stash search, the description look-up) read it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "items/item_record.h"

typedef std::map<std::string, std::pair<item_class_type, uint8_t>> item_names_map;
typedef std::map<unsigned, std::vector<std::string>> item_names_by_glyph_map;

extern item_names_map item_names_cache;
extern item_names_by_glyph_map item_names_by_glyph_cache;

// Empties both maps and rebuilds them by making one item of every kind,
// naming it and destroying it again. A name holding "buggy" is left out and
// reported among the start-up errors. Done at start-up, before any level
// exists, and again once the display glyphs follow the options.
void init_item_name_cache();
