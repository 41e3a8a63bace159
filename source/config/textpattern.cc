#include "config/textpattern.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <lua.hpp>
#include <map>

#include "config/lua_userdata.h"
#include "config/ylua.h"
#include "foundation/version.h"

REVISION("$Rev: 10455 $");

base_pattern::~base_pattern() = default;

bool channel_filter::matches(const std::string& text, int on_channel) const
{
    if (channel != -1 && channel != on_channel)
        return false;
    return pattern.empty() || pattern.matches(text);
}

// ---------------------------------------------------------------------------
// Search expressions

namespace
{
struct pattern_operator
{
    const char* token;
    const char* lua;
    bool pre;  // ends a literal before it
    bool post; // begins a literal after it
};
} // namespace

// In the order they are tried.
static const pattern_operator pattern_operators[] = {
    {"<<", " ( ", false, true}, {">>", " ) ", true, false}, {"!!", " not ", false, true},
    {"==", " == ", true, true}, {"^^", " ~= ", true, true}, {"&&", " and ", true, true},
    {"||", " or ", true, true},
};

static const char* const pattern_white_space = " \t\n\r";

bool uses_pattern_operators(const std::string& text)
{
    for (const pattern_operator& op : pattern_operators)
        if (text.find(op.token) != std::string::npos)
            return true;
    return false;
}

static void trim_left(std::string& s)
{
    s.erase(0, std::min(s.find_first_not_of(pattern_white_space), s.size()));
}

// The literal as a Lua long string. Search texts never hold "[[" or "]]";
// a literal that ends in ']' (a character class, say) takes a bracket level
// whose closing cannot run into that ']'.
static std::string lua_long_string(const std::string& literal)
{
    if (literal.empty() || literal.back() != ']')
        return "[[" + literal + "]]";
    std::string level = "=";
    while ((literal + "]").find("]" + level + "]") != std::string::npos)
        level += "=";
    return "[" + level + "[" + literal + "]" + level + "]";
}

static void emit_literal(std::string& expression, std::string& literal)
{
    expression += " pmatch(" + lua_long_string(literal) + ", text, false) ";
    literal.clear();
}

static void flush_literal(std::string& expression, std::string& literal)
{
    literal.erase(literal.find_last_not_of(pattern_white_space) + 1);
    emit_literal(expression, literal);
}

std::string search_expression_to_lua(const std::string& pattern)
{
    std::string expression;
    std::string literal;
    const pattern_operator* previous = nullptr;

    for (size_t i = 0; i < pattern.size();)
    {
        const pattern_operator* found = nullptr;
        for (const pattern_operator& op : pattern_operators)
            if (pattern.compare(i, 2, op.token) == 0)
            {
                found = &op;
                break;
            }
        if (!found)
        {
            literal += pattern[i++];
            continue;
        }
        if (found->pre)
        {
            if (!previous)
                flush_literal(expression, literal);
            else if (previous->post)
            {
                trim_left(literal);
                flush_literal(expression, literal);
            }
        }
        expression += found->lua;
        i += 2;
        previous = found;
    }
    // The last literal, also when no operator came at all.
    if (!previous || previous->post)
    {
        trim_left(literal);
        emit_literal(expression, literal);
    }
    return expression;
}

std::unique_ptr<base_pattern> make_search_pattern(const std::string& text)
{
    if (uses_pattern_operators(text))
        return std::make_unique<lua_text_pattern>(text);
    return std::make_unique<basic_text_pattern>(text, true);
}

static unsigned long lua_pattern_counter = 0;

lua_text_pattern::lua_text_pattern(const std::string& pattern) : pattern(pattern)
{
    char name[48];
    snprintf(name, sizeof(name), "__ch_stash_search_%lu", lua_pattern_counter++);
    lua_fn_name = name;
}

lua_text_pattern::~lua_text_pattern()
{
    if (translated && !lua_fn_name.empty() && ylua.has_state())
    {
        lua_pushnil(ylua.lua_state());
        ylua.lua_set_global(lua_fn_name.c_str());
    }
}

bool lua_text_pattern::translate() const
{
    if (pattern.find("]]") != std::string::npos || pattern.find("[[") != std::string::npos)
        return false;
    const std::string code =
        "function " + lua_fn_name + "(text) return " + search_expression_to_lua(pattern) + " end";
    translated = true;
    if (ylua.lua_execstring(code.c_str(), "stash-search", 0) != 0)
        translated = isvalid = false;
    return translated;
}

bool lua_text_pattern::valid() const
{
    if (!isvalid)
        return false;
    return translated || translate();
}

bool lua_text_pattern::matches(const std::string& text) const
{
    if (!valid())
        return false;
    return ylua.lua_call_boolean(false, lua_fn_name.c_str(), "s", text.c_str());
}

// ---------------------------------------------------------------------------
// pmatch

static std::map<std::string, basic_text_pattern> pmatch_cache;

// Patterns longer than this are compiled for their call alone: a hundred
// cached texts of any length would hold memory no cap sees.
static const size_t PMATCH_CACHED_PATTERN_MAX_BYTES = 1024;
// Steps of a regular-expression search counted as one Lua instruction for
// the watchdog.
static const unsigned long REGEX_STEPS_PER_INSTRUCTION = 20;

