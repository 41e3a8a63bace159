/*
 * Functions that Lua chunks call to read and change a map definition: its depths, tags, glyph
 * rows, transformers, monster and item slots. An entry point at the end instantiates `statement`
 * with a body; the wrapper first charges the instruction budget for the argument texts, then runs
 * the body. Bodies that work on a map take it from argument 1 through checked_map and convert the
 * others with text_arg and int_arg. A failing body throws a statement_error, which the wrapper
 * turns into a Lua error after the body's objects are destroyed. Bodies return the number of
 * values they left on the Lua stack.
 */
#include "levelgen/map_statements.h"

#include <cmath>
#include <lua.hpp>
#include <string>
#include <vector>

#include "config/ylua.h"
#include "foundation/format.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "levelgen/luadgn.h"
#include "levelgen/mapdef.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/level_id.h"

REVISION("$Rev: 10433 $");

// A statement's failure, thrown inside its body and raised as a Lua error by
// `statement` once every C++ object of the body is gone: no Lua error may
// unwind past a destructor.
namespace
{
enum class raise_kind
{
    message,   // a Lua error with the calling line's position
    argument,  // the interpreter's argument error with this text
    type_error // the standard argument error naming the expected type
};

// Carries a failure from the body to `statement`. Only the fields that the kind needs hold
// anything useful: a message leaves arg at 0, and a type error leaves the text empty and sets
// expected_type instead.
struct statement_error
{
    raise_kind kind;
    int arg;
    std::string text;
    // The expected type of a type error, a literal that outlives the body.
    const char* expected_type = nullptr;
};

// The standard argument error reads the type of the argument as it stands
// on the stack: nothing may be pushed before it, or a missing argument
// would be named by the pushed value's type.
[[noreturn]] void fail_type(int arg, const char* expected_type)
{
    throw statement_error{raise_kind::type_error, arg, std::string(), expected_type};
}
} // namespace

// For failures that belong to no single argument. The text needs no position of its own, since
// `statement` puts the calling line in front.
[[noreturn]] static void fail(const std::string& text)
{
    throw statement_error{raise_kind::message, 0, text};
}

// The argument number is the stack index, counted from 1, so the first one after the map is 2.
[[noreturn]] static void fail_argument(int arg, const std::string& text)
{
    throw statement_error{raise_kind::argument, arg, text};
}

// The bytes of the texts among the arguments, charged before the statement
// parses them (and before any C++ object exists: the charge may raise the
// watchdog's kill).
static void charge_statement_texts(lua_State* ls)
{
    // Only real strings are counted. The type test also keeps lua_objlen away from numbers, which
    // Lua 5.1 would convert to strings in place, and bodies such as map_body tell numbers from
    // strings by their type.
    size_t bytes = 0;
    for (int arg = 1, top = lua_gettop(ls); arg <= top; ++arg)
        if (lua_type(ls, arg) == LUA_TSTRING)
            bytes += lua_objlen(ls, arg);
    charge_lua_instructions(ls, static_cast<long>(bytes) * MAP_STATEMENT_INSTRUCTIONS_PER_BYTE);
}

// Body is a template argument, so each instantiation is a plain function that Lua can call without
// any context. The calls that raise the Lua error do not return, so what they need is first copied
// into plain locals or onto the Lua stack; the exception and its string are gone once the catch
// block ends.
template <int (*Body)(lua_State*)> static int statement(lua_State* ls)
{
    charge_statement_texts(ls);
    raise_kind kind;
    int arg;
    const char* expected_type = nullptr;
    try
    {
        return Body(ls);
    }
    catch (const statement_error& error)
    {
        kind = error.kind;
        arg = error.arg;
        expected_type = error.expected_type;
        if (kind != raise_kind::type_error)
            lua_pushlstring(ls, error.text.data(), error.text.size());
    }
    switch (kind)
    {
    case raise_kind::message:
        // Level 1 is the function that called the statement. The position is pushed above the
        // message, moved below it, and the two are joined: "chunk:7: " and "Map is empty" become
        // "chunk:7: Map is empty".
        luaL_where(ls, 1);
        lua_insert(ls, -2);
        lua_concat(ls, 2);
        return lua_error(ls);
    case raise_kind::argument:
        // The top of the stack is the text pushed in the catch block, so the pointer stays valid
        // without any C++ string.
        return luaL_argerror(ls, arg, lua_tostring(ls, -1));
    case raise_kind::type_error:
    default:
        return luaL_typerror(ls, arg, expected_type);
    }
}

