#include "levelgen/luadgn_file.h"

#include <cmath>
#include <cstdint>
#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "foundation/tags.h"
#include "foundation/version.h"

REVISION("$Rev: 10520 $");

// The kinds that file.marshall_meta writes before a value.
namespace
{
enum lua_value_signature
{
    LSIG_NUMBER = 1,
    LSIG_STRING = 2,
    LSIG_FUNCTION = 3,
    LSIG_NIL = 4,
    LSIG_BOOLEAN = 5,
};
} // namespace

// A string read back keeps at most 999 bytes; a function name is read whole.
static const int LUA_STRING_READ_LIMIT = 1000;
static const int LUA_FUNCTION_NAME_READ_LIMIT = 524288;

static tag_writer* active_writer = nullptr;
static tag_reader* active_reader = nullptr;

tag_writer* set_active_lua_writer(tag_writer* writer)
{
    tag_writer* previous = active_writer;
    active_writer = writer;
    return previous;
}

tag_reader* set_active_lua_reader(tag_reader* reader)
{
    tag_reader* previous = active_reader;
    active_reader = reader;
    return previous;
}

// The handle must be the writer or reader of the call in progress.
static tag_writer& checked_writer(lua_State* ls)
{
    if (!lua_islightuserdata(ls, 1) || !active_writer || lua_touserdata(ls, 1) != active_writer)
        luaL_error(ls, "Expected writer at arg 1");
    return *active_writer;
}

static tag_reader& checked_reader(lua_State* ls)
{
    if (!lua_islightuserdata(ls, 1) || !active_reader || lua_touserdata(ls, 1) != active_reader)
        luaL_error(ls, "Expected reader at arg 1");
    return *active_reader;
}

static void check_one_argument(lua_State* ls)
{
    if (lua_gettop(ls) != 1)
        luaL_error(ls, "Need reader as one argument");
}

