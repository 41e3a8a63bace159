// The `you` module: what user scripts read of the character (name, stats,
// resistances, place, sight) and the two things they may do to it (stop
// the queued actions; set the gold, in the dungeon interpreter only).
// Used by scripting/lua_yorel.
#pragma once

struct lua_State;

void open_you_module(lua_State* ls);
