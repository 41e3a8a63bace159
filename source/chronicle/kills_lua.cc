// The hook "c_kill_list" and the Lua module `kills` that it writes with.
//
// Rows reach a script as light userdata. A light userdata cannot be checked
// by Lua itself, so every function of the module accepts a row only when it
// points at a row of the hook call in progress, and the dump text only while
// the kills text is being built; anything else raises a Lua error.
#include "chronicle/kills_lua.h"

#include <algorithm>
#include <cstdio>
#include <lua.hpp>

#include "config/ylua.h"
#include "config/ylua_call.h"
#include "foundation/version.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "chronicle/kills.h"
#include "chronicle/kills_hook.h"
#include "world/place.h"

// Passes lists of kill rows to a user's Lua function and gives that script the functions to read
// the rows and append lines to the text. A session points the shared state at one string. Each
// list call then stores that string's address in the Lua registry and exposes its rows while the
// script runs. Readers look a handle up among the exposed rows by address, and writers append only
// when the registry's pointer equals the session's. So a session on the same string must be alive
// before a list call, and a list call must come before the total call.
REVISION("$Rev: 10531 $");

namespace
{
// The text being built and the rows of the call in progress.
std::string* current_text = nullptr;
// Borrowed, not owned, and null except during a list call. Rows are recognised by their address,
// so the vector must not grow or move while the hook runs.
const std::vector<kill_export>* current_rows = nullptr;
std::string last_error;

constexpr const char* TEXT_KEY = "cr_skill";
constexpr int HOOK_INSTRUCTION_COUNT = 500000;

// Keeps the rows valid for one call.
struct rows_in_call
{
    // Set and reset are tied to a scope, so that each way out of the list call clears the pointer.
    // The total call makes no such object, so a row handle that a script kept from earlier raises
    // an error there.
    explicit rows_in_call(const std::vector<kill_export>* rows) { current_rows = rows; }
    ~rows_in_call() { current_rows = nullptr; }
};

// Expects the `nargs` arguments already pushed, first one deepest, and discards whatever the
// script returns.
bool call_hook(int nargs)
{
    const bool ran = ylua.lua_call_function("c_kill_list", nargs, 0);
    last_error = ran ? "" : ylua.error;
    return ran;
}
} // namespace

// The old interval is saved in the initializer, before the body overwrites it. Sessions do not
// nest: the end of one sets the text to null, not to an earlier session's string.
kill_hook_session::kill_hook_session(std::string& text)
    : kept_instruction_count(ylua.hook_instruction_count)
{
    ylua.hook_instruction_count = HOOK_INSTRUCTION_COUNT;
    current_text = &text;
}

kill_hook_session::~kill_hook_session()
{
    ylua.hook_instruction_count = kept_instruction_count;
    current_text = nullptr;
    current_rows = nullptr;
    if (ylua.has_state())
    {
        lua_State* ls = ylua.lua_state();
        // Assigning nil removes the registry key, and lua_setfield pops the nil, so the stack is
        // left as it was.
        lua_pushnil(ls);
        lua_setfield(ls, LUA_REGISTRYINDEX, TEXT_KEY);
    }
}

bool call_kill_list_hook(std::string& text, const std::vector<kill_export>& rows, const char* label,
                         bool separator)
{
    last_error.clear();
    // Without an interpreter no script can have defined the hook.
    if (!ylua.has_state())
        return false;
    lua_State* ls = ylua.lua_state();
    // This must be the same string the session was built with, because text_in_registry compares
    // the two addresses before a write.
    lua_pushlightuserdata(ls, &text);
    ylua.lua_set_registry(TEXT_KEY);

    // Lives until the function returns, thus through the call_hook in the return statement.
    const rows_in_call in_call(&rows);
    lua_createtable(ls, static_cast<int>(rows.size()), 0);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Lua takes only a non-const pointer; the module reads the row back through a const one.
        // Lua lists count from 1, so row 0 lands at index 1.
        lua_pushlightuserdata(ls, const_cast<kill_export*>(&rows[i]));
        lua_rawseti(ls, -2, static_cast<int>(i + 1));
    }
    // A missing label is still pushed, as nil, so that the separator flag stays the third
    // argument.
    if (label)
        lua_pushstring(ls, label);
    else
        lua_pushnil(ls);
    lua_pushboolean(ls, separator);
    return call_hook(3);
}

