// The user-script interpreter.
#include "config/ylua.h"

#include <cstdarg>
#include <cstring>

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

YLua ylua;

YLua::~YLua()
{
    shutdown();
}

void YLua::shutdown()
{
    if (L)
        lua_close(L);
    L = nullptr;
}

static void open_library(lua_State* ls, lua_CFunction opener, const char* name)
{
    lua_pushcfunction(ls, opener);
    lua_pushstring(ls, name);
    lua_call(ls, 1, 0);
}

lua_State* YLua::state()
{
    if (L)
        return L;
    L = luaL_newstate();
    open_library(L, luaopen_base, "");
    open_library(L, luaopen_string, LUA_STRLIBNAME);
    open_library(L, luaopen_table, LUA_TABLIBNAME);
    open_library(L, luaopen_math, LUA_MATHLIBNAME);

    // No way to make or load compiled chunks from a script.
    static const char* const removed[] = {"load", "loadfile", "loadstring", "dofile", "require"};
    for (const char* name : removed)
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, "string");
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    return L;
}

bool YLua::execstring(const char* text, const char* chunk_name)
{
    lua_State* ls = state();
    if (text[0] == '\033')
    {
        error = "Refusing to load a compiled chunk.";
        return false;
    }
    if (luaL_loadbuffer(ls, text, strlen(text), chunk_name) != 0 || lua_pcall(ls, 0, 0, 0) != 0)
    {
        const char* msg = lua_tostring(ls, -1);
        error = msg ? msg : "unknown error";
        lua_pop(ls, 1);
        return false;
    }
    return true;
}

bool lua_call_boolean(YLua& lua, bool default_result, const char* fn, const char* signature, ...)
{
    lua_State* ls = lua.state();
    lua_getglobal(ls, fn);
    if (!lua_isfunction(ls, -1))
    {
        lua_pop(ls, 1);
        return default_result;
    }

    va_list args;
    va_start(args, signature);
    int nargs = 0;
    for (const char* p = signature; *p; ++p, ++nargs)
    {
        // Only string arguments are needed so far.
        const char* text = va_arg(args, const char*);
        lua_pushstring(ls, text ? text : "");
    }
    va_end(args);

    if (lua_pcall(ls, nargs, 1, 0) != 0)
    {
        const char* msg = lua_tostring(ls, -1);
        lua.error = msg ? msg : "unknown error";
        lua_pop(ls, 1);
        return default_result;
    }
    const bool result = lua_toboolean(ls, -1);
    lua_pop(ls, 1);
    return result;
}
