// What the `you`, `item` and `food` module files share: the checked item
// argument, pushing items and the pack-slot test. Only those files include it.
#pragma once

#include <string>

struct lua_State;
struct luaL_Reg;
struct item_record;

// The pack slot 0..51 of an item that is one of `you.inv`, else -1. Works
// from the address alone, so a remembered copy whose fields claim the pack
// is not taken for a pack item.
int lua_pack_slot_of(const item_record* item);

// Like lua_item_argument, but with `enforce_restriction` false the item of a
// stash annotation hook does not shut out the other items (the table form
// of `item.pickup`). `arg` names the argument in an error.
item_record* lua_checked_item(lua_State* ls, int index, int arg, bool enforce_restriction);

// The item as a light userdata.
void lua_push_item(lua_State* ls, const item_record* item);

// A present item: not null, and a valid item record.
bool lua_valid_item(const item_record* item);

// A script's number as an int, held to the int range: numbers past it
// become INT_MAX or INT_MIN, and NaN INT_MIN, so that a range check refuses
// them instead of taking them for 0.
int lua_int_in_range(double n);
// A number argument as such an int: Lua's "number expected" error for
// another type.
int lua_check_int(lua_State* ls, int arg);

// Registers the module table `name` with the functions, in their order.
void open_lua_module(lua_State* ls, const char* name, const luaL_Reg* functions);
