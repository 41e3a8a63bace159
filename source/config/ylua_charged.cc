// Charging the work done in C for a script to its interpreter's watchdog: the wrapper that every
// binding of the game's modules is registered through, and the library functions replaced by
// charged ones.
#include "config/ylua_charged.h"

#include <climits>
#include <cstddef>
#include <lua.hpp>

#include "config/ylua.h"
#include "foundation/version.h"

REVISION("$Rev: 10455 $");

void charge_lua_bytes(lua_State* ls, size_t bytes)
{
    if (bytes > 0)
        get_lua_owner(ls).charge_watchdog_bytes(ls, bytes);
}

void charge_lua_instructions(lua_State* ls, long instructions)
{
    if (instructions > 0)
        get_lua_owner(ls).charge_watchdog(ls, instructions);
}

// The bytes of the strings at stack positions first..last.
static size_t string_bytes(lua_State* ls, int first, int last)
{
    size_t bytes = 0;
    for (int i = first; i <= last; ++i)
        if (lua_type(ls, i) == LUA_TSTRING)
            bytes += lua_objlen(ls, i);
    return bytes;
}

static lua_CFunction wrapped_function(lua_State* ls)
{
    return reinterpret_cast<lua_CFunction>(lua_touserdata(ls, lua_upvalueindex(1)));
}

// Calls the function of upvalue 1 in this frame: it sees the arguments as its
// own. Its string arguments are charged before it runs, so a huge text is
// stopped before any work; its string results once it has returned (no C++
// object of its is then alive for a kill to skip).
static int charged_call(lua_State* ls)
{
    const lua_CFunction function = wrapped_function(ls);
    charge_lua_bytes(ls, string_bytes(ls, 1, lua_gettop(ls)));
    const int results = function(ls);
    const int top = lua_gettop(ls);
    charge_lua_bytes(ls, string_bytes(ls, top - results + 1, top));
    return results;
}

void push_charged_function(lua_State* ls, lua_CFunction function)
{
    lua_pushlightuserdata(ls, reinterpret_cast<void*>(function));
    lua_pushcclosure(ls, charged_call, 1);
}

void register_charged_functions(lua_State* ls, const char* name, const luaL_Reg* functions)
{
    if (name)
    {
        static const luaL_Reg none[] = {{nullptr, nullptr}};
        luaL_register(ls, name, none);
    }
    for (const luaL_Reg* entry = functions; entry->name; ++entry)
    {
        push_charged_function(ls, entry->func);
        lua_setfield(ls, -2, entry->name);
    }
}

// ---------------------------------------------------------------------------
// The library

// table.insert with a position, table.remove with one and table.maxn move or
// visit up to every element of the array in argument 1: each element counts
// as an instruction. At the array's end, insert and remove move nothing.
static int charged_by_length(lua_State* ls, int shifting_arguments)
{
    if (lua_type(ls, 1) == LUA_TTABLE && lua_gettop(ls) >= shifting_arguments)
        charge_lua_instructions(ls, static_cast<long>(lua_objlen(ls, 1)));
    return charged_call(ls);
}

static int charged_insert(lua_State* ls) { return charged_by_length(ls, 3); }
static int charged_remove(lua_State* ls) { return charged_by_length(ls, 2); }
static int charged_maxn(lua_State* ls) { return charged_by_length(ls, 1); }

// unpack(t, i, j) pushes j - i + 1 values.
static int charged_unpack(lua_State* ls)
{
    if (lua_type(ls, 1) == LUA_TTABLE)
    {
        const lua_Number first = luaL_optnumber(ls, 2, 1);
        const lua_Number last = lua_isnoneornil(ls, 3) ? static_cast<lua_Number>(lua_objlen(ls, 1))
                                                       : luaL_checknumber(ls, 3);
        if (last >= first && last - first < 1e9)
            charge_lua_instructions(ls, static_cast<long>(last - first) + 1);
    }
    return wrapped_function(ls)(ls);
}

// table.concat(t, sep, i, j) visits the elements i..j, empty or not: each
// counts as an instruction, on top of the bytes it takes and gives.
static int charged_concat(lua_State* ls)
{
    if (lua_type(ls, 1) == LUA_TTABLE)
    {
        const lua_Number first = luaL_optnumber(ls, 3, 1);
        const lua_Number last = lua_isnoneornil(ls, 4) ? static_cast<lua_Number>(lua_objlen(ls, 1))
                                                       : luaL_checknumber(ls, 4);
        if (last >= first)
            charge_lua_instructions(ls, last - first < 1e15 ? static_cast<long>(last - first) + 1
                                                            : LONG_MAX);
    }
    return charged_call(ls);
}

// table.foreachi(t, f) and table.foreach(t, f): f is called for every
// element, each call charged as it is made (a C function called from C runs
// no instruction the count could see). The first result that is not nil
// ends the walk and is returned, as in the library.
static int charged_foreachi(lua_State* ls)
{
    luaL_checktype(ls, 1, LUA_TTABLE);
    luaL_checktype(ls, 2, LUA_TFUNCTION);
    const int count = static_cast<int>(lua_objlen(ls, 1));
    for (int i = 1; i <= count; ++i)
    {
        charge_lua_instructions(ls, 1);
        lua_pushvalue(ls, 2);
        lua_pushinteger(ls, i);
        lua_rawgeti(ls, 1, i);
        lua_call(ls, 2, 1);
        if (!lua_isnil(ls, -1))
            return 1;
        lua_pop(ls, 1);
    }
    return 0;
}

