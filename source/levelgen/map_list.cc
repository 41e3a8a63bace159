/*
 * Fills the list of maps at start-up, runs their preludes and looks maps up by name. The loading
 * script must run before the preludes, which walk the chunks and maps it has gathered. A loading
 * failure ends the program, while a failing prelude is only reported and the rest still run.
 */
#include "levelgen/map_list.h"

#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/version.h"
#include "levelgen/map_files.h"
#include "levelgen/map_parser.h"

REVISION("$Rev: 1 $");

std::vector<map_def> map_list;

void add_parsed_map(const map_def& map)
{
    // The fix-up works on a copy, so the caller's map stays as it was parsed.
    map_def copy = map;
    copy.fixup();
    copy.keep_parsed_tags();
    map_list.push_back(copy);
}

void reset_map_parser()
{
    parsed_map.init();
    clear_default_depths();
    global_prelude_chunk.clear();
    global_prelude_pending = true;
    yylineno = 1;
}

void read_map_files()
{
    if (dungeon_lua.lua_execfile("ylua/loadmaps.lua") != 0)
        end_program(EXIT_DATA_ERROR, false, "Lua error: %s", dungeon_lua.error.c_str());
    // Failing or absent, the flush changes nothing that matters.
    dungeon_lua.lua_call_function("dgn_flush_map_environments", 0, 0);
    map_source_registry.clear();
}

void run_map_preludes()
{
    for (map_lua_chunk& chunk : global_preludes)
    {
        if (chunk.empty())
            continue;
        // Must stay alive across the run below, since the scope ends with this pass of the loop.
        const save_folder_lua_scope from_save_folder(chunk.from_save_folder());
        if (chunk.run(dungeon_lua) != 0)
            mpr_literal("Lua error: " + chunk.error_text(), MSGCH_ERROR);
    }
    for (map_def& map : map_list)
    {
        if (map.prelude.empty())
            continue;
        const std::string error = map.run_lua(true);
        if (!error.empty())
            mpr_literal("Lua error (map " + map.name + "): " + error, MSGCH_ERROR);
    }
}

int map_count() { return static_cast<int>(map_list.size()); }

// The index is not checked: it must lie from 0 to map_count() - 1. The pointer holds only until
// the list grows.
const map_def* map_by_index(int index) { return &map_list[index]; }

const map_def* find_map_by_name(const std::string& name)
{
    // With duplicate names, the map read first wins.
    for (const map_def& map : map_list)
        if (map.name == name)
            return &map;
    return nullptr;
}

std::vector<std::string> find_map_matches(const std::string& text)
{
    std::vector<std::string> names;
    for (const map_def& map : map_list)
        if (map.name.find(text) != std::string::npos)
            names.push_back(map.name);
    return names;
}
