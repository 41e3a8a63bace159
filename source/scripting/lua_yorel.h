// The general-purpose Lua module `yorel`, the `options` object, the `mons`
// module with its monster accessor, and the typed userdata that calls by
// signature push. Registered in both interpreters when a state is created.
#pragma once

#include "foundation/coord.h"

struct lua_State;
struct monsters;
struct map_def;

void open_yorel_module(lua_State* ls);
void open_options_object(lua_State* ls);
void open_mons_module(lua_State* ls);

// Typed userdata: each makes a block of its type's size with the metatable
// registered under its name (none when no such metatable exists) and
// returns it for the caller to fill.
struct monster_accessor
{
    const monsters* monster;
    int turn_stamp;
};
monster_accessor* new_lua_userdata_monster(lua_State* ls);
void** new_lua_userdata_messf(lua_State* ls);
void** new_lua_userdata_regex(lua_State* ls);
const map_def** new_lua_userdata_mapdef(lua_State* ls);
int* new_lua_userdata_devent(lua_State* ls);

void push_monster_userdata(lua_State* ls, const monsters* mon);
void push_mapdef_userdata(lua_State* ls, const map_def* map);
void push_dgn_event_userdata(lua_State* ls, int event);
// Pushes x and y as two numbers.
void push_coord(lua_State* ls, const coord_def& c);