// ---------------------------------------------------------------------------
// Arguments

static map_def& checked_map(lua_State* ls)
{
    if (!luaL_checkudata(ls, 1, "dgn.mtmap"))
        fail_type(1, "dgn.mtmap");
    // The userdata block holds a pointer to the map, not the map itself, hence the two levels of
    // indirection. What a statement changes is therefore seen by everyone who holds that map.
    const map_def* const* ud = static_cast<const map_def* const*>(lua_touserdata(ls, 1));
    // The userdata points at a record the statement is meant to change.
    return *const_cast<map_def*>(*ud);
}

// Numbers are accepted too, since lua_isstring is true for them: 12 is read as "12", and Lua
// converts the stack slot itself. Code that must tell a number from a string has to test lua_type
// before calling this. Nil or a missing argument is a type error.
static std::string text_arg(lua_State* ls, int arg)
{
    size_t length = 0;
    const char* text = lua_isstring(ls, arg) ? lua_tolstring(ls, arg, &length) : nullptr;
    if (!text)
        fail_type(arg, "string");
    return std::string(text, length);
}

static int int_arg(lua_State* ls, int arg)
{
    if (!lua_isnumber(ls, arg))
        fail_type(arg, "number");
    // Numeric strings pass the test above as well. The range tests that follow are written negated
    // so that NaN, for which each comparison is false, is caught by the first one and gives
    // INT32_MIN instead of reaching lround.
    const lua_Number n = lua_tonumber(ls, arg);
    // Rounded to the nearest integer and held inside the int range.
    if (!(n > -2147483648.0))
        return INT32_MIN;
    if (!(n < 2147483647.0))
        return INT32_MAX;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The range tests ensure that the
    // rounded value fits an int.
    return static_cast<int>(std::lround(n));
}

// Returns 1, the count of pushed results, so that a body can end with `return push_text(...)`.
static int push_text(lua_State* ls, const std::string& text)
{
    lua_pushlstring(ls, text.data(), text.size());
    return 1;
}

static int push_rows(lua_State* ls, const std::vector<std::string>& rows)
{
    lua_createtable(ls, static_cast<int>(rows.size()), 0);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        push_text(ls, rows[i]);
        // Lua tables count from 1, so row 0 of the map is entry 1 here, while map_body takes row
        // numbers from 0. The call pops the row, which leaves the table on top for the next turn.
        lua_rawseti(ls, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Name, depths, place, tags, flags, chance, weight, welcome, orientation

static int name_body(lua_State* ls) { return push_text(ls, checked_map(ls).name); }

// `first` is the stack index where the depths begin: 2 after a map, 1 for the default list. With
// no argument there the list is returned as text, a nil there empties it, and anything else
// replaces it.
static int depths_statement(lua_State* ls, std::vector<depth_range>& depths, int first)
{
    if (lua_gettop(ls) < first)
        return push_text(ls, joined_text(depths.begin(), depths.end(), ", ", ", "));
    depths.clear();
    if (lua_isnil(ls, first))
        return 0;
    for (int arg = first, top = lua_gettop(ls); arg <= top; ++arg)
    {
        // One argument may name several depths, so the calls ("a,b", "c") and ("a", "b", "c") fill
        // the list alike.
        for (const std::string& piece : split_string(",", text_arg(ls, arg)))
        {
            try
            {
                depths.push_back(depth_range::parse(piece));
            }
            catch (const std::string& error)
            {
                // The parser throws a plain std::string, which `statement` does not catch. It has
                // to be turned into a statement_error here, or it would escape into the
                // interpreter.
                fail(error);
            }
        }
    }
    return 0;
}

static int depth_body(lua_State* ls) { return depths_statement(ls, checked_map(ls).depths, 2); }

// Takes no map: the depths start at argument 1 and go into the shared default_depths list instead
// of a map's own.
static int default_depth_body(lua_State* ls) { return depths_statement(ls, default_depths, 1); }

// Nil resets the place to a default-constructed level_id. The place is returned after a change as
// well as on a plain read.
static int place_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    if (lua_gettop(ls) >= 2)
    {
        if (lua_isnil(ls, 2))
            map.place = level_id();
        else
        {
            try
            {
                map.place = parse_level_id(text_arg(ls, 2));
            }
            catch (const std::string& error)
            {
                fail(error);
            }
        }
    }
    return push_text(ls, level_text(map.place, false, true));
}

// Setting adds to the tags already there; only nil clears them. The spaces around each added text
// keep neighbours apart: adding "a" and then "b" to an empty list gives " a  b ".
static int tags_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    if (lua_gettop(ls) >= 2)
    {
        if (lua_isnil(ls, 2))
            map.tags.clear();
        else
            map.tags += " " + trimmed_string(text_arg(ls, 2)) + " ";
    }
    return push_text(ls, map.tags);
}

