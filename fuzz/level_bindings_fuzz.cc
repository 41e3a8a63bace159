// Level-script calls of the grid, marker and event bindings with arguments
// from the input: each line is a module, a function name and its arguments
// ("dgn grid 10 10 floor"), called in the dungeon interpreter over a small
// level (a failure is a caught Lua error). The argument words n, t, f and {}
// stand for nil, true, false and an empty table; m1 is a live Lua marker,
// m2 a feature marker, m3 a marker already removed, and e an event kept
// from an earlier call; numbers are numbers and any other word a text.
// After each line a turn event and a cell event reach the listeners.
#include <lua.hpp>
#include <string>
#include <vector>

#include "config/ylua.h"
#include "dungeon_rules/mapmark_lua.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "fuzz_support.h"
#include "levelgen/luadgn.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/mapmark.h"

// Builds the markers of the run: m1 listens to every event and keeps the
// last one in e.
static const char* const set_up = "local listener = { }\n"
                                  "function listener:activate(marker) fuzz_m1 = marker end\n"
                                  "function listener:event(marker, ev) fuzz_e = ev end\n"
                                  "dgn.register_lua_marker(10, 10, listener)\n"
                                  "dgn.register_feature_marker(11, 10, 'stone_arch')\n"
                                  "dgn.register_lua_marker(12, 10, { activate = function (self, "
                                  "marker) fuzz_m3 = marker end })\n";

static const char* const call_line = "local module, name = ...\n"
                                     "local t = _G[module]\n"
                                     "if type(t) ~= 'table' then return end\n"
                                     "local f = rawget(t, name)\n"
                                     "if type(f) ~= 'function' then return end\n"
                                     "local args = { select(3, ...) }\n"
                                     "local n = select('#', ...) - 2\n"
                                     "for i = 1, n do\n"
                                     "  local a = args[i]\n"
                                     "  if a == 'n' then args[i] = nil\n"
                                     "  elseif a == 't' then args[i] = true\n"
                                     "  elseif a == 'f' then args[i] = false\n"
                                     "  elseif a == '{}' then args[i] = { }\n"
                                     "  elseif a == 'm1' then args[i] = fuzz_m1\n"
                                     "  elseif a == 'm2' then args[i] = fuzz_m2\n"
                                     "  elseif a == 'm3' then args[i] = fuzz_m3\n"
                                     "  elseif a == 'e' then args[i] = fuzz_e\n"
                                     "  elseif tonumber(a) then args[i] = tonumber(a) end\n"
                                     "end\n"
                                     "pcall(f, unpack(args, 1, n))\n";

// The bindings a line may call; other names are skipped, so that a line
// never reaches the level builder or the file module.
static bool callable(const std::string& module, const std::string& name)
{
    static const char* const dgn_names[] = {"grid",
                                            "is_wall",
                                            "max_bounds",
                                            "colour_at",
                                            "terrain_changed",
                                            "feature_number",
                                            "feature_name",
                                            "dgn_event_type",
                                            "register_listener",
                                            "remove_listener",
                                            "remove_marker",
                                            "feature_desc",
                                            "feature_desc_at",
                                            "set_feature_desc_short",
                                            "set_feature_desc_long",
                                            "item_from_index",
                                            "mons_from_index",
                                            "mons_at",
                                            "items_at",
                                            "in_bounds",
                                            "is_passable",
                                            "register_feature_marker",
                                            "register_lua_marker",
                                            "max_monsters",
                                            "in_vault",
                                            "find_marker_prop"};
    if (module == "dgn")
    {
        for (const char* known : dgn_names)
            if (name == known)
                return true;
        return false;
    }
    return module == "mapmarker" || module == "dgnevent" || module == "you";
}

static void fill_level()
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            grd[x][y] = in_bounds(x, y) ? DNGN_FLOOR : DNGN_ROCK_WALL;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static const bool lua_ready = (init_dungeon_lua(), true);
    (void)lua_ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);
    fuzz::run_reader(
        [&]
        {
            reset_level();
            fill_level();
            if (dungeon_lua.lua_execstring(set_up, "fuzz_set_up") != 0)
                return;
            env.markers.activate_all_markers();
            if (map_marker* feature = env.markers.find_marker(coord_def(11, 10), MARKER_FEATURE))
            {
                push_marker_userdata(ls, feature);
                lua_setglobal(ls, "fuzz_m2");
            }
            if (map_marker* doomed = env.markers.find_marker(coord_def(12, 10), MARKER_LUA))
                env.markers.remove_marker(doomed);
            dungeon_event_dispatcher.dispatch_event(dgn_event(DET_TURN_ELAPSED));

            int lines = 0;
            for (const std::string& line : split_string("\n", input))
            {
                // A bounded number of calls per input.
                if (++lines > 200)
                    break;
                const std::vector<std::string> words = split_string(" ", line);
                if (words.size() < 2 || words.size() > 12 || !callable(words[0], words[1]))
                    continue;
                if (dungeon_lua.lua_loadstring(call_line, "fuzz_call") != 0)
                    continue;
                for (const std::string& word : words)
                    lua_pushlstring(ls, word.data(), word.size());
                dungeon_lua.lua_call_function(nullptr, static_cast<int>(words.size()), 0);
                lua_settop(ls, top);
                dungeon_event_dispatcher.dispatch_event(dgn_event(DET_TURN_ELAPSED));
                dungeon_event_dispatcher.dispatch_cell_event(
                    dgn_event(DET_PLAYER_MOVED, coord_def(10, 10)), coord_def(10, 10));
            }
        });
    lua_settop(ls, top);
    dungeon_lua.lua_execstring("fuzz_m1 = nil fuzz_m2 = nil fuzz_m3 = nil fuzz_e = nil", "fuzz");
    dungeon_event_dispatcher.clear();
    env.markers.clear();
    return 0;
}
