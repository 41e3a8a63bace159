// Level-map statement lines as a map file's keyword lines produce them: each
// input line is a statement name and its text, called through the dgn
// module on one map (a failure is a caught Lua error); the map is then
// checked for its size, resolved, copied, mirrored and turned.
#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "fuzz_support.h"
#include "levelgen/luadgn.h"
#include "levelgen/mapdef.h"
#include "scripting/lua_yorel.h"

// Calls dgn[name](map, text), and with a number too when the text is one.
static const char* const call_statement =
    "local map, name, text = ...\n"
    "local statement = dgn[name]\n"
    "if not statement then return end\n"
    "pcall(statement, map, text)\n"
    "local n = tonumber(text)\n"
    "if n then pcall(statement, map, n, text) pcall(statement, map, n, n) end\n"
    "pcall(statement, map, nil)\n";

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
            map_def map;
            {
                for (const std::string& line : split_string("\n", input))
                {
                    const std::string::size_type blank = line.find(' ');
                    const std::string name = line.substr(0, blank);
                    const std::string text =
                        blank == std::string::npos ? "" : line.substr(blank + 1);
                    if (dungeon_lua.lua_loadstring(call_statement, "fuzz_statement") != 0)
                        continue;
                    push_mapdef_userdata(ls, &map);
                    lua_pushlstring(ls, name.data(), name.size());
                    lua_pushlstring(ls, text.data(), text.size());
                    dungeon_lua.lua_call_function(nullptr, 3, 0);
                    lua_settop(ls, top);
                }
            }
            map.fixup();
            map.resolve();
            map_def copy = map;
            copy.hmirror();
            copy.vmirror();
            copy.rotate(true);
            copy.reinit();
        });
    lua_settop(ls, top);
    return 0;
}