// Charges the steps of the searches since the count was started to the
// script's watchdog.
static void charge_regex_search(lua_State* ls)
{
    charge_lua_instructions(
        ls, static_cast<long>(take_pattern_search_steps() / REGEX_STEPS_PER_INSTRUCTION));
}

size_t pmatch_cache_size() { return pmatch_cache.size(); }

static int lua_pmatch(lua_State* ls)
{
    size_t pattern_length = 0, text_length = 0;
    const char* pattern = luaL_checklstring(ls, 1, &pattern_length);
    const char* text = luaL_checklstring(ls, 2, &text_length);
    const bool match_case = !(lua_isboolean(ls, 3) && !lua_toboolean(ls, 3));

    bool matched = false;
    take_pattern_search_steps();
    {
        // The key is the text alone: the case mode of the call that stored a
        // pattern stays with it until the cache is emptied.
        const std::string key(pattern, pattern_length);
        if (pattern_length > PMATCH_CACHED_PATTERN_MAX_BYTES)
            matched = basic_text_pattern(key, !match_case).matches(std::string(text, text_length));
        else
        {
            auto cached = pmatch_cache.find(key);
            if (cached == pmatch_cache.end())
            {
                if (pmatch_cache.size() > 100)
                    pmatch_cache.clear();
                cached = pmatch_cache.emplace(key, basic_text_pattern(key, !match_case)).first;
            }
            matched = cached->second.matches(std::string(text, text_length));
        }
    }
    // Charged once no C++ object is left for the watchdog's kill to skip.
    charge_regex_search(ls);
    lua_pushboolean(ls, matched);
    return 1;
}

void register_pmatch(lua_State* ls)
{
    push_charged_function(ls, lua_pmatch);
    lua_setglobal(ls, "pmatch");
}

// ---------------------------------------------------------------------------
// yorel.regex and yorel.message_filter. The userdata own their pattern; the
// collector frees it and leaves null behind, so a collector called again
// from a script finds nothing to free.

// The C heap a pattern userdata at `index` holds (its text and compiled form)
// made visible to the interpreter's memory cap: a block of that size hangs
// from the userdata's environment and goes with it. The pattern is already
// the userdata's, so a memory error here leaks nothing.
static void weigh_pattern_userdata(lua_State* ls, int index, const basic_text_pattern& pattern)
{
    const size_t bytes =
        pattern.tostring().size() + compiled_pattern_bytes(pattern.compiled_form());
    lua_createtable(ls, 1, 0);
    lua_newuserdata(ls, bytes);
    lua_rawseti(ls, -2, 1);
    lua_setfenv(ls, index);
}

int lua_regex(lua_State* ls)
{
    const char* pattern = luaL_checkstring(ls, 1);
    void** block = new_lua_userdata_regex(ls);
    basic_text_pattern* made = new basic_text_pattern(pattern);
    *block = made;
    weigh_pattern_userdata(ls, lua_gettop(ls), *made);
    return 1;
}

static int regex_matches(lua_State* ls)
{
    void** block = static_cast<void**>(luaL_checkudata(ls, 1, "yorel.regex"));
    const char* text = luaL_checkstring(ls, lua_gettop(ls));
    const basic_text_pattern* pattern = static_cast<basic_text_pattern*>(*block);
    take_pattern_search_steps();
    const bool matched = pattern && pattern->matches(text);
    charge_regex_search(ls);
    lua_pushboolean(ls, matched);
    return 1;
}

static int regex_collect(lua_State* ls)
{
    void** block = static_cast<void**>(luaL_checkudata(ls, 1, "yorel.regex"));
    delete static_cast<basic_text_pattern*>(*block);
    *block = nullptr;
    return 0;
}

int lua_message_filter(lua_State* ls)
{
    const char* pattern = luaL_checkstring(ls, 1);
    int channel = -1;
    if (lua_type(ls, 2) == LUA_TNUMBER)
    {
        channel = lua_number_to_int(lua_tonumber(ls, 2));
    }
    void** block = new_lua_userdata_messf(ls);
    channel_filter* made = new channel_filter(pattern, channel);
    *block = made;
    weigh_pattern_userdata(ls, lua_gettop(ls), made->pattern);
    return 1;
}

static int messf_matches(lua_State* ls)
{
    void** block = static_cast<void**>(luaL_checkudata(ls, 1, "yorel.messf"));
    const char* text = luaL_checkstring(ls, 2);
    const int channel = lua_number_to_int(luaL_checknumber(ls, 3));
    const channel_filter* filter = static_cast<channel_filter*>(*block);
    take_pattern_search_steps();
    const bool matched = filter && filter->matches(text, channel);
    charge_regex_search(ls);
    lua_pushboolean(ls, matched);
    return 1;
}

static int messf_collect(lua_State* ls)
{
    void** block = static_cast<void**>(luaL_checkudata(ls, 1, "yorel.messf"));
    delete static_cast<channel_filter*>(*block);
    *block = nullptr;
    return 0;
}

void register_pattern_metatables(lua_State* ls)
{
    static const luaL_Reg regex_methods[] = {{"matches", regex_matches}, {nullptr, nullptr}};
    static const luaL_Reg messf_methods[] = {{"matches", messf_matches}, {nullptr, nullptr}};
    register_lua_metatable(ls, "yorel.regex", regex_methods, regex_collect);
    register_lua_metatable(ls, "yorel.messf", messf_methods, messf_collect);
}
