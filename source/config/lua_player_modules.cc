/*
 * Builds the global tables `you`, `item`, `food` and `file` that scripts call into. Items cross
 * into Lua as bare addresses, and the functions that take one back pass it through
 * `lua_item_argument`, which accepts a single restricted item while one is set and otherwise a
 * pack slot or level item. The food functions that act also check first whether the turn is
 * already over. `file.write` works only with the handle currently set as active. Both the
 * restricted item and the active handle are file-level state, swapped by setters that return the
 * previous value so that a caller can put it back.
 */
#include "config/lua_player_modules.h"

#include <cstdint>
#include <cstdio>
#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "foundation/defines.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/eating.h"
#include "player/food.h"
#include "player/food_prompts.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10455 $");

static const lua_file_handle* active_save_handle = nullptr;

const lua_file_handle* set_active_save_handle(const lua_file_handle* handle)
{
    const lua_file_handle* previous = active_save_handle;
    active_save_handle = handle;
    return previous;
}

static const luaL_Reg no_functions[] = {{nullptr, nullptr}};

// An empty function list still creates the global table, so a script can index it and get nil
// instead of an error. `luaL_register` leaves the table on the stack; the pop keeps the opener's
// stack balanced.
static void open_module(lua_State* ls, const char* name, const luaL_Reg* functions)
{
    luaL_register(ls, name, functions);
    lua_pop(ls, 1);
}

void open_you_module(lua_State* ls)
{
    // Interim: the player record is not built yet, so `you` has no functions.
    open_module(ls, "you", no_functions);
}

static const item_record* lua_restricted_item = nullptr;

// While an item is set, `lua_item_argument` takes that address alone, and it need not lie in the
// pack or the level array. Setting null brings the array lookup back.
const item_record* set_lua_restricted_item(const item_record* item)
{
    const item_record* previous = lua_restricted_item;
    lua_restricted_item = item;
    return previous;
}

// The record the address points at when it is one of the item records a
// script may hold: a pack slot of `you` or an entry of the level item array.
template <typename Array>
static item_record* record_in(Array& records, int count, const void* address)
{
    // The address may belong to no array at all, so the comparison is done on integers. The lower
    // bound comes first because the unsigned subtraction would wrap below it. The remainder test
    // refuses addresses inside a record: two record sizes past the start gives index 2, one byte
    // further gives null.
    const auto first = reinterpret_cast<uintptr_t>(&records[0]);
    const auto at = reinterpret_cast<uintptr_t>(address);
    if (at < first || (at - first) % sizeof(item_record) != 0)
        return nullptr;
    const uintptr_t index = (at - first) / sizeof(item_record);
    // The bound is checked on the wide unsigned index, before the cast to int could cut a far
    // address down to a small number.
    return index < static_cast<uintptr_t>(count) ? &records[static_cast<int>(index)] : nullptr;
}

// Gives null only for a null light userdata; any other mismatch raises a Lua error and does not
// come back. An empty pack slot has an acceptable address, so callers must test both for null and
// with `is_valid_item`.
item_record* lua_item_argument(lua_State* ls, int arg)
{
    if (!lua_islightuserdata(ls, arg))
        luaL_argerror(ls, arg, "Unexpected arg type");
    const void* address = lua_touserdata(ls, arg);
    // A null pointer is no item.
    if (!address)
        return nullptr;
    if (lua_restricted_item)
    {
        // Even real pack and level items are refused here unless they are the restricted one. Only
        // addresses are compared, so nothing is read through the script's pointer.
        if (address != lua_restricted_item)
            luaL_argerror(ls, arg, "Unexpected item");
        return const_cast<item_record*>(lua_restricted_item);
    }
    // Anything else (a copy handed to a hook that has returned, a stale or
    // made-up address) is refused before it is read.
    if (item_record* held = record_in(you.inv, ENDOFPACK, address))
        return held;
    if (item_record* floor = record_in(mitm, MAX_ITEMS, address))
        return floor;
    luaL_argerror(ls, arg, "Unexpected arg type");
    // Not reached, since `luaL_argerror` never returns; it is there for the compiler.
    return nullptr;
}

// Light userdata carries the address and nothing else: Lua neither owns nor copies the record. A
// script that keeps the value refers to the slot, and later sees whatever that slot then holds.
static void push_item(lua_State* ls, const item_record* item)
{
    lua_pushlightuserdata(ls, const_cast<item_record*>(item));
}

