// The Lua modules that let user scripts eat (`food`) and write the persistent
// data of a saved game (`file`), and what the `you` and `item` modules
// (scripting/lua_player_modules_you.h, scripting/lua_player_modules_item.h)
// share with them. Registered in both interpreters when a state is created.
#pragma once

struct lua_State;
struct lua_file_handle;
struct item_record;

void open_food_module(lua_State* ls);
void open_file_module(lua_State* ls);

// The item a stash annotation hook now running was handed (null outside it);
// while it is set, the item functions accept no other item (only the table
// form of `item.pickup` still takes pack and level items). Returns the item
// it replaces.
const item_record* set_lua_restricted_item(const item_record* item);
// Argument `arg` of an item function: a light userdata that points at a pack
// slot of `you` or an entry of `mitm` (or, while a hook's item is
// registered, at that item and nothing else). Null for a null pointer, which
// is no item; anything else raises a Lua argument error ("Unexpected arg
// type", or "Unexpected item" for a pack or level item while one is
// registered).
item_record* lua_item_argument(lua_State* ls, int arg);
// The record is one that the item functions accept from any script: a pack
// slot of `you` or an entry of `mitm`. Hooks that hand an item to a script
// hand it only when this holds (else a null item).
bool lua_item_is_reachable(const item_record* item);
