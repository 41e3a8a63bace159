// Markers, listeners and dungeon events in the dungeon interpreter: the
// method tables of the event and marker userdata, and the marker check that
// every binding taking a marker makes.
#pragma once

struct lua_State;
struct luaL_Reg;
class map_marker;

// The `dgnevent` and `mapmarker` modules, which are also the metatables
// "dgn.devent" and "dgn.mapmark".
extern const luaL_Reg dgnevent_functions[];
extern const luaL_Reg mapmarker_functions[];

// The marker of the "dgn.mapmark" userdata at the index, once it is found
// in the current level's marker set; raises a Lua error for a marker that
// is gone (and the standard argument error for another value).
map_marker* checked_marker(lua_State* ls, int index);
