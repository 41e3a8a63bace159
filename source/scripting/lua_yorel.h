// The general-purpose Lua module `yorel`, the `options` object and the `mons`
// module with its monster accessor. Registered in both interpreters when a
// state is created; the typed userdata they read are the interpreter's own
// (config/lua_userdata.h).
#pragma once

#include "config/lua_userdata.h"
#include "foundation/coord.h"

struct lua_State;
struct monsters;
struct map_def;

void open_yorel_module(lua_State* ls);
void open_options_object(lua_State* ls);
void open_mons_module(lua_State* ls);

// Fills the interpreter's `lua_module_openers` table: every new state gets
// the game's modules, and a Lua panic saves a game that needs it.
void install_lua_module_openers();