// Rounded to the nearest integer; NaN is 0 and numbers past the 32-bit
// range stop at its ends.
static int32_t rounded_int32(lua_Number n)
{
    if (std::isnan(n))
        return 0;
    if (n >= 2147483647.0)
        return INT32_MAX;
    if (n <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(std::lround(n));
}

// The name of a global that holds the function at `index`, when it is a
// function written in Lua; else the empty text. Only the game's own dungeon
// scripts define globals in this interpreter, but a script may have made
// any number: each global visited is charged to the watchdog, while no C++
// object is alive for a kill to skip.
static std::string global_function_name(lua_State* ls, int index)
{
    if (lua_iscfunction(ls, index))
        return "";
    const int absolute = index < 0 ? lua_gettop(ls) + index + 1 : index;
    bool found = false;
    lua_pushnil(ls);
    while (lua_next(ls, LUA_GLOBALSINDEX))
    {
        charge_lua_instructions(ls, 1);
        const bool named = lua_type(ls, -2) == LUA_TSTRING && lua_rawequal(ls, -1, absolute);
        lua_pop(ls, 1);
        if (named)
        {
            found = true;
            break;
        }
    }
    if (!found)
        return "";
    size_t length = 0;
    const char* key = lua_tolstring(ls, -1, &length);
    std::string name(key, length);
    lua_pop(ls, 1);
    return name;
}

static int push_named_function(lua_State* ls, const std::string& name)
{
    if (name.empty())
    {
        lua_pushnil(ls);
        return 1;
    }
    lua_pushlstring(ls, name.data(), name.size());
    lua_rawget(ls, LUA_GLOBALSINDEX);
    if (!lua_isfunction(ls, -1) || lua_iscfunction(ls, -1))
    {
        lua_pop(ls, 1);
        lua_pushnil(ls);
    }
    return 1;
}

// The value's body, in the order of the tests: numbers (also numeric
// strings), booleans, strings, functions; anything else writes nothing.
static void write_body(tag_writer& th, lua_State* ls, int index)
{
    if (lua_isnumber(ls, index))
        marshall_long(th, rounded_int32(lua_tonumber(ls, index)));
    else if (lua_isboolean(ls, index))
        marshall_byte(th, lua_toboolean(ls, index) ? 1 : 0);
    else if (lua_isstring(ls, index))
    {
        size_t length = 0;
        const char* text = lua_tolstring(ls, index, &length);
        // The 16-bit length keeps at most 32767 bytes.
        marshall_string16(th, std::string(text, length));
    }
    else if (lua_isfunction(ls, index))
        marshall_string16(th, global_function_name(ls, index));
}

static int file_marshall(lua_State* ls)
{
    if (lua_gettop(ls) != 2)
        return luaL_error(ls, "Need two arguments: tag header and value");
    tag_writer& th = checked_writer(ls);
    write_body(th, ls, 2);
    return 0;
}

static int file_marshall_meta(lua_State* ls)
{
    if (lua_gettop(ls) != 2)
        return luaL_error(ls, "Need two arguments: tag header and value");
    tag_writer& th = checked_writer(ls);
    int sig;
    if (lua_isnumber(ls, 2))
        sig = LSIG_NUMBER;
    else if (lua_isboolean(ls, 2))
        sig = LSIG_BOOLEAN;
    else if (lua_isstring(ls, 2))
        sig = LSIG_STRING;
    else if (lua_isfunction(ls, 2))
        sig = LSIG_FUNCTION;
    else if (lua_isnil(ls, 2))
        sig = LSIG_NIL;
    else
        return luaL_error(ls, "Cannot marshall %s", luaL_typename(ls, 2));
    marshall_byte(th, sig);
    if (sig != LSIG_NIL)
        write_body(th, ls, 2);
    return 0;
}

static int read_number(lua_State* ls, tag_reader& th)
{
    lua_pushnumber(ls, unmarshall_long(th));
    return 1;
}

static int read_string(lua_State* ls, tag_reader& th)
{
    const std::string text = unmarshall_string16(th, LUA_STRING_READ_LIMIT);
    lua_pushlstring(ls, text.data(), text.size());
    return 1;
}

static int read_function(lua_State* ls, tag_reader& th)
{
    return push_named_function(ls, unmarshall_string16(th, LUA_FUNCTION_NAME_READ_LIMIT));
}

static int file_unmarshall_number(lua_State* ls)
{
    check_one_argument(ls);
    return read_number(ls, checked_reader(ls));
}

static int file_unmarshall_string(lua_State* ls)
{
    check_one_argument(ls);
    return read_string(ls, checked_reader(ls));
}

static int file_unmarshall_fn(lua_State* ls)
{
    check_one_argument(ls);
    return read_function(ls, checked_reader(ls));
}

// The signature byte is read first; the argument count is checked after it,
// as each bare reader would.
static int file_unmarshall_meta(lua_State* ls)
{
    tag_reader& th = checked_reader(ls);
    switch (unmarshall_raw_byte(th))
    {
    case LSIG_NUMBER:
        check_one_argument(ls);
        return read_number(ls, th);
    case LSIG_STRING:
        check_one_argument(ls);
        return read_string(ls, th);
    case LSIG_FUNCTION:
        check_one_argument(ls);
        return read_function(ls, th);
    case LSIG_NIL:
        lua_pushnil(ls);
        return 1;
    case LSIG_BOOLEAN:
        check_one_argument(ls);
        lua_pushboolean(ls, unmarshall_raw_byte(th) != 0);
        return 1;
    default:
        return luaL_error(ls, "Unexpected type signature.");
    }
}

const luaL_Reg* dungeon_file_functions()
{
    static const luaL_Reg file_functions[] = {
        {"marshall", file_marshall},
        {"marshall_meta", file_marshall_meta},
        {"unmarshall_meta", file_unmarshall_meta},
        {"unmarshall_number", file_unmarshall_number},
        {"unmarshall_string", file_unmarshall_string},
        {"unmarshall_fn", file_unmarshall_fn},
        {nullptr, nullptr},
    };
    return file_functions;
}