// Takes no string to write to: the script's writes go through the registry entry that an earlier
// list call of the same session left. The nil in place of the row table lets the script tell this
// call from a list call.
bool call_kill_list_total_hook(const std::string& total_text)
{
    last_error.clear();
    if (!ylua.has_state())
        return false;
    lua_State* ls = ylua.lua_state();
    lua_pushnil(ls);
    lua_pushlstring(ls, total_text.data(), total_text.size());
    return call_hook(2);
}

const std::string& kill_hook_error() { return last_error; }

// ---------------------------------------------------------------------------
// The module.

// The row of argument 1: null (and no results for the caller) for a light
// userdata without a reference; a Lua error for anything else that is not a
// row of the call in progress.
static const kill_export* row_argument(lua_State* ls)
{
    if (!lua_islightuserdata(ls, 1))
        luaL_argerror(ls, 1, "Unexpected argument type");
    const void* p = lua_touserdata(ls, 1);
    if (!p)
        return nullptr;
    // The pointer is only compared, and not followed until it matches, so a stale handle is never
    // read through. The search is linear in the number of rows.
    if (current_rows)
        for (const kill_export& row : *current_rows)
            if (&row == p)
                return &row;
    luaL_error(ls, "kill entry is not valid outside its c_kill_list call");
    return nullptr;
}

// `push` is an expression that may use `row` and `ls` and must leave exactly one value on the
// stack. A null handle gives the script no result at all.
#define KILL_ROW_FUNCTION(name, push)                                                              \
    static int name(lua_State* ls)                                                                 \
    {                                                                                              \
        const kill_export* row = row_argument(ls);                                                 \
        if (!row)                                                                                  \
            return 0;                                                                              \
        push;                                                                                      \
        return 1;                                                                                  \
    }

// Kind -1 is shared by ghosts and pandemonium lords, and only the description tells them apart.
// The wording searched for must therefore match the one the descriptions are made with.
static bool row_is_ghost(const kill_export& row)
{
    return row.monnum == -1 && row.desc.find("The ghost of") != std::string::npos;
}

static bool valid_kind(int monnum) { return monnum >= 0 && monnum < NUM_MONSTERS; }

static const char* row_modifier_name(const kill_export& row)
{
    switch (row.modifier)
    {
    case KILL_MOD_ZOMBIE:
        return "zombie";
    case KILL_MOD_SKELETON:
        return "skeleton";
    case KILL_MOD_SIMULACRUM:
        return "simulacrum";
    case KILL_MOD_SPECTRE:
        return "spectre";
    case KILL_MOD_SHAPESHIFTER:
        return "shapeshifter";
    default:
        return "";
    }
}

// The modifier outranks the kind: a zombie of a natural monster is "undead". The range test relies
// on the modifiers from zombie to spectre standing together in their enum, and the names on the
// order of the holiness numbers, so that 2 gives "undead". A kind out of range becomes -1 and
// reads as "strange".
static const char* row_holiness(const kill_export& row)
{
    if (row.monnum == -1)
        return row_is_ghost(row) ? "undead" : "demonic";
    if (row.modifier >= KILL_MOD_ZOMBIE && row.modifier <= KILL_MOD_SPECTRE)
        return "undead";
    static const char* const names[] = {"holy",    "natural",   "undead",
                                        "demonic", "nonliving", "plant"};
    const int holiness = valid_kind(row.monnum) ? mons_type_holiness(row.monnum) : -1;
    return holiness >= 0 && holiness < 6 ? names[holiness] : "strange";
}

