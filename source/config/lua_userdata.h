// The typed userdata that the interpreter's calls by signature push and the
// game's Lua modules read back: a monster accessor, a message filter, a
// search pattern, a level map and a dungeon event, each a block of its type
// under the metatable its module registers. They know only Lua and the
// records they point at, so the interpreter makes them itself.
#pragma once

#include "foundation/coord.h"

struct lua_State;
struct monsters;
struct map_def;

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
