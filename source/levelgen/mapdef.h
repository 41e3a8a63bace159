// Level maps ("vaults"): the record of one hand-written level map with its
// glyph grid, keyed glyphs, monster and item slots and Lua chunks; the scope
// that makes a map the dungeon interpreter's current map; the record of a
// map placed on the level; and the lookups through which the level builder
// asks for maps by place, depth or tag.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/lua_chunk.h"
#include "foundation/coord.h"
#include "levelgen/depth_range.h"
#include "levelgen/dgn_flood.h"
#include "levelgen/glyph_spec.h"
#include "levelgen/item_spec.h"
#include "levelgen/map_flags.h"
#include "levelgen/map_lines.h"
#include "levelgen/mons_spec.h"
#include "world/level_id.h"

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

// The size limits of a freshly read map.
constexpr int MAP_MAX_WIDTH = 80;
constexpr int MAP_MAX_HEIGHT = 70;
constexpr int FLOAT_MAX_WIDTH = 76;
constexpr int FLOAT_MAX_HEIGHT = 66;
constexpr int CORNER_MAX_WIDTH = 53;
constexpr int CORNER_MAX_HEIGHT = 46;

// One level map. Every member is owned by value except `copied_from`.
class map_def
{
public:
    map_def();
    map_def(const map_def& other) = default;
    map_def& operator=(const map_def& other) = default;

    std::string name;
    // Every tag stands as blank + tag + blank.
    std::string tags;
    // The tags as the map files gave them, which reinit restores before
    // the map's chunk runs (and adds its tags) again; unset on a map made
    // by hand.
    std::string parsed_tags;
    bool has_parsed_tags = false;
    // Takes the present tags as the parsed ones.
    void keep_parsed_tags()
    {
        parsed_tags = tags;
        has_parsed_tags = true;
    }
    level_id place;
    std::vector<depth_range> depths;
    int orient = -1;
    int chance_priority = 0;
    int chance = 0;
    int weight = 10;
    int weight_depth_mult = 0;
    int weight_depth_div = 1;
    std::vector<std::string> welcome_messages;
    map_lines map;
    mons_list mons;
    item_list items;
    std::vector<mons_spec> random_mons;
    map_flags level_flags;
    map_flags branch_flags;
    std::map<int, glyph_spec> glyph_specs;
    map_lua_chunk prelude;
    map_lua_chunk main;
    map_lua_chunk validate;
    // Kept, copied and cached; nothing runs it.
    map_lua_chunk veto;
    std::string source_file;
    int source_line = 0;
    // On a copy made for placement, the record it was copied from.
    const map_def* copied_from = nullptr;
    unsigned char rock_colour = 0;
    unsigned char floor_colour = 0;
    unsigned int rock_tile = 0;
    unsigned int floor_tile = 0;
    bool index_only = false;
    // The chunks were read from the map cache (a file of the save folder,
    // outside input), not parsed from the map file in this run.
    bool body_from_cache = false;
    // Set when a check chunk (validate) raised an error, the watchdog's kill
    // and the memory cap's refusal among them, rather than answering.
    bool check_chunk_failed = false;
    int32_t cache_offset = 0;
    std::string file;

    // Back to a blank record; the chunks keep their contexts.
    void init();
    // Clears what a run of the main chunk fills.
    void reinit();

    // The tag tests are false on empty tags or an empty argument.
    bool has_tag(const std::string& tag) const;
    bool has_tag_prefix(const std::string& prefix) const;
    bool has_tag_suffix(const std::string& suffix) const;
    bool is_minivault() const { return has_tag("minivault"); }

    // Pads the rows; a map without orientation becomes a floating minivault.
    void fixup();
    bool has_depth() const { return !depths.empty(); }
    void add_depths(const std::vector<depth_range>& ranges);
    // True when an allowing range matches the level and no denying one does.
    bool is_usable_in(const level_id& level) const;

    // Runs the prelude and (when asked) the main chunk with this map
    // current; returns an error text, empty on success.
    std::string run_lua(bool run_main);
    // Runs a chunk that answers a boolean; on an error either ends the
    // program (fatal) or prints it, and answers the default.
    bool run_check_chunk(map_lua_chunk& chunk, bool default_result, bool fatal);
    bool test_validate(bool fatal);
    // Turns the first chunk position the text names into file and line.
    std::string rewrite_chunk_errors(const std::string& error) const;
    // The checks of a freshly read map: its Lua, its size for its
    // orientation and its transformers. An error text, empty when it passes.
    std::string check_parsed_map();
    // Applies the transformers with this map current.
    std::string resolve();

