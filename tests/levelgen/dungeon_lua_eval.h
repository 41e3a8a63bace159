// Runs a chunk in the dungeon interpreter, for tests of its bindings.
#pragma once

#include <lua.hpp>
#include <string>

#include "config/ylua.h"

// Runs a chunk that returns one value and pops it: its text (the name of
// its type when it is neither a string nor a number), or "error: " and the
// interpreter's message.
inline std::string dungeon_lua_eval(const std::string& code)
{
    if (dungeon_lua.lua_execstring(code.c_str(), "test", 1) != 0)
        return "error: " + dungeon_lua.error;
    lua_State* ls = dungeon_lua.lua_state();
    const char* text = lua_tostring(ls, -1);
    std::string result = text ? text : lua_typename(ls, lua_type(ls, -1));
    lua_pop(ls, 1);
    return result;
}
