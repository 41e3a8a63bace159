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

// The item a stash annotation hook now running was handed (null outside it).
// While it is set and `exclusive`, the item functions accept no other item
// (only the table form of `item.pickup` still takes pack and level items);
// when not exclusive they accept the pack and the level's items as well.
// Returns the item it replaces; `lua_restricted_item_exclusive` tells what
// the replaced registration was, for putting it back.
const item_record* set_lua_restricted_item(const item_record* item, bool exclusive = true);
bool lua_restricted_item_exclusive();
// Argument `arg` of an item function: a light userdata that points at a pack
// slot of `you` or an entry of `mitm`, or at a hook's registered item (and,
// while that registration is exclusive, at nothing else). Null for a null
// pointer, which is no item; anything else raises a Lua argument error
// ("Unexpected arg type", or "Unexpected item" for a pack or level item
// while an exclusive registration holds).
item_record* lua_item_argument(lua_State* ls, int arg);
// The record is one that the item functions accept from any script: a pack
// slot of `you` or an entry of `mitm`. Hooks that hand an item to a script
// hand it only when this holds (else a null item).
bool lua_item_is_reachable(const item_record* item);
