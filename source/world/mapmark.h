// Level markers: objects attached to one cell that give it a meaning beyond
// its feature (which feature a stair cell stands for, how strongly a region
// is corrupted, a wizard's portal properties, or behaviour written in Lua),
// and `map_markers`, the level's owning set of them with its queries, moves
// and its block in the level file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "foundation/installed_interface.h"
#include "world/terrain.h"

class tag_writer;
class tag_reader;

enum map_marker_type
{
    MARKER_FEATURE = 0,
    MARKER_LUA = 1,
    MARKER_CORRUPTION = 2,
    MARKER_WIZ_PROPS = 3,
    NUM_MAP_MARKER_TYPES = 4,
    // Searches only: no marker has it.
    MARKER_ANY = 5
};

class map_marker
{
public:
    map_marker(map_marker_type type, const coord_def& pos);
    virtual ~map_marker();

    // A new marker of the same kind and data at the same position.
    virtual map_marker* clone() const = 0;
    virtual void activate(bool verbose = true);
    // The type, the position, then the kind's data.
    virtual void write(tag_writer& outf) const;
    // The position and the kind's data; the caller has read the type.
    virtual void read(tag_reader& inf);
    // One line for debugging dumps.
    virtual std::string describe() const = 0;
    virtual std::string feature_description() const;
    virtual std::string feature_description_long() const;
    virtual std::string property(const std::string& key) const;

    // Reads one marker's type and body; none for an unknown type.
    static map_marker* read_marker(tag_reader& inf);
    // The marker of a text specification of a level map, none when the text
    // is of no marker's form; a text of a marker's form that cannot be used
    // throws the reason as a std::string.
    static map_marker* parse_marker(const std::string& text, const std::string& context = "");

public:
    coord_def pos;
    const map_marker_type type;
};

// The feature this cell stands for.
class map_feature_marker : public map_marker
{
public:
    map_feature_marker(const coord_def& pos = coord_def(0, 0),
                       dungeon_feature_type feat = DNGN_UNSEEN);
    map_marker* clone() const override;
    void write(tag_writer& outf) const override;
    void read(tag_reader& inf) override;
    std::string describe() const override;

    static map_marker* read(tag_reader& inf, map_marker_type type);
    // "feat:KEY"; throws for an unknown key or "unseen".
    static map_marker* parse(const std::string& text, const std::string& context);

public:
    dungeon_feature_type feat;
};

// The corruption still to be worked on a region.
class map_corruption_marker : public map_marker
{
public:
    map_corruption_marker(const coord_def& pos = coord_def(0, 0), int strength = 0);
    map_marker* clone() const override;
    void write(tag_writer& outf) const override;
    void read(tag_reader& inf) override;
    std::string describe() const override;

    static map_marker* read(tag_reader& inf, map_marker_type type);

public:
    int strength;
    int duration;
};

// Free-form properties that the wizard gives a cell; no text form.
class map_wiz_props_marker : public map_marker
{
public:
    map_wiz_props_marker(const coord_def& pos = coord_def(0, 0));
    map_marker* clone() const override;
    void write(tag_writer& outf) const override;
    void read(tag_reader& inf) override;
    std::string describe() const override;
    std::string feature_description() const override;
    std::string property(const std::string& key) const override;
    // The previous value, empty when there was none.
    std::string set_property(const std::string& key, const std::string& value);

    static map_marker* read(tag_reader& inf, map_marker_type type);

public:
    std::map<std::string, std::string> properties;
};

// The Lua marker is the rules' (dungeon_rules/mapmark_lua.h: it runs the
// dungeon interpreter); the marker set's reader and the map reader's
// parser make one through this interface, and start-up installs the answer
// (see foundation/installed_interface.h).
class lua_marker_maker_interface
{
public:
    // A Lua marker with its position and data read from the level file.
    virtual map_marker* read_lua_marker(tag_reader& inf, map_marker_type type) = 0;
    // The marker of "lua:TEXT" or "lua_mapless:TEXT", none for any other
    // text; throws the reason as a std::string when no table results.
    virtual map_marker* parse_lua_marker(const std::string& text, const std::string& context) = 0;

protected:
    ~lua_marker_maker_interface() = default;
};

extern installed_interface<lua_marker_maker_interface> lua_marker_maker;

// The most markers a level holds: its file counts them in 16 bits, and a
// script of the level builder could otherwise make them without end.
constexpr int MAX_LEVEL_MARKERS = 32767;

class map_markers
{
public:
    map_markers();
    map_markers(const map_markers& other);
    map_markers& operator=(const map_markers& other);
    ~map_markers();

    void clear();

    // Takes ownership and files the marker under its position, after the
    // markers already there; false, with the marker deleted, when the level
    // already holds MAX_LEVEL_MARKERS.
    bool add_marker(map_marker* marker);
    // Takes the marker out of the set without deleting it.
    void unlink_marker(const map_marker* marker);
    void remove_marker(map_marker* marker);
    void remove_markers_at(const coord_def& pos, map_marker_type type = MARKER_ANY);
    void move_marker(map_marker* marker, const coord_def& to);
    // Every marker of from goes to to, in its order, after to's own.
    void move_markers_at(const coord_def& from, const coord_def& to);

    map_marker* find_marker(const coord_def& pos, map_marker_type type = MARKER_ANY) const;
    map_marker* find_marker_of_type(map_marker_type type) const;
    std::vector<map_marker*> get_markers_at(const coord_def& pos) const;
    std::vector<map_marker*> get_all_markers(map_marker_type type = MARKER_ANY) const;
    // Markers whose property is the value, or any non-empty one when the
    // value is empty.
    std::vector<map_marker*> get_markers_with_property(const std::string& key,
                                                       const std::string& value = "") const;
    // The first non-empty answer of the cell's markers; the type does not
    // filter.
    std::string marker_property_at(const coord_def& pos, map_marker_type type,
                                   const std::string& key) const;
    void activate_all_markers(bool verbose = true);

    size_t size() const { return markers.size(); }

    void write(tag_writer& outf) const;
    // Clears the set first. A damaged block marks the reader damaged and
    // keeps the markers read before the damage.
    void read(tag_reader& inf, int minor_version);

private:
    // Markers are ordered by x, then y, and at one cell by insertion.
    struct x_then_y
    {
        bool operator()(const coord_def& a, const coord_def& b) const
        {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        }
    };
    typedef std::multimap<coord_def, map_marker*, x_then_y> dgn_marker_map;

    void init_from(const map_markers& other);
    std::vector<map_marker*> in_order() const;

    dgn_marker_map markers;
};

// The marker block's cookie.
constexpr uint32_t MARKERS_COOKY = 0x17742C32;

// The marker parser of level maps, by the name the map reader calls.
map_marker* parse_map_marker(const std::string& text, const std::string& context = "");

// Queries on the current level's markers.
// The first cell, row by row, whose markers answer the property (with the
// value, unless it is empty); (-1, -1) when none does.
coord_def find_marker_position_by_prop(const std::string& key, const std::string& value = "");
// True when the markers at the player's cell answer the operation "veto".
bool marker_vetoes_operation(const char* op);
bool feature_marker_at(const coord_def& pos, dungeon_feature_type feat);
