// The item name cache: the database name of every kind the game can create,
// in lower case, mapped back to its class and sub type, and per display
// glyph the list of those names. Searches that start from typed text (the
// stash search, the description look-up) read it; item_rules/itemname_cache_fill.h
// fills it.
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
