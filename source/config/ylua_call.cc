// The calling operations of the Lua wrapper: calls by name and by signature,
// boolean calls, hook lists, key binding and the save hook.
//
// A signature is an optional count and colon, argument letters, and an
// optional '>' with result letters: "Mbbd>b", ">s", "1:ssA". Argument letters
// take the caller's next argument:
//   b  int, pushed as a boolean        d, L  int, pushed as a number
//   s  const char* or null (nil)       u     void*, a light userdata
//   M  monsters*, a monster accessor   m     map_def*, a map userdata
//   D  int, a dungeon event userdata   A     const interrupt_argument*
// Any other letter takes and pushes nothing. Result letters each take one
// out-pointer: b bool*, d int*, s std::string*, u void**; a result of the
// wrong type leaves its out-pointer unchanged.
#include "config/ylua_call.h"

#include "config/ylua.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>

#include "config/lua_userdata.h"
#include "foundation/coord.h"
#include "foundation/version.h"
#include "player/delay_record.h"

REVISION("$Rev: 10455 $");

int lua_number_to_int(double n)
{
    // NaN fails both tests; an infinity or a number past the int range has
    // no int to become, and a cast would be undefined.
    if (!(n > static_cast<double>(INT_MIN) - 1.0 && n < static_cast<double>(INT_MAX) + 1.0))
        return 0;
    return static_cast<int>(n);
}

static int signature_result_count(const char* signature)
{
    if (const char* results = strchr(signature, '>'))
        return static_cast<int>(strlen(results + 1));
    if (strchr(signature, ':') && isdigit(static_cast<unsigned char>(signature[0])))
    {
        const long count = strtol(signature, nullptr, 10);
        return static_cast<int>(count < 0 ? 0 : count > 10 ? 10 : count);
    }
    return 0;
}

static const char* signature_arguments(const char* signature)
{
    const char* colon = strchr(signature, ':');
    return colon ? colon + 1 : signature;
}

// Pushes what an interrupt carries; returns the number of values pushed.
static int push_interrupt_argument(lua_State* ls, const interrupt_argument* arg)
{
    if (arg && arg->data)
    {
        switch (arg->kind)
        {
        case INTERRUPT_DATA_INT:
            lua_pushnumber(ls, *static_cast<const int*>(arg->data));
            return 1;
        case INTERRUPT_DATA_STRING:
            lua_pushstring(ls, static_cast<const char*>(arg->data));
            return 1;
        case INTERRUPT_DATA_MONSTER:
            push_monster_userdata(ls, static_cast<const monsters*>(arg->data));
            return 1;
        case INTERRUPT_DATA_COORD:
            push_coord(ls, *static_cast<const coord_def*>(arg->data));
            return 2;
        default:
            break;
        }
    }
    lua_pushnil(ls);
    return 1;
}

int YLua::lua_call_core(const char* signature, va_list* args)
{
    int pushed = 0;
    for (const char* letter = signature_arguments(signature); *letter && *letter != '>'; ++letter)
    {
        switch (*letter)
        {
        case 'b':
            lua_pushboolean(state, va_arg(*args, int));
            ++pushed;
            break;
        case 'd':
        case 'L':
            lua_pushnumber(state, va_arg(*args, int));
            ++pushed;
            break;
        case 's':
            if (const char* text = va_arg(*args, const char*))
                lua_pushstring(state, text);
            else
                lua_pushnil(state);
            ++pushed;
            break;
        case 'u':
            lua_pushlightuserdata(state, va_arg(*args, void*));
            ++pushed;
            break;
        case 'M':
            push_monster_userdata(state, va_arg(*args, const monsters*));
            ++pushed;
            break;
        case 'm':
            push_mapdef_userdata(state, va_arg(*args, const map_def*));
            ++pushed;
            break;
        case 'D':
            push_dgn_event_userdata(state, va_arg(*args, int));
            ++pushed;
            break;
        case 'A':
            pushed += push_interrupt_argument(state, va_arg(*args, const interrupt_argument*));
            break;
        default:
            break;
        }
    }
    return pushed;
}

void YLua::fetch_results(const char* signature, va_list* outs)
{
    const char* results = strchr(signature, '>');
    if (!results)
        return;
    ++results;
    const int count = static_cast<int>(strlen(results));
    for (int i = 0; i < count; ++i)
    {
        const int index = i - count;
        switch (results[i])
        {
        case 'b':
            *va_arg(*outs, bool*) = lua_toboolean(state, index);
            break;
        case 'd':
        {
            int* out = va_arg(*outs, int*);
            if (lua_type(state, index) == LUA_TNUMBER)
            {
                *out = lua_number_to_int(lua_tonumber(state, index));
            }
            break;
        }
        case 's':
        {
            std::string* out = va_arg(*outs, std::string*);
            if (lua_isstring(state, index))
            {
                size_t length = 0;
                const char* text = lua_tolstring(state, index, &length);
                out->assign(text, length);
            }
            break;
        }
        case 'u':
        {
            void** out = va_arg(*outs, void**);
            if (lua_islightuserdata(state, index))
                *out = lua_touserdata(state, index);
            break;
        }
        default:
            va_arg(*outs, void*);
            break;
        }
    }
    lua_pop(state, count);
}