static int tags_remove_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    for (int arg = 2, top = lua_gettop(ls); arg <= top; ++arg)
    {
        const std::string text = text_arg(ls, arg);
        // Each argument removes its first occurrence only, found as plain text and not as a whole
        // tag. Text that is not found is ignored, and the spaces around a removed one stay.
        const std::string::size_type found = map.tags.find(text);
        if (!text.empty() && found != std::string::npos)
            map.tags.erase(found, text.size());
    }
    return push_text(ls, map.tags);
}

static int flags_statement(lua_State* ls, map_flags map_def::*field, const char* const* names)
{
    map_def& map = checked_map(ls);
    const std::string text = text_arg(ls, 2);
    try
    {
        // The field is assigned only after the whole text has parsed, so an error leaves the old
        // flags in place.
        map.*field = map_flags::parse(names, text);
    }
    catch (const std::string& error)
    {
        fail_argument(2, error);
    }
    return 0;
}

static int lflags_body(lua_State* ls)
{
    return flags_statement(ls, &map_def::level_flags, level_flag_names);
}

static int bflags_body(lua_State* ls)
{
    return flags_statement(ls, &map_def::branch_flags, branch_flag_names);
}

static int chance_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    // An explicit nil in either place leaves both values alone and just reads the chance. A
    // missing argument does not count as nil for lua_isnil, so it reaches int_arg and raises a
    // type error.
    if (!lua_isnil(ls, 2) && !lua_isnil(ls, 3))
    {
        const int priority = int_arg(ls, 2);
        const int chance = int_arg(ls, 3);
        // Tested before either field is written, so the priority and the chance change together or
        // not at all. Both 0 and 10000 are allowed.
        if (chance < 0 || chance > 10000)
            fail_argument(2, make_stringf("Chance must be in the range [0,%d]", 10000));
        map.chance_priority = priority;
        map.chance = chance;
    }
    lua_pushnumber(ls, map.chance);
    return 1;
}

// An explicit nil reads the weight without changing it. A given number goes through int_arg, so
// 2.5 is stored as 3.
static int weight_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    if (!lua_isnil(ls, 2))
        map.weight = int_arg(ls, 2);
    lua_pushnumber(ls, map.weight);
    return 1;
}

static int welcome_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    // Messages add up: a second call adds another one and does not replace the first.
    map.welcome_messages.push_back(text_arg(ls, 2));
    return 0;
}

static int orient_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    if (lua_gettop(ls) >= 2)
    {
        if (lua_isnil(ls, 2))
            map.orient = -1;
        else
        {
            const std::string name = text_arg(ls, 2);
            // -2 marks a name that was not found, because -1 already stands for a map without an
            // orientation.
            int found = -2;
            for (int o = MAP_NONE; o <= MAP_FLOAT; ++o)
                if (name == map_orient_names[o])
                    found = o;
            if (found == -2)
                fail("Bad orient: " + name);
            // The empty name means no orientation given.
            map.orient = found == MAP_NONE ? -1 : found;
        }
    }
    return push_text(ls, map_orient_name(map.orient));
}

// ---------------------------------------------------------------------------
// Transformers

