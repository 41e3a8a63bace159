#include "config/lua_yorel.h"

#include <exception>
#include <lua.hpp>
#include <string>

#include "config/init_file.h"
#include "config/options.h"
#include "config/textpattern.h"
#include "config/ylua.h"
#include "foundation/version.h"

REVISION("$Rev: 10455 $");

template <typename T> static T* new_typed_userdata(lua_State* ls, const char* metatable)
{
    T* block = static_cast<T*>(lua_newuserdata(ls, sizeof(T)));
    *block = T();
    luaL_getmetatable(ls, metatable);
    if (lua_istable(ls, -1))
        lua_setmetatable(ls, -2);
    else
        lua_pop(ls, 1);
    return block;
}

monster_accessor* new_lua_userdata_monster(lua_State* ls)
{
    return new_typed_userdata<monster_accessor>(ls, "monster.monsaccess");
}

void** new_lua_userdata_messf(lua_State* ls)
{
    return new_typed_userdata<void*>(ls, "yorel.messf");
}

void** new_lua_userdata_regex(lua_State* ls)
{
    return new_typed_userdata<void*>(ls, "yorel.regex");
}

const map_def** new_lua_userdata_mapdef(lua_State* ls)
{
    return new_typed_userdata<const map_def*>(ls, "dgn.mtmap");
}

int* new_lua_userdata_devent(lua_State* ls) { return new_typed_userdata<int>(ls, "dgn.devent"); }

void push_monster_userdata(lua_State* ls, const monsters* mon)
{
    monster_accessor* accessor = new_lua_userdata_monster(ls);
    accessor->monster = mon;
    // Interim: the player's turn counter is not built yet; every accessor
    // carries stamp 0.
    accessor->turn_stamp = 0;
}

void push_mapdef_userdata(lua_State* ls, const map_def* map) { *new_lua_userdata_mapdef(ls) = map; }

void push_dgn_event_userdata(lua_State* ls, int event) { *new_lua_userdata_devent(ls) = event; }

void push_coord(lua_State* ls, const coord_def& c)
{
    lua_pushnumber(ls, c.x);
    lua_pushnumber(ls, c.y);
}

// Runs the option reader on argument 1 when it converts to a string; a C++
// exception never crosses the Lua frame: it becomes a Lua error.
template <typename F> static int with_text_argument(lua_State* ls, F&& read)
{
    if (!lua_isstring(ls, 1))
        return 0;
    size_t length = 0;
    const char* text = lua_tolstring(ls, 1, &length);
    std::string failure;
    try
    {
        read(std::string(text, length));
        return 0;
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    lua_pushlstring(ls, failure.data(), failure.size());
    return lua_error(ls);
}

// setopt(text): the text's lines as option lines, their Lua run, the
// aliases already defined kept.
static int yorel_setopt(lua_State* ls)
{
    return with_text_argument(ls, [](const std::string& text) { setopt_line(text, true, false); });
}

// read_options(name): an options file, found as an include of the init
// file is, with its Lua run.
static int yorel_read_options(lua_State* ls)
{
    return with_text_argument(ls, [](const std::string& name)
                              { include_option_file(options, name, true, true); });
}

void open_yorel_module(lua_State* ls)
{
    // Interim: of the module's functions only the text patterns and the
    // option readers exist; the messages, input, notes and text helpers are
    // still to come.
    static const luaL_Reg yorel_functions[] = {{"regex", lua_regex},
                                               {"message_filter", lua_message_filter},
                                               {"setopt", yorel_setopt},
                                               {"read_options", yorel_read_options},
                                               {nullptr, nullptr}};
    luaL_register(ls, "yorel", yorel_functions);
    lua_pop(ls, 1);
    register_pattern_metatables(ls);
}

void open_options_object(lua_State* ls)
{
    // Interim: the options record is not reachable from Lua yet; `options` is
    // an empty table.
    lua_newtable(ls);
    lua_setglobal(ls, "options");
}

void open_mons_module(lua_State* ls)
{
    // Interim: the monster record is not built yet; `mons` has no functions
    // and the accessor's metatable no fields.
    static const luaL_Reg no_functions[] = {{nullptr, nullptr}};
    luaL_register(ls, "mons", no_functions);
    lua_pop(ls, 1);
    register_lua_metatable(ls, "monster.monsaccess");
}
