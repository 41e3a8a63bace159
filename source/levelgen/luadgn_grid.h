// The level grid queries of the dungeon interpreter and its `you` entries,
// with the point readers that the other level bindings share.
#pragma once

#include "foundation/coord.h"

struct lua_State;
struct luaL_Reg;

// The `you` entries of level scripts (hear_pos, x_pos, y_pos, pos); they
// join the user-script `you` table, whose `pos` they replace.
extern const luaL_Reg dgn_you_functions[];

// Raises the Lua error "Point (x,y) is out of bounds".
int raise_point_out_of_bounds(lua_State* ls, int x, int y);
// Reads the integer arguments arg and arg + 1 as a point that must lie in
// the map (whole_map) or in its playable area; else raises the
// out-of-bounds error.
coord_def checked_lua_point(lua_State* ls, int arg, bool whole_map);
