// Level maps ("vaults"): the record of one hand-written level map, its glyph
// lines and keyed glyphs, the record of a map placed on the level, and the
// lookups through which the level builder asks for maps by place, depth or
// tag.
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "levelgen/map_lines.h"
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

// One choice among a glyph's keyed features: a feature number, or a shop or
// trap kind, or another glyph to read as; -1 where the choice says nothing.
struct feature_spec
{
    int weight = 10;
    int feat = -1;
    int shop = -1;
    int trap = -1;
    int glyph = -1;
};

// The keyed specification of one glyph (KFEAT, KMONS, KITEM).
// Interim: the features alone, as a weighted list; the monster and item
// lists, fixed choices and the specification parser are still to come.
struct glyph_spec
{
    int key = 0;
    std::vector<feature_spec> feats;

    // A weighted choice among the entries: each replaces the choice so far
    // with chance weight / running sum. Without entries: the glyph '.',
    // with feature, shop and trap -1.
    feature_spec choose_feature() const;
};

// One monster of a map's monster list: a type (1000 random) with its base
// type, or a random monster chosen for another place, and its weight.
// Interim: the fields that monster choice reads; the parser of monster
// specifications and the rest of its fields are still to come.
struct mons_spec
{
    int mid = 1000;     // RANDOM_MONSTER
    int monbase = 250;  // MONS_PROGRAM_BUG: none
    level_id place;     // a valid place: a random monster for that place
    int genweight = 10;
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