static int shuffle_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    if (lua_gettop(ls) < 2)
        return push_rows(ls, map.map.get_shuffle_strings());
    // Arguments are handled from left to right and a nil drops the shuffles gathered so far, so
    // passing nil and then "abc" replaces the old shuffles in one call.
    for (int arg = 2, top = lua_gettop(ls); arg <= top; ++arg)
    {
        if (lua_isnil(ls, arg))
        {
            map.map.clear_shuffles();
            continue;
        }
        // Unlike the depth and flag parsers, which throw, the adders report a failure as returned
        // text; empty text means success.
        const std::string error = map.map.add_shuffle(text_arg(ls, arg));
        if (!error.empty())
            fail(error);
    }
    return 0;
}

static int shuffle_remove_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    // Nil has no special meaning here, unlike in shuffle_body: it is a type error.
    for (int arg = 2, top = lua_gettop(ls); arg <= top; ++arg)
        map.map.remove_shuffle(text_arg(ls, arg));
    return 0;
}

static int subst_remove_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    for (int arg = 2, top = lua_gettop(ls); arg <= top; ++arg)
        map.map.remove_subst(text_arg(ls, arg));
    return 0;
}

typedef std::string (map_lines::*transformer_adder)(const std::string&);

// Shared body of the statements that add transformers. `add` and `type` must belong together: the
// number selects what a nil argument clears, so a mismatched pair would add one kind and clear
// another.
static int add_map_transformers(lua_State* ls, transformer_adder add, int type)
{
    map_def& map = checked_map(ls);
    for (int arg = 2, top = lua_gettop(ls); arg <= top; ++arg)
    {
        if (lua_isnil(ls, arg))
        {
            map.map.clear_transforms_of_type(type);
            continue;
        }
        const std::string error = (map.map.*add)(text_arg(ls, arg));
        if (!error.empty())
            fail(error);
    }
    return 0;
}

static int subst_body(lua_State* ls) { return add_map_transformers(ls, &map_lines::add_subst, 1); }

static int nsubst_body(lua_State* ls)
{
    return add_map_transformers(ls, &map_lines::add_nsubst, 2);
}

static int colour_body(lua_State* ls)
{
    return add_map_transformers(ls, &map_lines::add_colour, 4);
}

static int rtile_body(lua_State* ls)
{
    return add_map_transformers(ls, &map_lines::add_rocktile, 5);
}

static int ftile_body(lua_State* ls)
{
    return add_map_transformers(ls, &map_lines::add_floortile, 6);
}

// ---------------------------------------------------------------------------
// Level colours and tiles

static int level_colour(lua_State* ls, unsigned char map_def::*field, const char* black)
{
    map_def& map = checked_map(ls);
    if (lua_gettop(ls) >= 2)
    {
        const std::string name = text_arg(ls, 2);
        // Zero is black, which is refused for level colours, and a negative result is an unknown
        // name. Both must be ruled out before the cast to unsigned char below, which would turn -1
        // into 255.
        const int colour = colour_from_name(name, -1, true);
        if (colour == 0)
            fail_argument(2, black);
        if (colour < 0)
            fail_argument(2, "No such colour as '" + name + "'");
        map.*field = static_cast<unsigned char>(colour);
    }
    return push_text(ls, colour_name(map.*field));
}

static int lfloorcol_body(lua_State* ls)
{
    return level_colour(ls, &map_def::floor_colour, "Can't set floor to black.");
}

static int lrockcol_body(lua_State* ls)
{
    return level_colour(ls, &map_def::rock_colour, "Can't set rock to black.");
}

// Returns the low 16 bits of the tile found by name. It raises Lua errors itself instead of
// throwing, so a caller must hold no object with a destructor at the time of the call.
unsigned int tile_name_argument(lua_State* ls, int arg)
{
    // Raises directly: nothing here has a destructor.
    const char* name = lua_isstring(ls, arg) ? lua_tostring(ls, arg) : nullptr;
    if (!name)
        luaL_argerror(ls, arg, "Expected string for tile name");
    int tile = 0;
    if (!dngn_tile_by_name(name, tile))
    {
        // The message is put together on the Lua stack because luaL_argerror does not return, and
        // a std::string here would never be destroyed.
        lua_pushstring(ls, "Couldn't find tile '");
        lua_pushstring(ls, name);
        lua_pushstring(ls, "'");
        lua_concat(ls, 3);
        luaL_argerror(ls, arg, lua_tostring(ls, -1));
    }
    return static_cast<unsigned int>(tile) & 0xffff;
}