// The description types of the name functions' second argument.
static name_detail_level description_argument(lua_State* ls, int arg)
{
    // `lua_type` is used because `lua_isnumber` would also accept numeric strings. The string "3"
    // therefore goes to the word list, matches nothing and gives DESC_PLAIN.
    if (lua_type(ls, arg) == LUA_TNUMBER)
        return static_cast<name_detail_level>(lua_tointeger(ls, arg));
    if (lua_type(ls, arg) != LUA_TSTRING)
        return DESC_PLAIN;
    static const struct
    {
        const char* word;
        name_detail_level level;
    } words[] = {
        {"The", DESC_CAP_THE},   {"the", DESC_NOCAP_THE},        {"A", DESC_CAP_A},
        {"a", DESC_NOCAP_A},     {"Your", DESC_CAP_YOUR},        {"your", DESC_NOCAP_YOUR},
        {"its", DESC_NOCAP_ITS}, {"worn", DESC_INVENTORY_EQUIP}, {"inv", DESC_INVENTORY},
        {"none", DESC_EMPTY},
    };
    const std::string text = lua_tostring(ls, arg);
    for (const auto& w : words)
        if (text == w.word)
            return w.level;
    return DESC_PLAIN;
}

static int item_name_fn(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!item || !is_valid_item(*item))
    {
        lua_pushnil(ls);
        return 1;
    }
    const name_detail_level level = description_argument(ls, 2);
    const bool terse = lua_toboolean(ls, 3);
    // Lua copies the text during the call, so the temporary string may die right after it.
    lua_pushstring(ls, item_name(*item, level, terse, false, true, false).c_str());
    return 1;
}

static int item_quantity(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    // A null or empty item counts as 0, so a script can do arithmetic on the result without a nil
    // test.
    lua_pushnumber(ls, item && is_valid_item(*item) ? item->quantity : 0);
    return 1;
}

static int item_inslot(lua_State* ls)
{
    const int slot = static_cast<int>(luaL_checkinteger(ls, 1));
    // Slots count from 0 here, unlike Lua's own arrays. The range is tested before the slot is
    // read; an empty or out-of-range slot gives nil.
    if (slot >= 0 && slot < ENDOFPACK && is_valid_item(you.inv[slot]))
        push_item(ls, &you.inv[slot]);
    else
        lua_pushnil(ls);
    return 1;
}

static int item_ininventory(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    // Decided by the item's own position mark and not by its address, so a restricted item outside
    // the pack array can also answer true.
    lua_pushboolean(ls, item && is_valid_item(*item) && item->pos == ITEM_IN_INVENTORY);
    return 1;
}

// The result is a gapless array from 1, so its index is not the slot number: with only slots 0 and
// 3 filled, the items land at 1 and 2.
static int item_inventory(lua_State* ls)
{
    lua_newtable(ls);
    int n = 0;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        if (is_valid_item(you.inv[slot]))
        {
            push_item(ls, &you.inv[slot]);
            lua_rawseti(ls, -2, ++n);
        }
    return 1;
}

static int item_dropped(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    // No result at all is returned for a missing item, which a script's assignment sees as nil,
    // distinct from the false of an item that was not dropped.
    if (!item || !is_valid_item(*item))
        return 0;
    lua_pushboolean(ls, (item->flags & ISFLAG_DROPPED) != 0);
    return 1;
}

void open_item_module(lua_State* ls)
{
    // Interim: the functions that describe, wield, wear, drop and pick up
    // items wait for the inventory and item-use commands; these read items.
    static const luaL_Reg item_functions[] = {{"name", item_name_fn},
                                              {"quantity", item_quantity},
                                              {"inslot", item_inslot},
                                              {"ininventory", item_ininventory},
                                              {"inventory", item_inventory},
                                              {"dropped", item_dropped},
                                              {nullptr, nullptr}};
    open_module(ls, "item", item_functions);
}

// The food functions that act do nothing once the turn is over.
static bool push_false_when_turn_over(lua_State* ls)
{
    if (!you.turn_is_over)
        return false;
    lua_pushboolean(ls, false);
    return true;
}

static int food_do_eat(lua_State* ls)
{
    if (push_false_when_turn_over(ls))
        return 1;
    lua_pushboolean(ls, eat_food(-1));
    return 1;
}

static int food_prompt_eat_chunks(lua_State* ls)
{
    if (push_false_when_turn_over(ls))
        return 1;
    lua_pushboolean(ls, prompt_eat_chunks() != 0);
    return 1;
}

static int food_prompt_floor(lua_State* ls)
{
    if (push_false_when_turn_over(ls))
        return 1;
    const int eaten = prompt_eat_from_floor();
    // Only a result of 1 refreshes the burden state, while every non-zero result is reported to
    // the script as true.
    if (eaten == 1)
        update_burden_state();
    lua_pushboolean(ls, eaten != 0);
    return 1;
}

static int food_prompt_inventory(lua_State* ls)
{
    if (push_false_when_turn_over(ls))
        return 1;
    lua_pushboolean(ls, prompt_eat_from_pack());
    return 1;
}

static int food_prompt_inv_menu(lua_State* ls)
{
    if (push_false_when_turn_over(ls))
        return 1;
    lua_pushboolean(ls, eat_from_pack_menu(-1));
    return 1;
}

