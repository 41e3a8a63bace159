#include "config/lua_chunk.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <vector>

#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10520 $");

// The writer handed to lua_dump: appends every block to the std::string that
// `out` points at; never fails.
static int lua_chunk_writer(lua_State*, const void* bytes, size_t length, void* out)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), length);
    return 0;
}

map_lua_chunk::map_lua_chunk(const std::string& ctx) : context(ctx) {}

map_lua_chunk map_lua_chunk::from_stack_function(lua_State* ls)
{
    map_lua_chunk chunk;
    const int top = lua_gettop(ls);
    std::string dumped;
    // lua_dump writes only functions written in Lua; a host function makes
    // it fail without touching the stack.
    if (top > 0 && lua_isfunction(ls, -1) && !lua_iscfunction(ls, -1)
        && lua_dump(ls, lua_chunk_writer, &dumped) == 0)
    {
        chunk.bytecode = dumped;
    }
    else if (top > 0 && (lua_type(ls, -1) == LUA_TSTRING || lua_type(ls, -1) == LUA_TNUMBER))
        chunk.error = lua_tostring(ls, -1);
    else
        chunk.error = "Unknown error compiling chunk";
    lua_settop(ls, top);
    return chunk;
}

void map_lua_chunk::clear()
{
    file.clear();
    source.clear();
    bytecode.clear();
    error.clear();
    first_line = last_line = -1;
}

void map_lua_chunk::add(int line, const std::string& text)
{
    // A compiled form no longer matches the source.
    bytecode.clear();
    if (first_line == -1)
        first_line = line;
    if (line != last_line && last_line != -1)
    {
        // One line feed for every number from last_line + 1 up to line.
        while (last_line < line)
        {
            ++last_line;
            source += '\n';
        }
    }
    source += ' ';
    source += text;
    last_line = line;
}

static bool is_blank_text(const std::string& text)
{
    return text.find_first_not_of(" \t\n\r") == std::string::npos;
}

bool map_lua_chunk::empty() const { return bytecode.empty() && is_blank_text(source); }

bool map_lua_chunk::has_source_text() const { return !is_blank_text(source); }

int map_lua_chunk::take_error(YLua& interpreter, int status)
{
    error = interpreter.error;
    return status;
}

// No chunk name the game gives otherwise starts so.
static const char SAVE_FOLDER_CHUNK_PREFIX[] = "save folder: ";

void map_lua_chunk::mark_from_save_folder()
{
    if (from_save_folder())
        return;
    context = SAVE_FOLDER_CHUNK_PREFIX + context;
    // A compiled form carries the chunk name it was compiled under.
    bytecode.clear();
}

bool map_lua_chunk::from_save_folder() const { return is_save_folder_chunk_name(context.c_str()); }

bool map_lua_chunk::is_save_folder_chunk_name(const char* name)
{
    return name && strncmp(name, SAVE_FOLDER_CHUNK_PREFIX, sizeof SAVE_FOLDER_CHUNK_PREFIX - 1) == 0;
}

int map_lua_chunk::compile(YLua& interpreter)
{
    if (!bytecode.empty())
    {
        // The compiled form was dumped by this run's interpreter, so the
        // loader's refusal of compiled text does not apply to it.
        lua_State* ls = interpreter.lua_state();
        const int status = luaL_loadbuffer(ls, bytecode.data(), bytecode.size(), context.c_str());
        if (status == 0)
            interpreter.error.clear();
        else
        {
            const char* message = lua_tostring(ls, -1);
            interpreter.error = message ? message : "<Unknown error>";
            lua_pop(ls, 1);
        }
        return take_error(interpreter, status);
    }
    if (empty())
    {
        source.clear();
        return E_CHUNK_EMPTY;
    }
    const int status = interpreter.lua_loadbuffer(source.data(), source.size(), context.c_str());
    if (status != 0)
        return take_error(interpreter, status);

    // The source stays: it is what the cache writes.
    std::string dumped;
    lua_dump(interpreter.lua_state(), lua_chunk_writer, &dumped);
    bytecode = dumped;
    return take_error(interpreter, 0);
}

int map_lua_chunk::run(YLua& interpreter)
{
    const int status = compile(interpreter);
    if (status != 0)
        return status;
    const bool called = interpreter.lua_call_function(nullptr, 0, 0);
    return take_error(interpreter, called ? 0 : 1);
}

int map_lua_chunk::run_if_present(YLua& interpreter) { return empty() ? 0 : run(interpreter); }

std::string map_lua_chunk::error_text()
{
    translate_errors(error);
    return error;
}

std::string map_lua_chunk::position_marker() const
{
    // The interpreter names a chunk loaded from text as
    // [string "name"], cut at the first line break and after 43 characters
    // (then "..." follows); a name starting with '=' stands as it is, one
    // starting with '@' as a file name, of which the last 52 characters are
    // kept after "...".
    const size_t id_size = LUA_IDSIZE;
    std::string id;
    if (!context.empty() && context[0] == '=')
        id = context.substr(1, id_size - 1);
    else if (!context.empty() && context[0] == '@')
    {
        const std::string name = context.substr(1);
        const size_t room = id_size - sizeof(" '...' ");
        id = name.size() > room ? "..." + name.substr(name.size() - room) : name;
    }
    else
    {
        const size_t room = id_size - sizeof(" [string \"...\"] ");
        size_t length = context.find_first_of("\n\r");
        if (length == std::string::npos)
            length = context.size();
        const bool cut = length > room || length < context.size();
        if (length > room)
            length = room;
        id = "[string \"" + context.substr(0, length) + (cut ? "..." : "") + "\"]";
    }
    return id + ":";
}

std::string map_lua_chunk::translate_error_line(const std::string& s, bool location_only) const
{
    const std::string marker = position_marker();
    const std::string::size_type at = s.find(marker);
    if (at == std::string::npos)
        return s;
    const std::string::size_type start = at + marker.size();
    std::string text = s;
    std::string::size_type end = text.size();
    const std::string::size_type colon = text.find(':', start);
    if (colon != std::string::npos)
    {
        // A number past the int range (a damaged message) is clamped, so the
        // sum below cannot overflow.
        long n = strtol(text.substr(start, colon - start).c_str(), nullptr, 10);
        n = std::max<long>(INT_MIN, std::min<long>(INT_MAX, n));
        const std::string number = std::to_string(static_cast<long long>(n) + first_line - 1);
        text.replace(start, colon - start, number);
        end = start + number.size();
    }
    const std::string tail = location_only ? text.substr(start, end - start) : text.substr(start);
    const std::string& where = file.empty() ? context : file;
    return text.substr(0, at) + where + ":" + tail;
}

bool map_lua_chunk::translate_errors(std::string& text) const
{
    const std::string marker = position_marker();
    const std::string::size_type at = text.find(marker);
    if (at == std::string::npos)
        return false;
    if (at == 0)
    {
        text = translate_error_line(text, false);
        return true;
    }

    // A message followed by a traceback: the heading and the outermost
    // entry are dropped, and the chunk's own entries are kept translated.
    const std::vector<std::string> pieces = split_string("\n", text, true, false);
    const std::string name = marker.substr(0, marker.size() - 1);
    std::string result = pieces.empty() ? "" : pieces[0];
    bool first = true;
    for (size_t i = 2; i + 1 < pieces.size(); ++i)
    {
        if (pieces[i].find(context) == std::string::npos
            && pieces[i].find(name) == std::string::npos)
            continue;
        if (first)
            result = error_location(pieces[i]) + ": " + result;
        else
            result += "\n" + translate_error_line(pieces[i], false);
        first = false;
    }
    text = result;
    return true;
}