static int level_tile(lua_State* ls, unsigned int map_def::*field)
{
    map_def& map = checked_map(ls);
    map.*field = tile_name_argument(ls, 2);
    const char* name = dngn_tile_name(static_cast<int>(map.*field));
    // A tile without a name gives an empty string, so the script gets a string in either case;
    // lua_pushstring would push nil for a null pointer.
    lua_pushstring(ls, name ? name : "");
    return 1;
}

static int lfloortile_body(lua_State* ls) { return level_tile(ls, &map_def::floor_tile); }

static int lrocktile_body(lua_State* ls) { return level_tile(ls, &map_def::rock_tile); }

// ---------------------------------------------------------------------------
// Glyph rows

static int map_body(lua_State* ls)
{
    // The number and the types of the arguments choose the action: copy all rows out, clear, read
    // one glyph, append a line, or read, delete or set one row. The order of the tests matters,
    // since some argument lists would match more than one.
    map_def& map = checked_map(ls);
    std::vector<std::string>& rows = map.map.rows();
    const int top = lua_gettop(ls);
    if (top == 1)
    {
        // Every cell is copied out.
        charge_lua_instructions(ls, map.map.area());
        return push_rows(ls, rows);
    }
    if (lua_isnil(ls, 2))
    {
        // The glyph specs are cleared along with the rows.
        map.map.clear();
        map.glyph_specs.clear();
        return 0;
    }
    // Numeric strings count as numbers here, so (map, 1, "23") reads the glyph at x 1, y 23 and
    // does not set row 1 to "23".
    if (top == 3 && lua_isnumber(ls, 2) && lua_isnumber(ls, 3))
    {
        const int x = int_arg(ls, 2);
        const int y = int_arg(ls, 3);
        // y is tested first because the test of x reads rows[y]. Each row is measured by its own
        // length, so rows of different lengths are handled.
        if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0
            || x >= static_cast<int>(rows[y].size()))
        {
            fail(make_stringf("Point (%d,%d) is out of bounds", x, y));
        }
        const char glyph = rows[y][x];
        lua_pushlstring(ls, &glyph, 1);
        return 1;
    }
    // lua_type is used because lua_isstring is also true for numbers, and a number here is a row
    // index and not a line to append.
    if (lua_type(ls, 2) == LUA_TSTRING)
    {
        map.map.add_line(lua_tostring(ls, 2));
        return 0;
    }

    const int count = static_cast<int>(rows.size());
    // Negative indices count from the end: with 5 rows, -1 becomes 4. -6 becomes -1, which the
    // range tests below reject.
    int index = int_arg(ls, 2);
    if (index < 0)
        index += count;
    if (top == 2)
    {
        if (index < 0 || index >= count)
        {
            // An empty map gets its own message, since count - 1 would be printed as a huge
            // unsigned number.
            if (!count)
                fail("Map is empty");
            fail(make_stringf("Line %d out of range (0-%u)", index,
                              static_cast<unsigned int>(count - 1)));
        }
        return push_text(ls, rows[index]);
    }
    if (lua_isnil(ls, 3))
    {
        // Deleting a row that does not exist is no error: the script gets no result, where a real
        // deletion returns true.
        if (index < 0 || index >= count)
            return 0;
        rows.erase(rows.begin() + index);
        lua_pushboolean(ls, true);
        return 1;
    }
    const std::string row = text_arg(ls, 3);
    // A row far beyond any map would make the grid grow without bound.
    if (index < 0 || index >= MAP_STATEMENT_MAX_ROWS)
        fail(make_stringf("Index %d out of range", index));
    // Setting a row past the end fills the gap with empty rows: with 3 rows and index 5 the map
    // grows to 6, and rows 3 and 4 are empty.
    if (index >= count)
        rows.resize(index + 1);
    rows[index] = row;
    return 0;
}

static int mapsize_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    lua_pushnumber(ls, map.map.width());
    lua_pushnumber(ls, map.map.height());
    return 2;
}

