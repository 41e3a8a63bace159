// The level, branch and map queries of the `dgn` module, and the Lua
// placement check that `dgn.with_map_bounds_fn` installs for map placement.
#pragma once

#include "foundation/coord.h"

class lua_datum;
class map_def;
struct lua_State;
struct level_id;

// The Lua check function while `dgn.with_map_bounds_fn` runs its action;
// null otherwise.
extern lua_datum* map_bounds_check_datum;

// The placement check that asks the held Lua function about a candidate
// position. A failing call accepts the position and reports the error on
// the error channel; without a held function every position is accepted.
bool lua_map_bounds_check(const map_def& map, const coord_def& pos, const coord_def& size);

// Pushes a copy of the level id as a level id userdata.
void push_level_id(lua_State* ls, const level_id& id);
