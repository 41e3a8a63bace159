// Level markers written in Lua, their place on the dungeon interpreter's
// stack and the registry of their kinds, and their maker as the level's
// marker set asks for it (world/mapmark.h).
#pragma once

#include <memory>
#include <string>

#include "world/dgnevent.h"
#include "world/mapmark.h"

class lua_datum;
struct lua_State;

// Behaviour written in Lua: a table of the dungeon interpreter whose methods
// the game calls by name through the support scripts. Also a dungeon event
// listener, which the Lua side registers and removes.
class map_lua_marker : public map_marker, public dgn_event_listener
{
public:
    map_lua_marker();
    // Builds the table from "return " followed by the text; map-bound
    // markers run it in the environment of the map being placed.
    map_lua_marker(const std::string& text, const std::string& context, bool mapdef_marker = true);
    // From a Lua value: a function is run as a map chunk, anything else is
    // taken as the table.
    explicit map_lua_marker(const lua_datum& function);
    ~map_lua_marker() override;

    map_marker* clone() const override;
    void activate(bool verbose) override;
    void write(tag_writer& outf) const override;
    void read(tag_reader& inf) override;
    std::string describe() const override;
    std::string feature_description() const override;
    std::string feature_description_long() const override;
    std::string property(const std::string& key) const override;
    bool notify_dgn_event(const dgn_event& e) override;

    // A printable form of the table, for debugging dumps.
    std::string table_to_string() const;
    bool initialised() const { return _initialised; }

    static map_marker* read(tag_reader& inf, map_marker_type type);
    // "lua:TEXT" or "lua_mapless:TEXT"; throws when no table results.
    static map_marker* parse(const std::string& text, const std::string& context);

private:
    bool push_table() const;
    void take_table();
    // Pushes the table, the method name and the marker; true when the table
    // exists. The caller pushes any further arguments and calls.
    bool prepare_call(const char* method) const;
    bool call_method(int extra_args) const;
    std::string call_str_method(const char* method) const;

    bool _initialised;
    std::unique_ptr<lua_datum> table;
};

// Pushes a marker onto the dungeon interpreter's stack as a "dgn.mapmark"
// userdata, the form in which level scripts handle markers.
void push_marker_userdata(lua_State* ls, map_marker* marker);

// Closes the registry of Lua marker kinds once the support scripts have
// registered theirs: a kind registered later (by a map script) would be
// unknown when a save holding such a marker is loaded, so later calls of
// "dlua_register_marker_kind" are refused with a diagnostic message.
void seal_lua_marker_kinds(lua_State* ls);

// The Lua marker maker as world/mapmark.h asks for it: map_lua_marker::read
// and map_lua_marker::parse; start-up installs it.
class dungeon_lua_marker_maker : public lua_marker_maker_interface
{
public:
    map_marker* read_lua_marker(tag_reader& inf, map_marker_type type) override;
    map_marker* parse_lua_marker(const std::string& text, const std::string& context) override;
};