// Only the first byte counts, so "xy" means x, and empty text gives 0. The cast keeps bytes above
// 127 from turning negative. Returning an int also means that the string is gone before the
// callers charge instructions, which may raise a Lua error.
static int glyph_arg(lua_State* ls, int arg)
{
    const std::string text = text_arg(ls, arg);
    return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

static int gly_point_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    const int glyph = glyph_arg(ls, 2);
    // The search may look at every cell.
    charge_lua_instructions(ls, map.map.area());
    const coord_def c = map.map.find_first_glyph(glyph);
    // A negative x means that the glyph was not found. The statement then returns nothing, and the
    // script sees nil for both coordinates.
    if (c.x < 0)
        return 0;
    lua_pushnumber(ls, c.x);
    lua_pushnumber(ls, c.y);
    return 2;
}

static int gly_points_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    const int glyph = glyph_arg(ls, 2);
    charge_lua_instructions(ls, map.map.area());
    const std::vector<coord_def> cells = map.map.find_glyph(glyph);
    const int results = static_cast<int>(cells.size()) * 2;
    // The coordinates are returned as one flat list: x, y, x, y and so on. Lua guarantees a C
    // function only 20 free stack slots, which 11 glyphs with their 22 numbers already exceed, so
    // the room is asked for before the pushes.
    if (results && !lua_checkstack(ls, results))
        fail("Too many glyph positions");
    for (const coord_def& c : cells)
    {
        lua_pushnumber(ls, c.x);
        lua_pushnumber(ls, c.y);
    }
    return results;
}

// ---------------------------------------------------------------------------
// Monster and item slots, markers, keyed glyphs

static int mons_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    if (lua_gettop(ls) < 2)
        return 0;
    // The spec text is argument 2 when a line is added and argument 3 when a numbered slot is set.
    // It is charged before `error` is declared, while the body holds no C++ object yet.
    charge_spec_text(ls, lua_type(ls, 2) == LUA_TSTRING ? 2 : 3);
    std::string error;
    if (lua_isnil(ls, 2))
        map.mons.clear();
    else if (lua_type(ls, 2) == LUA_TSTRING)
        error = map.mons.add_mons(lua_tostring(ls, 2), false);
    else
    {
        const int slot = int_arg(ls, 2);
        error = map.mons.set_mons_slot(slot, text_arg(ls, 3));
    }
    if (!error.empty())
        fail(error);
    return 0;
}

static int item_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    if (lua_gettop(ls) < 2)
        return 0;
    // Items take the same three forms as monsters: nil clears the list, a string is added, and a
    // number with a text sets that slot.
    charge_spec_text(ls, lua_type(ls, 2) == LUA_TSTRING ? 2 : 3);
    std::string error;
    if (lua_isnil(ls, 2))
        map.items.clear();
    else if (lua_type(ls, 2) == LUA_TSTRING)
        error = map.items.add_item(lua_tostring(ls, 2), false);
    else
    {
        const int slot = int_arg(ls, 2);
        error = map.items.set_item_slot(slot, text_arg(ls, 3));
    }
    if (!error.empty())
        fail(error);
    return 0;
}

static int marker_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    if (lua_gettop(ls) < 2)
        return 0;
    // An argument that is neither nil nor convertible to a string changes nothing and raises no
    // error.
    if (lua_isnil(ls, 2))
        map.map.clear_markers();
    else if (lua_isstring(ls, 2))
    {
        const std::string error = map.map.add_marker_spec(lua_tostring(ls, 2));
        if (!error.empty())
            fail(error);
    }
    return 0;
}

static int lua_marker_body(lua_State* ls)
{
    map_def& map = checked_map(ls);
    if (lua_gettop(ls) != 3 || !lua_isstring(ls, 2)
        || (!lua_isfunction(ls, 3) && !lua_istable(ls, 3)))
    {
        fail("Expected marker key and marker function/table.");
    }
    const std::string key = lua_tostring(ls, 2);
    // Declared outside the inner block so that the result outlives the datum, which is released
    // before the failure is thrown.
    std::string error;
    {
        // The datum copies the value and leaves the stack as it was.
        lua_datum function(dungeon_lua, 3, false);
        error = map.map.add_lua_marker(key, function);
    }
    if (!error.empty())
        fail(error);
    return 0;
}

