#include "scripting/lua_player_modules.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <string>
#include <unistd.h>

#include "config/ylua.h"
#include "config/ylua_call.h"
#include "foundation/defines.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/burden.h"
#include "player/food.h"
#include "player/player.h"
#include "player_rules/eating.h"
#include "player_rules/food_prompts.h"
#include "scripting/lua_player_modules_internal.h"

REVISION("$Rev: 10455 $");

void open_lua_module(lua_State* ls, const char* name, const luaL_Reg* functions)
{
    register_charged_functions(ls, name, functions);
    lua_pop(ls, 1);
}

static const item_record* lua_restricted_item = nullptr;
static bool lua_restriction_exclusive = true;

const item_record* set_lua_restricted_item(const item_record* item, bool exclusive)
{
    const item_record* previous = lua_restricted_item;
    lua_restricted_item = item;
    lua_restriction_exclusive = exclusive;
    return previous;
}

bool lua_restricted_item_exclusive() { return lua_restriction_exclusive; }

// A script may hold the records of the pack and of the level item array; only
// addresses are compared, nothing is read through the pointer.
bool lua_item_is_reachable(const item_record* item) { return item && pack_or_level_record(item); }

int lua_pack_slot_of(const item_record* item)
{
    const item_record* held = item ? pack_record(item) : nullptr;
    return held ? static_cast<int>(held - &you.inv[0]) : -1;
}

item_record* lua_checked_item(lua_State* ls, int index, int arg, bool enforce_restriction)
{
    if (!lua_islightuserdata(ls, index))
        luaL_argerror(ls, arg, "Unexpected arg type");
    const void* address = lua_touserdata(ls, index);
    // A null pointer is no item.
    if (!address)
        return nullptr;
    if (lua_restricted_item && address == lua_restricted_item)
        return const_cast<item_record*>(lua_restricted_item);
    // Anything else (a copy handed to a hook that has returned, a stale or
    // made-up address) is refused before it is read.
    item_record* item = pack_or_level_record(address);
    if (!item)
        luaL_argerror(ls, arg, "Unexpected arg type");
    // While an exclusive stash hook runs, its item is the only one it may
    // touch.
    if (lua_restricted_item && lua_restriction_exclusive && enforce_restriction)
        luaL_argerror(ls, arg, "Unexpected item");
    return item;
}

item_record* lua_item_argument(lua_State* ls, int arg)
{
    return lua_checked_item(ls, arg, arg, true);
}

void lua_push_item(lua_State* ls, const item_record* item)
{
    lua_pushlightuserdata(ls, const_cast<item_record*>(item));
}

bool lua_valid_item(const item_record* item) { return item && is_valid_item(*item); }

int lua_int_in_range(double n)
{
    if (!(n >= static_cast<double>(INT_MIN))) // NaN too
        return INT_MIN;
    if (n >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(n);
}

int lua_check_int(lua_State* ls, int arg) { return lua_int_in_range(luaL_checknumber(ls, arg)); }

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
    item_record* item = lua_item_argument(ls, 1);
    if (push_false_when_turn_over(ls))
        return 1;
    if (!item || !is_valid_item(*item)
        || !can_ingest(item->base_type, item->sub_type, false, false, true))
    {
        lua_pushboolean(ls, false);
        return 1;
    }
    const int slot = lua_pack_slot_of(item);
    if (slot != -1)
    {
        eat_pack_item(slot);
        lua_pushboolean(ls, true);
        return 1;
    }
    // A floor item is eaten only from the player's own cell.
    const int index = item_index_in_stack(*item, you.pos());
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
    return item && is_valid_item(*item) && item->base_type == OBJ_FOOD
           && item->sub_type == FOOD_CHUNK;
}

static int food_rotting(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    lua_pushboolean(ls, is_chunk(item) && food_is_rotten(*item));
    return 1;
}

static int food_dangerous(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    lua_pushboolean(ls, item && is_valid_item(*item)
                            && (food_is_poisonous(*item) || food_is_mutagenic(*item)
                                || food_is_contaminated(*item) || food_is_evil_eating(*item)));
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
    open_lua_module(ls, "food", food_functions);
}

// write(handle, text): the text as it is, no line end added; the file is
// opened (truncated) on the first write.
static int file_write(lua_State* ls)
{
    if (!lua_islightuserdata(ls, 1))
        return luaL_argerror(ls, 1, "Expected filehandle at arg 1");
    size_t length = 0;
    const char* text = luaL_checklstring(ls, 2, &length);
    lua_file_handle* handle = static_cast<lua_file_handle*>(lua_touserdata(ls, 1));
    // A handle kept past its hook, or any other pointer, is never written.
    if (!handle || handle != active_save_handle())
        return luaL_argerror(ls, 1, "Expected filehandle at arg 1");
    // The bytes are charged to the watchdog before anything is written, and
    // a hook may write no more than the cap in all.
    get_lua_owner(ls).charge_watchdog(
        ls, static_cast<long>(length / LUA_SAVE_FILE_BYTES_PER_INSTRUCTION) + 1);
    if (length > LUA_SAVE_FILE_MAX_BYTES - handle->bytes_written)
    {
        handle->write_failed = true;
        return luaL_error(ls, "file.write: the side file would pass %d bytes",
                          static_cast<int>(LUA_SAVE_FILE_MAX_BYTES));
    }
    handle->bytes_written += length;
    if (handle->write_failed)
        return 0;
    if (!handle->file)
    {
        // A fresh temporary (mkstemp: never a planted link or file) beside
        // the side file, renamed over it when the hook has written it all.
        handle->temp_path = handle->path + ".tmpXXXXXX";
        const int fd = mkstemp(&handle->temp_path[0]);
        handle->file = fd < 0 ? nullptr : fdopen(fd, "wb");
        if (!handle->file)
        {
            if (fd >= 0)
            {
                close(fd);
                unlink(handle->temp_path.c_str());
            }
            handle->temp_path.clear();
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
    open_lua_module(ls, "file", file_functions);
}