static int charged_foreach(lua_State* ls)
{
    luaL_checktype(ls, 1, LUA_TTABLE);
    luaL_checktype(ls, 2, LUA_TFUNCTION);
    lua_pushnil(ls);
    while (lua_next(ls, 1))
    {
        charge_lua_instructions(ls, 1);
        lua_pushvalue(ls, 2);
        lua_pushvalue(ls, -3);
        lua_pushvalue(ls, -3);
        lua_call(ls, 2, 1);
        if (!lua_isnil(ls, -1))
            return 1;
        lua_pop(ls, 2);
    }
    return 0;
}

namespace
{
struct sort_args
{
    lua_State* ls;
    bool has_comparison;
};
} // namespace

// True when the value at stack position a sorts before the one at b.
static bool sorts_before(const sort_args& sort, int a, int b)
{
    lua_State* ls = sort.ls;
    charge_lua_instructions(ls, 1);
    if (!sort.has_comparison)
        return lua_lessthan(ls, a, b) != 0;
    lua_pushvalue(ls, 2);
    lua_pushvalue(ls, a);
    lua_pushvalue(ls, b);
    lua_call(ls, 2, 1);
    const bool before = lua_toboolean(ls, -1) != 0;
    lua_pop(ls, 1);
    return before;
}

static void swap_elements(lua_State* ls, int i, int j)
{
    lua_rawgeti(ls, 1, i);
    lua_rawgeti(ls, 1, j);
    lua_rawseti(ls, 1, i);
    lua_rawseti(ls, 1, j);
}

// Moves the element at `root` down the heap of elements 1..end (the largest
// on top) until neither child sorts after it.
static void sift_down(const sort_args& sort, long root, long end)
{
    lua_State* ls = sort.ls;
    while (2 * root <= end)
    {
        long child = 2 * root;
        lua_rawgeti(ls, 1, static_cast<int>(child));
        if (child + 1 <= end)
        {
            lua_rawgeti(ls, 1, static_cast<int>(child + 1));
            if (sorts_before(sort, lua_gettop(ls) - 1, lua_gettop(ls)))
            {
                ++child;
                lua_replace(ls, -2);
            }
            else
                lua_pop(ls, 1);
        }
        lua_rawgeti(ls, 1, static_cast<int>(root));
        const bool move = sorts_before(sort, lua_gettop(ls), lua_gettop(ls) - 1);
        lua_pop(ls, 2);
        if (!move)
            return;
        swap_elements(ls, static_cast<int>(root), static_cast<int>(child));
        root = child;
    }
}

// table.sort(t [, comparison]): elements 1..#t in place, as the library's
// sort reads and writes them (raw), in at most about 2 n log n comparisons.
static int charged_sort(lua_State* ls)
{
    luaL_checktype(ls, 1, LUA_TTABLE);
    const long count = static_cast<long>(lua_objlen(ls, 1));
    const sort_args sort = {ls, !lua_isnoneornil(ls, 2)};
    if (sort.has_comparison)
        luaL_checktype(ls, 2, LUA_TFUNCTION);
    lua_settop(ls, 2);
    luaL_checkstack(ls, 8, "table.sort");
    for (long root = count / 2; root >= 1; --root)
        sift_down(sort, root, count);
    for (long end = count; end > 1; --end)
    {
        swap_elements(ls, 1, static_cast<int>(end));
        sift_down(sort, 1, end - 1);
    }
    return 0;
}

// Replaces `table.name` (or the global with a null table) by `wrapper` with
// the old function as its upvalue.
static void wrap_library_function(lua_State* ls, const char* table, const char* name,
                                  lua_CFunction wrapper)
{
    if (table)
    {
        lua_getglobal(ls, table);
        if (!lua_istable(ls, -1))
        {
            lua_pop(ls, 1);
            return;
        }
    }
    else
        lua_pushvalue(ls, LUA_GLOBALSINDEX);
    lua_getfield(ls, -1, name);
    lua_CFunction old = lua_tocfunction(ls, -1);
    lua_pop(ls, 1);
    if (old)
    {
        lua_pushlightuserdata(ls, reinterpret_cast<void*>(old));
        lua_pushcclosure(ls, wrapper, 1);
        lua_setfield(ls, -2, name);
    }
    lua_pop(ls, 1);
}

void install_charged_library_functions(lua_State* ls)
{
    // Charged by the bytes of their string arguments and results: tonumber
    // reads a text of any length, the others copy or build text.
    static const char* const string_functions[] = {"byte",  "char",    "format", "lower",
                                                   "upper", "reverse", "sub"};
    for (const char* name : string_functions)
        wrap_library_function(ls, LUA_STRLIBNAME, name, charged_call);
    wrap_library_function(ls, nullptr, "tonumber", charged_call);
    wrap_library_function(ls, nullptr, "tostring", charged_call);
    wrap_library_function(ls, LUA_TABLIBNAME, "concat", charged_concat);
    wrap_library_function(ls, LUA_TABLIBNAME, "insert", charged_insert);
    wrap_library_function(ls, LUA_TABLIBNAME, "remove", charged_remove);
    wrap_library_function(ls, LUA_TABLIBNAME, "maxn", charged_maxn);
    wrap_library_function(ls, nullptr, "unpack", charged_unpack);
    lua_getglobal(ls, LUA_TABLIBNAME);
    if (lua_istable(ls, -1))
    {
        lua_pushcfunction(ls, charged_sort);
        lua_setfield(ls, -2, "sort");
        lua_pushcfunction(ls, charged_foreachi);
        lua_setfield(ls, -2, "foreachi");
        lua_pushcfunction(ls, charged_foreach);
        lua_setfield(ls, -2, "foreach");
    }
    lua_pop(ls, 1);
}
