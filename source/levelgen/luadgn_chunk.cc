/*
 * Gathers numbered lines of Lua into one source text, loads and runs it, and maps positions in the
 * interpreter's messages back to the original lines. `add` keeps the line arithmetic that
 * translation relies on, `run` goes through `compile`, and both leave their message in `error`.
 * `position_marker` rebuilds the interpreter's spelling of `context`, and the translators search
 * messages for it, so `context` must stay unchanged between loading and translating.
 */
#include "levelgen/luadgn_chunk.h"

#include <cstdlib>
#include <lua.hpp>
#include <vector>

#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10500 $");

map_lua_chunk::map_lua_chunk(const std::string& ctx) : context(ctx) {}

// Keeps `context`, so the chunk can be filled again under the same name; -1 stands for no line
// added yet.
void map_lua_chunk::clear()
{
    file.clear();
    source.clear();
    error.clear();
    first_line = last_line = -1;
}

void map_lua_chunk::add(int line, const std::string& text)
{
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
    // Pieces added under one number share a chunk line; the blank keeps their tokens from running
    // together.
    source += ' ';
    source += text;
    last_line = line;
}

bool map_lua_chunk::empty() const
{
    return source.find_first_not_of(" \t\n\r") == std::string::npos;
}

int map_lua_chunk::compile(YLua& interpreter)
{
    if (empty())
    {
        source.clear();
        return E_CHUNK_EMPTY;
    }
    const int status = interpreter.lua_loadbuffer(source.data(), source.size(), context.c_str());
    error = status == 0 ? "" : interpreter.error;
    return status;
}

// An empty chunk comes back as E_CHUNK_EMPTY without any call, so a caller must tell that apart
// from a load error.
int map_lua_chunk::run(YLua& interpreter)
{
    const int status = compile(interpreter);
    if (status != 0)
        return status;
    const bool called = interpreter.lua_call_function(nullptr, 0, 0);
    error = called ? "" : interpreter.error;
    return called ? 0 : 1;
}

// Rewrites the stored `error` itself, so the interpreter's own wording is gone afterwards.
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
        // A line break marks the name as cut even when it is short: "a\nb" becomes [string
        // "a..."].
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
        const long n = strtol(text.substr(start, colon - start).c_str(), nullptr, 10);
        const std::string number = std::to_string(n + first_line - 1);
        text.replace(start, colon - start, number);
        end = start + number.size();
    }
    // Text before the marker is kept in both modes; `location_only` drops only what follows the
    // number.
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
    // Without the ':' an entry that names the chunk but gives no position still matches, and
    // passes through untranslated.
    const std::string name = marker.substr(0, marker.size() - 1);
    std::string result = pieces.empty() ? "" : pieces[0];
    bool first = true;
    for (size_t i = 2; i + 1 < pieces.size(); ++i)
    {
        if (pieces[i].find(name) == std::string::npos)
            continue;
        // The innermost matching entry supplies the position put before the message; later ones
        // follow on lines of their own. If none match, the message line stands alone.
        if (first)
            result = error_location(pieces[i]) + ": " + result;
        else
            result += "\n" + translate_error_line(pieces[i], false);
        first = false;
    }
    text = result;
    return true;
}
