/*
 * Makes the typed userdata blocks that pass game records to Lua. The makers share one template
 * that allocates, clears and tags the block, and the push functions fill it with a pointer or
 * number, so the records themselves are not copied.
 */
#include "config/lua_userdata.h"

#include <lua.hpp>

#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10455 $");

template <typename T> static T* new_typed_userdata(lua_State* ls, const char* metatable)
{
    T* block = static_cast<T*>(lua_newuserdata(ls, sizeof(T)));
    *block = T();
    // An unknown name pushes nil here. Setting the metatable or popping the nil both leave just
    // the userdata on top, which the push functions rely on.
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
    // Valid only during the player turn it is made in.
    accessor->turn_stamp = you.num_turns;
}

void push_mapdef_userdata(lua_State* ls, const map_def* map) { *new_lua_userdata_mapdef(ls) = map; }

void push_dgn_event_userdata(lua_State* ls, int event) { *new_lua_userdata_devent(ls) = event; }

void push_coord(lua_State* ls, const coord_def& c)
{
    lua_pushnumber(ls, c.x);
    lua_pushnumber(ls, c.y);
}