static std::string row_symbol(const kill_export& row)
{
    // The range ends before the spectre, which has a letter of its own below. Size 1 gives "z";
    // another size, or a kind out of range, gives "Z".
    if (row.modifier >= KILL_MOD_ZOMBIE && row.modifier <= KILL_MOD_SIMULACRUM)
        return valid_kind(row.monnum) && mons_type_zombie_size(row.monnum) == 1 ? "z" : "Z";
    if (row.modifier == KILL_MOD_SPECTRE)
        return "W";
    if (row.monnum == MONS_PROGRAM_BUG)
        return " ";
    if (row.monnum == -1)
        return row_is_ghost(row) ? "p" : "&";
    if (!valid_kind(row.monnum))
        return " ";
    return std::string(1, static_cast<char>(monster_glyph(row.monnum) & 0xff));
}

// lua_pushstring copies its text, so the temporary string behind row_symbol need only last for the
// push.
KILL_ROW_FUNCTION(kills_nkills, lua_pushnumber(ls, row->nkills))
KILL_ROW_FUNCTION(kills_exp, lua_pushnumber(ls, row->exp))
KILL_ROW_FUNCTION(kills_base_name, lua_pushstring(ls, row->base_name.c_str()))
KILL_ROW_FUNCTION(kills_desc, lua_pushstring(ls, row->desc.c_str()))
KILL_ROW_FUNCTION(kills_monnum, lua_pushnumber(ls, row->monnum))
KILL_ROW_FUNCTION(kills_modifier, lua_pushstring(ls, row_modifier_name(*row)))
KILL_ROW_FUNCTION(kills_holiness, lua_pushstring(ls, row_holiness(*row)))
KILL_ROW_FUNCTION(kills_symbol, lua_pushstring(ls, row_symbol(*row).c_str()))
KILL_ROW_FUNCTION(kills_isghost, lua_pushboolean(ls, row_is_ghost(*row)))
KILL_ROW_FUNCTION(kills_ispandemon, lua_pushboolean(ls, row->monnum == -1 && !row_is_ghost(*row)))
KILL_ROW_FUNCTION(kills_isunique,
                  lua_pushboolean(ls, valid_kind(row->monnum) && mons_type_unique(row->monnum)))

static int kills_places(lua_State* ls)
{
    const kill_export* row = row_argument(ls);
    if (!row)
        return 0;
    lua_createtable(ls, static_cast<int>(row->places.size()), 0);
    for (size_t i = 0; i < row->places.size(); ++i)
    {
        lua_pushnumber(ls, row->places[i]);
        lua_rawseti(ls, -2, static_cast<int>(i + 1));
    }
    return 1;
}

static int kills_place_name(lua_State* ls)
{
    const lua_Number n = luaL_checknumber(ls, 1);
    // Keeps the low 16 bits, the width of a packed place: 65537 becomes 1. The argument is a plain
    // number, such as kills_places returns, so this works outside a list call too.
    const packed_place place = static_cast<packed_place>(lua_number_to_int(n) & 0xFFFF);
    lua_pushstring(ls, short_place_name(place).c_str());
    return 1;
}

// The text that the hook call in progress writes to, or null.
static std::string* text_in_registry(lua_State* ls)
{
    lua_getfield(ls, LUA_REGISTRYINDEX, TEXT_KEY);
    void* p = lua_islightuserdata(ls, -1) ? lua_touserdata(ls, -1) : nullptr;
    lua_pop(ls, 1);
    // Null is tested first, as after a session both pointers are null and would compare equal. A
    // mismatch leaves a message on stderr and the writers then append nothing, without stopping
    // the script.
    if (!p || p != current_text)
    {
        fprintf(stderr, "Can't find kill string?\n");
        return nullptr;
    }
    return current_text;
}

// The most text the hooks may write into one kill list.
static constexpr size_t MAX_KILL_SCRIPT_TEXT = 1024 * 1024;

