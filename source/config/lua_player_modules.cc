#include "config/lua_player_modules.h"

#include <cstdio>
#include <lua.hpp>

#include "config/ylua.h"
#include "foundation/version.h"

REVISION("$Rev: 10455 $");

static const lua_file_handle* active_save_handle = nullptr;

const lua_file_handle* set_active_save_handle(const lua_file_handle* handle)
{
    const lua_file_handle* previous = active_save_handle;
    active_save_handle = handle;
    return previous;
}

static const luaL_Reg no_functions[] = {{nullptr, nullptr}};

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

void open_item_module(lua_State* ls)
{
    // Interim: the item functions wait for the item model and inventory.
    open_module(ls, "item", no_functions);
}

void open_food_module(lua_State* ls)
{
    // Interim: the food functions wait for eating.
    open_module(ls, "food", no_functions);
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
    if (!handle || handle != active_save_handle)
        return luaL_argerror(ls, 1, "Expected filehandle at arg 1");
    if (handle->write_failed)
        return 0;
    if (!handle->file)
    {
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
