// The Lua modules that let user scripts read the character and act with
// items (`you`, `item`, `food`) and write the persistent data of a saved game
// (`file`). Registered in both interpreters when a state is created.
#pragma once

struct lua_State;
struct lua_file_handle;

void open_you_module(lua_State* ls);
void open_item_module(lua_State* ls);
void open_food_module(lua_State* ls);
void open_file_module(lua_State* ls);

// The handle of the "c_save" call now running (null outside it); `file.write`
// accepts no other. Returns the handle it replaces.
const lua_file_handle* set_active_save_handle(const lua_file_handle* handle);
