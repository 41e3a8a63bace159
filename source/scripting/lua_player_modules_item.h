// The `item` module: what user scripts learn of pack and floor items (names,
// classes, slots, identification as the player knows it) and the item
// actions they may start (wield, wear, put on, remove, drop, pick up).
// Used by scripting/lua_yorel.
#pragma once

struct lua_State;

void open_item_module(lua_State* ls);