static int food_can_eat(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    // Hunger counts unless the second argument is the boolean false.
    const bool check_hunger = !(lua_isboolean(ls, 2) && !lua_toboolean(ls, 2));
    lua_pushboolean(ls,
                    item && is_valid_item(*item)
                        && can_ingest(item->base_type, item->sub_type, true, true, check_hunger));
    return 1;
}

static int food_eat(lua_State* ls)
{
    // The argument is checked before the turn, so a bad item raises an error even when the turn is
    // over.
    item_record* item = lua_item_argument(ls, 1);
    if (push_false_when_turn_over(ls))
        return 1;
    if (!item || !is_valid_item(*item)
        || !can_ingest(item->base_type, item->sub_type, false, false, true))
    {
        lua_pushboolean(ls, false);
        return 1;
    }
    // The argument check has made sure a pack item is one of the slots.
    if (item >= &you.inv[0] && item < &you.inv[0] + ENDOFPACK)
    {
        // The distance from the first slot is the slot number: the address of `you.inv[3]` gives
        // 3. The true that follows says the item was handed on for eating.
        eat_pack_item(static_cast<int>(item - &you.inv[0]));
        lua_pushboolean(ls, true);
        return 1;
    }
    // A floor item is eaten only from the player's own cell.
    const int index = item_index_in_stack(*item, you.pos());
    // `eat_floor_item` wants an index, not an address, and NON_ITEM means the item is not in the
    // stack under the player, so nothing is eaten.
    if (index == NON_ITEM)
    {
        lua_pushboolean(ls, false);
        return 1;
    }
    eat_floor_item(index);
    lua_pushboolean(ls, true);
    return 1;
}

static bool is_chunk(const item_record* item)
{
    // The order matters: null is ruled out before the record is read.
    return item && is_valid_item(*item) && item->base_type == OBJ_FOOD
           && item->sub_type == FOOD_CHUNK;
}

static int food_rotting(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    // Freshness is asked of chunks alone; any other item gives false.
    lua_pushboolean(ls, is_chunk(item) && food_is_rotten(*item));
    return 1;
}

static int food_dangerous(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    lua_pushboolean(ls, item && is_valid_item(*item)
                            && (food_is_poisonous(*item) || food_is_mutagenic(*item)
                                || food_is_rot_inducing(*item) || food_is_evil_eating(*item)));
    return 1;
}

static int food_ischunk(lua_State* ls)
{
    lua_pushboolean(ls, is_chunk(lua_item_argument(ls, 1)));
    return 1;
}

void open_food_module(lua_State* ls)
{
    static const luaL_Reg food_functions[] = {{"do_eat", food_do_eat},
                                              {"prompt_eat_chunks", food_prompt_eat_chunks},
                                              {"prompt_floor", food_prompt_floor},
                                              {"prompt_inventory", food_prompt_inventory},
                                              {"prompt_inv_menu", food_prompt_inv_menu},
                                              {"can_eat", food_can_eat},
                                              {"eat", food_eat},
                                              {"rotting", food_rotting},
                                              {"dangerous", food_dangerous},
                                              {"ischunk", food_ischunk},
                                              {nullptr, nullptr}};
    open_module(ls, "food", food_functions);
}

// write(handle, text): the text as it is, no line end added; the file is
// opened (truncated) on the first write.
static int file_write(lua_State* ls)
{
    if (!lua_islightuserdata(ls, 1))
        return luaL_argerror(ls, 1, "Expected filehandle at arg 1");
    size_t length = 0;
    // The length is taken along with the text so that embedded zero bytes are written too. A
    // number is accepted and converted; other types raise an error.
    const char* text = luaL_checklstring(ls, 2, &length);
    lua_file_handle* handle = static_cast<lua_file_handle*>(lua_touserdata(ls, 1));
    // A handle kept past its hook, or any other pointer, is never written.
    if (!handle || handle != active_save_handle)
        return luaL_argerror(ls, 1, "Expected filehandle at arg 1");
    // After one failure later writes are silently skipped, so the script sees no error; the flag
    // stays in the handle for its holder to check.
    if (handle->write_failed)
        return 0;
    if (!handle->file)
    {
        // Binary mode keeps line ends as the script gave them. The stream stays open in the
        // handle, so later writes append to it, and nothing here closes it.
        handle->file = fopen(handle->temp_path.c_str(), "wb");
        if (!handle->file)
        {
            handle->write_failed = true;
            return 0;
        }
    }
    if (fwrite(text, 1, length, handle->file) != length)
        handle->write_failed = true;
    return 0;
}

void open_file_module(lua_State* ls)
{
    static const luaL_Reg file_functions[] = {{"write", file_write}, {nullptr, nullptr}};
    open_module(ls, "file", file_functions);
}
