// Level maps ("vaults"): the record of one hand-written level map, its glyph
// lines and keyed glyphs, the record of a map placed on the level, and the
// lookups through which the level builder asks for maps by place, depth or
// tag.
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "levelgen/glyph_spec.h"
#include "levelgen/map_lines.h"
#include "levelgen/mons_spec.h"
#include "travel/travel.h"

enum map_orientation_type
{
    MAP_NONE = 0,
    MAP_NORTH,
    MAP_SOUTH,
    MAP_EAST,
    MAP_WEST,
    MAP_NORTHWEST,
    MAP_NORTHEAST,
    MAP_SOUTHWEST,
    MAP_SOUTHEAST,
    MAP_ENCOMPASS, // 9
    MAP_FLOAT      // 10
};

// One level map.
// Interim: the fields the level builder reads (name, tags, orientation,
// lines); depths, chances, Lua chunks and the rest are still to come.
struct map_def
{
    std::string name;
    std::string tags;
    int orient = -1;
    map_lines map;
    // Interim: the keyed glyphs as a list; the ordered table keyed by glyph
    // and its line parsers are still to come.
    std::vector<glyph_spec> glyph_specs;

    // The tag text holds the whole tag, between blanks.
    bool has_tag(const std::string& tag) const;
    bool is_minivault() const { return has_tag("minivault"); }
    int glyph_at(const coord_def& c) const { return map.glyph(c); }
    // The map's glyph at a cell of its own area is not a blank.
    bool in_map(const coord_def& c) const { return map.in_map(c); }
    const glyph_spec* find_glyph_spec(int glyph) const;
};

// A map placed on the level: where, how large, how turned, its resolved
// copy and its exits.
struct vault_placement
{
    coord_def pos = coord_def(-1, -1);
    coord_def size;
    int orient = 0;
    map_def map;
    std::vector<coord_def> exits;
    int level_number = 0;
    int num_runes = 0;
    int altar_count = 0;
    int rune_subst = -1;
};

// Interim: level-map files are not read yet, so there are no maps and every
// lookup finds none.
const map_def* random_map_for_place(const level_id& place);
const map_def* random_map_in_depth(const level_id& place, bool want_minivault);
const map_def* random_map_for_tag(const std::string& tag, bool check_depth);
const map_def* find_map_by_name(const std::string& name);