bool YLua::lua_call_function(const char* fn, int nargs, int nret)
{
    error.clear();
    lua_State* ls = lua_state();
    if (fn)
    {
        lua_getglobal(ls, fn);
        if (!lua_isfunction(ls, -1))
        {
            // A missing function is no error.
            lua_pop(ls, nargs + 1);
            return false;
        }
        lua_insert(ls, -(nargs + 1));
    }
    const int status = protected_call(nargs, nret);
    lua_report_error(status);
    return status == 0;
}

bool YLua::lua_call_signature(const char* fn, const char* signature, ...)
{
    error.clear();
    lua_State* ls = lua_state();
    lua_getglobal(ls, fn);
    if (!lua_isfunction(ls, -1))
    {
        lua_pop(ls, 1);
        return false;
    }
    va_list args;
    va_start(args, signature);
    const int nargs = lua_call_core(signature, &args);
    const int status = protected_call(nargs, signature_result_count(signature));
    lua_report_error(status);
    if (status == 0)
        fetch_results(signature, &args);
    va_end(args);
    return status == 0;
}

bool YLua::lua_call_boolean(bool default_value, const char* fn, const char* signature, ...)
{
    error.clear();
    if (!state)
        return default_value;
    const int top = lua_gettop(state);
    lua_getglobal(state, fn);
    if (!lua_isfunction(state, -1))
    {
        lua_settop(state, top);
        return default_value;
    }
    va_list args;
    va_start(args, signature);
    const int nargs = lua_call_core(signature, &args);
    va_end(args);
    const int status = protected_call(nargs, 1);
    lua_report_error(status);
    const bool result = status == 0 ? lua_toboolean(state, -1) : default_value;
    lua_settop(state, top);
    return result;
}

bool YLua::lua_call_hook_list(const char* table, const char* signature, ...)
{
    error.clear();
    lua_State* ls = lua_state();
    const int top = lua_gettop(ls);
    lua_getglobal(ls, table);
    if (!lua_istable(ls, -1))
    {
        lua_settop(ls, top);
        return false;
    }
    const int hooks = top + 1;
    va_list args;
    va_start(args, signature);
    for (int i = 1;; ++i)
    {
        lua_rawgeti(ls, hooks, i);
        if (!lua_isfunction(ls, -1))
            break;
        va_list each;
        va_copy(each, args);
        const int nargs = lua_call_core(signature, &each);
        va_end(each);
        const int status = protected_call(nargs, 0);
        lua_report_error(status);
        lua_settop(ls, hooks);
    }
    va_end(args);
    lua_settop(ls, top);
    return true;
}

void YLua::lua_fetch_results(const char* signature, ...)
{
    va_list outs;
    va_start(outs, signature);
    fetch_results(signature, &outs);
    va_end(outs);
}

std::string YLua::bind_key_to_lua()
{
    lua_State* ls = lua_state();
    char name[32];
    snprintf(name, sizeof(name), "__cru%lu", bound_function_counter++);
    lua_setfield(ls, LUA_REGISTRYINDEX, name);
    return name;
}

static const lua_file_handle* running_save_handle = nullptr;

const lua_file_handle* active_save_handle() { return running_save_handle; }

const lua_file_handle* set_active_save_handle(const lua_file_handle* handle)
{
    const lua_file_handle* previous = running_save_handle;
    running_save_handle = handle;
    return previous;
}

bool YLua::call_save_hook(const std::string& path)
{
    if (!state)
        return true;
    lua_file_handle handle;
    handle.path = path;
    // The first write makes the temporary (file.write, scripting/).
    handle.temp_path.clear();

    const lua_file_handle* previous = set_active_save_handle(&handle);
    const bool called = lua_call_signature("c_save", "u", &handle);
    set_active_save_handle(previous);
    // A missing hook is no failure: nothing is written.
    const bool hook_ok = called || error.empty();

    if (!handle.file)
        return hook_ok && !handle.write_failed;
    bool written = !handle.write_failed && fflush(handle.file) == 0;
    written = fclose(handle.file) == 0 && written;
    handle.file = nullptr;
    // The old file is replaced only by a complete one.
    if (hook_ok && written && rename(handle.temp_path.c_str(), path.c_str()) == 0)
        return true;
    remove(handle.temp_path.c_str());
    if (hook_ok)
        error = "Could not write " + path;
    return false;
}
