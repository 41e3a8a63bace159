// The `file` module of the dungeon interpreter: Lua numbers, booleans,
// strings, nil and the game's own named functions written into a save or
// level file and read back, bare or behind a one-byte type signature. Lua
// markers and the save's Lua data keep their values through it.
//
// A function travels as the name of a global function of the game's dungeon
// scripts, never as compiled code, and is looked up by that name on reading.
#pragma once

struct lua_State;
struct luaL_Reg;
class tag_writer;
class tag_reader;

// The module's entries, in registration order, ended by a null entry.
const luaL_Reg* dungeon_file_functions();

// The save writer and reader that the `file` module may use during one
// call; a handle held past its call is refused. Each returns the previous
// one, to be put back when the call ends.
tag_writer* set_active_lua_writer(tag_writer* writer);
tag_reader* set_active_lua_reader(tag_reader* reader);