    // The glyph grid.
    void normalise() { map.normalise(' '); }
    void hmirror();
    void vmirror();
    void rotate(bool clockwise);
    int glyph_at(const coord_def& c) const { return map.glyph(c); }
    // The map's glyph at a cell of its own area is not a blank.
    bool in_map(const coord_def& c) const { return map.in_map(c); }
    coord_def find_first_glyph(int glyph) const { return map.find_first_glyph(glyph); }
    std::vector<coord_def> find_glyph(int glyph) const { return map.find_glyph(glyph); }
    std::vector<std::string> get_shuffle_strings() const { return map.get_shuffle_strings(); }

    // The keyed glyphs: «glyph = text» or «glyph : text» (fixed).
    std::string add_key_feat(const std::string& line);
    std::string add_key_mons(const std::string& line);
    std::string add_key_item(const std::string& line);
    std::string add_key_mask(const std::string& line);
    std::string add_key_field(const std::string& line,
                              std::string (glyph_spec::*handler)(const std::string&, bool));
    glyph_spec* find_glyph_spec(int glyph);
    const glyph_spec* find_glyph_spec(int glyph) const;

    // The tags split at blanks, empty pieces dropped.
    std::vector<std::string> tag_list() const;

    // The map cache (map_files.cc): the four chunks take the path as their
    // file, `file` its base name.
    void set_file(const std::string& path);
    void write_index(tag_writer& th) const;
    void read_index(tag_reader& th);
    void write_depth_ranges(tag_writer& th) const;
    void read_depth_ranges(tag_reader& th);
    // Records the writer's position as `cache_offset` first.
    void write_cached_body(tag_writer& th);
    // False when the body is not this map's or is damaged.
    bool read_cached_body(tag_reader& th);
    // Reads the chunks of an index-only map from the cache, once; a cache
    // that cannot give them is rebuilt from the map file.
    void load_body();
    bool rebuild_body_from_source();

    // Where a floating map goes when no cell is asked for: on the anchor
    // points a script set, docked against a solid side, or at random away
    // from the edges; (-1, -1) when a rule finds no place.
    coord_def float_position();
    coord_def anchored_position() const;
    coord_def docked_position();
    coord_def random_float_position() const;
    // The cells holding '@', row by row from the top, each row from the left.
    std::vector<coord_def> anchor_glyph_points() const;
    coord_def side_position(int side) const;
    bool large_enough_for_side(int side) const;

    // The views of the glyph grid that the connectivity flood runs over: the
    // feature a glyph stands for (281 for a blank), and the grid's bounds.
    struct map_feature_finder
    {
        explicit map_feature_finder(const map_def& m) : map(m) {}
        int operator()(const coord_def& c) const;
        const map_def& map;
    };
    struct map_bounds_check
    {
        explicit map_bounds_check(const map_def& m) : map(m) {}
        bool operator()(const coord_def& c) const;
        const map_def& map;
    };
};

// The connectivity flood refuses a glyph grid larger than the level.
inline bool flood_grid_too_large(const map_def::map_feature_finder& finder)
{
    return finder.map.map.width() > MAP_MAX_WIDTH || finder.map.map.height() > MAP_MAX_HEIGHT;
}
typedef flood_find<map_def::map_feature_finder, map_def::map_bounds_check> map_flood;

// Makes a map the dungeon interpreter's current map for its lifetime.
class current_map_scope
{
public:
    explicit current_map_scope(const map_def& map);
    ~current_map_scope();
    current_map_scope(const current_map_scope&) = delete;
    current_map_scope& operator=(const current_map_scope&) = delete;
};

// Lua that the save folder supplied (the map cache's chunks) runs inside
// this scope when `active`; the bindings no such Lua may call ask
// save_folder_lua_running.
class save_folder_lua_scope
{
public:
    explicit save_folder_lua_scope(bool active);
    ~save_folder_lua_scope();
    save_folder_lua_scope(const save_folder_lua_scope&) = delete;
    save_folder_lua_scope& operator=(const save_folder_lua_scope&) = delete;

private:
    const bool active;
};

// Whether Lua of the save folder runs now in the level builder's
// interpreter: inside such a scope, or with a function of such a chunk on
// the stack of the running thread or of the interpreter's main thread (a
// function it left behind, called later).
bool save_folder_lua_running(lua_State* ls);

// The default depth of the map file being read, given to every map of the
// file that names no depth of its own.
extern std::vector<depth_range> default_depths;
void clear_default_depths();
// Appends the comma-separated ranges; returns the parser's error text at the
// first bad piece (the ranges before it stay), else an empty text.
std::string add_default_depths(const std::string& text);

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
