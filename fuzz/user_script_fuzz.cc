// A user script run in the user-script interpreter, as init-file Lua and
// the ".lua" side file run. An error is a correct outcome; a crash, a
// sanitizer report, a run past the watchdog or memory past the cap is not.
// The globals a script adds, and a metatable it sets on them, are removed
// afterwards, so inputs do not leak into each other.
#include <cstdlib>
#include <lua.hpp>
#include <set>

#include "config/ylua.h"
#include "fuzz_support.h"

namespace
{
std::set<std::string> original_globals;

std::set<std::string> global_names(lua_State* ls)
{
    std::set<std::string> names;
    lua_pushnil(ls);
    while (lua_next(ls, LUA_GLOBALSINDEX))
    {
        if (lua_type(ls, -2) == LUA_TSTRING)
            names.insert(lua_tostring(ls, -2));
        lua_pop(ls, 1);
    }
    return names;
}

void remove_new_globals(lua_State* ls)
{
    std::vector<std::string> added;
    lua_pushnil(ls);
    while (lua_next(ls, LUA_GLOBALSINDEX))
    {
        if (lua_type(ls, -2) != LUA_TSTRING || !original_globals.count(lua_tostring(ls, -2)))
            added.push_back(lua_type(ls, -2) == LUA_TSTRING ? lua_tostring(ls, -2) : "");
        lua_pop(ls, 1);
    }
    for (const std::string& name : added)
    {
        if (name.empty())
            continue;
        lua_pushnil(ls);
        lua_setfield(ls, LUA_GLOBALSINDEX, name.c_str());
    }
    // A metatable set on the globals would change every later script.
    lua_pushnil(ls);
    lua_setmetatable(ls, LUA_GLOBALSINDEX);
    lua_settop(ls, 0);
    lua_gc(ls, LUA_GCCOLLECT, 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    lua_State* ls = ylua.lua_state();
    if (original_globals.empty())
        original_globals = global_names(ls);

    const std::string text = fuzz::as_string(data, size);
    fuzz::run_reader(
        [&]
        {
            ylua.lua_execstring(text.c_str(), "fuzz");
            if (ylua.memory_in_use > LUA_MEMORY_CAP + 65536)
                std::abort();
        });
    remove_new_globals(ls);
    return 0;
}