// Charges the bytes to the watchdog and appends them with a line break, or
// raises an error once the list's text would pass its bound.
static void append_kill_text(lua_State* ls, std::string& text, const char* s, size_t length)
{
    // The added 1 makes even an empty line cost something, and the charge comes before the text
    // grows.
    get_lua_owner(ls).charge_watchdog(
        ls, static_cast<long>(length / LUA_SAVE_FILE_BYTES_PER_INSTRUCTION) + 1);
    // The 1 is the line break. With 1048570 bytes already there, 6 are left: a 5-byte line fits
    // and a 6-byte one raises the error. The min keeps the subtraction from wrapping when the text
    // is already past the bound.
    if (length + 1 > MAX_KILL_SCRIPT_TEXT - std::min(text.size(), MAX_KILL_SCRIPT_TEXT))
        luaL_error(ls, "kills: the kill list's text would pass %d bytes",
                   static_cast<int>(MAX_KILL_SCRIPT_TEXT));
    text.append(s, length).append("\n");
}

static int kills_rawwrite(lua_State* ls)
{
    size_t length = 0;
    const char* s = luaL_checklstring(ls, 1, &length);
    if (std::string* text = text_in_registry(ls))
        append_kill_text(ls, *text, s, length);
    return 0;
}

static int kills_write(lua_State* ls)
{
    const kill_export* row = row_argument(ls);
    if (!row)
        return 0;
    if (std::string* text = text_in_registry(ls))
        append_kill_text(ls, *text, row->desc.data(), row->desc.size());
    return 0;
}

static int kills_summary(lua_State* ls)
{
    if (!lua_istable(ls, 1))
        luaL_argerror(ls, 1, "Unexpected argument type, wanted table");
    // Each row of the list is charged to the watchdog before the walk.
    charge_lua_instructions(ls, static_cast<long>(lua_objlen(ls, 1)));
    unsigned long sum = 0;
    // Walks from index 1 to the first nil, so entries after a gap are not counted. Null handles
    // are skipped, and a row listed twice is added twice.
    for (int i = 1;; ++i)
    {
        lua_rawgeti(ls, 1, i);
        if (lua_isnil(ls, -1))
        {
            lua_pop(ls, 1);
            break;
        }
        if (!lua_islightuserdata(ls, -1))
            luaL_argerror(ls, 1, "Unexpected argument type");
        const void* p = lua_touserdata(ls, -1);
        // The pointer is held in `p`, so the entry can be popped at once and the stack does not
        // grow with the list.
        lua_pop(ls, 1);
        if (!p)
            continue;
        const kill_export* row = nullptr;
        if (current_rows)
            for (const kill_export& r : *current_rows)
                if (&r == p)
                    row = &r;
        if (!row)
            luaL_error(ls, "kill entry is not valid outside its c_kill_list call");
        sum += static_cast<unsigned long>(row->nkills);
    }
    // No kills give an empty string, not a line saying 0. Rows of 3 and 4 kills give "7 creatures
    // vanquished.", and a sum of 1 drops the "s".
    if (sum == 0)
    {
        lua_pushstring(ls, "");
        return 1;
    }
    char line[120];
    snprintf(line, sizeof line, "%lu creature%s vanquished.", sum, sum > 1 ? "s" : "");
    lua_pushstring(ls, line);
    return 1;
}

void open_kills_module(lua_State* ls)
{
    // The names on the left are what user scripts call, so renaming one breaks them. `write` takes
    // a row and appends its description, while `rawwrite` takes the text itself.
    static const luaL_Reg functions[] = {
        {"nkills", kills_nkills},
        {"exp", kills_exp},
        {"base_name", kills_base_name},
        {"desc", kills_desc},
        {"monnum", kills_monnum},
        {"modifier", kills_modifier},
        {"places", kills_places},
        {"place_name", kills_place_name},
        {"holiness", kills_holiness},
        {"symbol", kills_symbol},
        {"isghost", kills_isghost},
        {"ispandemon", kills_ispandemon},
        {"isunique", kills_isunique},
        {"rawwrite", kills_rawwrite},
        {"write", kills_write},
        {"summary", kills_summary},
        {nullptr, nullptr},
    };
    register_charged_functions(ls, "kills", functions);
    lua_pop(ls, 1);
}