typedef std::string (map_def::*key_adder)(const std::string&);

// Shared body of the keyed glyph statements. The text is required: leaving it out is a type error,
// whereas mons_body and item_body simply return.
static int key_statement(lua_State* ls, key_adder add)
{
    map_def& map = checked_map(ls);
    charge_spec_text(ls, 2);
    const std::string error = (map.*add)(text_arg(ls, 2));
    if (!error.empty())
        fail(error);
    return 0;
}

static int kfeat_body(lua_State* ls) { return key_statement(ls, &map_def::add_key_feat); }
static int kitem_body(lua_State* ls) { return key_statement(ls, &map_def::add_key_item); }
static int kmons_body(lua_State* ls) { return key_statement(ls, &map_def::add_key_mons); }
static int kmask_body(lua_State* ls) { return key_statement(ls, &map_def::add_key_mask); }

// ---------------------------------------------------------------------------
// The entry points

int dgn_default_depth(lua_State* ls) { return statement<default_depth_body>(ls); }
int dgn_name(lua_State* ls) { return statement<name_body>(ls); }
int dgn_depth(lua_State* ls) { return statement<depth_body>(ls); }
int dgn_place(lua_State* ls) { return statement<place_body>(ls); }
int dgn_tags(lua_State* ls) { return statement<tags_body>(ls); }
int dgn_tags_remove(lua_State* ls) { return statement<tags_remove_body>(ls); }
int dgn_lflags(lua_State* ls) { return statement<lflags_body>(ls); }
int dgn_bflags(lua_State* ls) { return statement<bflags_body>(ls); }
int dgn_chance(lua_State* ls) { return statement<chance_body>(ls); }
int dgn_weight(lua_State* ls) { return statement<weight_body>(ls); }
int dgn_welcome(lua_State* ls) { return statement<welcome_body>(ls); }
int dgn_orient(lua_State* ls) { return statement<orient_body>(ls); }
int dgn_shuffle(lua_State* ls) { return statement<shuffle_body>(ls); }
int dgn_shuffle_remove(lua_State* ls) { return statement<shuffle_remove_body>(ls); }
int dgn_subst(lua_State* ls) { return statement<subst_body>(ls); }
int dgn_nsubst(lua_State* ls) { return statement<nsubst_body>(ls); }
int dgn_colour(lua_State* ls) { return statement<colour_body>(ls); }
int dgn_lfloorcol(lua_State* ls) { return statement<lfloorcol_body>(ls); }
int dgn_lrockcol(lua_State* ls) { return statement<lrockcol_body>(ls); }
int dgn_subst_remove(lua_State* ls) { return statement<subst_remove_body>(ls); }
int dgn_map(lua_State* ls) { return statement<map_body>(ls); }
int dgn_mons(lua_State* ls) { return statement<mons_body>(ls); }
int dgn_item(lua_State* ls) { return statement<item_body>(ls); }
int dgn_marker(lua_State* ls) { return statement<marker_body>(ls); }
int dgn_lua_marker(lua_State* ls) { return statement<lua_marker_body>(ls); }
int dgn_kfeat(lua_State* ls) { return statement<kfeat_body>(ls); }
int dgn_kitem(lua_State* ls) { return statement<kitem_body>(ls); }
int dgn_kmons(lua_State* ls) { return statement<kmons_body>(ls); }
int dgn_kmask(lua_State* ls) { return statement<kmask_body>(ls); }
int dgn_mapsize(lua_State* ls) { return statement<mapsize_body>(ls); }
int dgn_gly_point(lua_State* ls) { return statement<gly_point_body>(ls); }
int dgn_gly_points(lua_State* ls) { return statement<gly_points_body>(ls); }
int dgn_lrocktile(lua_State* ls) { return statement<lrocktile_body>(ls); }
int dgn_lfloortile(lua_State* ls) { return statement<lfloortile_body>(ls); }
// This statement and dgn_ftile add transformers to the map's lines, while dgn_lrocktile and
// dgn_lfloortile each set a single tile field of the map.
int dgn_rtile(lua_State* ls) { return statement<rtile_body>(ls); }
int dgn_ftile(lua_State* ls) { return statement<ftile_body>(ls); }
