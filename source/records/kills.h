// The kill records: who killed what, kept for the character dump and scripts.
#pragma once

struct lua_State;

// Registers the Lua module `kills` into the state.
void open_kills_module(lua_State* ls);
