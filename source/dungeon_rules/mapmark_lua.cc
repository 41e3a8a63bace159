// Level markers written in Lua: the marker's behaviour is a table of the
// dungeon interpreter whose methods are called through the support scripts'
// "dlua_marker_method". Saved markers keep the name of their kind (a reader
// registered by the game's own scripts) and the data the table writes; no
// compiled code ever goes into a level file.

#include "dungeon_rules/mapmark_lua.h"

#include <lua.hpp>

#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "levelgen/luadgn.h"
#include "world/mapmark.h"

// Connects marker objects to tables living in the shared dungeon interpreter. Construction or
// loading leaves a table on the Lua stack, which take_table stores; later calls go through
// prepare_call, which lays out the arguments, and call_method, which runs the support script. The
// public operations that touch the stack hold a lua_stack_guard, so the helpers may leave values
// behind on any path. Saving writes a flag, the kind name and then the table's own data, and
// loading has to consume them in exactly that order.
REVISION("$Rev: 10470 $");

// The longest kind name read back, as the longest saved reader ever was.
static const int LUA_MARKER_KIND_LIMIT = 524288;

// Restores the Lua stack height when a marker operation ends.
namespace
{
// Declare one before pushing anything. Every early return then drops its leftovers, so results
// must be copied out as C++ values before the guard goes out of scope.
class lua_stack_guard
{
public:
    explicit lua_stack_guard(lua_State* ls) : _ls(ls), _top(lua_gettop(ls)) {}
    ~lua_stack_guard() { lua_settop(_ls, _top); }

private:
    lua_State* _ls;
    int _top;
};
} // namespace

static lua_State* dlua()
{
    // Run before each use, so whichever marker operation comes first finds the interpreter
    // started.
    init_dungeon_lua();
    return dungeon_lua.lua_state();
}

// Lua results that are strings or numbers, as text; anything else is empty.
static std::string result_text(lua_State* ls)
{
    // lua_isstring also accepts numbers, which lua_tostring converts in place on the stack; the
    // returned std::string is a copy and survives the caller's guard.
    if (lua_isstring(ls, -1))
        return lua_tostring(ls, -1);
    return "";
}

void push_marker_userdata(lua_State* ls, map_marker* marker)
{
    // The userdata holds just the pointer, so it is valid only while the marker lives. Exactly one
    // value is left on the stack, because lua_setmetatable pops the metatable.
    map_marker** ud = static_cast<map_marker**>(lua_newuserdata(ls, sizeof(marker)));
    *ud = marker;
    luaL_getmetatable(ls, "dgn.mapmark");
    lua_setmetatable(ls, -2);
}

// Stands for "dlua_register_marker_kind" after start-up.
static int _refuse_marker_kind(lua_State* ls)
{
    // Null when the script passed something other than a string or number, hence the "?" in the
    // message.
    const char* name = lua_tostring(ls, 1);
    mpr(std::string("Marker kind '") + (name ? name : "?")
            + "' not registered: marker kinds are registered only at start-up.",
        MSGCH_DIAGNOSTICS);
    return 0;
}

void seal_lua_marker_kinds(lua_State* ls)
{
    // Replacing the global affects scripts that look the name up from now on; kinds already
    // registered are untouched.
    lua_pushcfunction(ls, _refuse_marker_kind);
    lua_setglobal(ls, "dlua_register_marker_kind");
}

// An empty marker without a table, to be filled in by clone or read.
map_lua_marker::map_lua_marker() : map_marker(MARKER_LUA, coord_def()), _initialised(false) {}

map_lua_marker::map_lua_marker(const std::string& text, const std::string&, bool mapdef_marker)
    : map_marker(MARKER_LUA, coord_def()), _initialised(false)
{
    lua_State* ls = dlua();
    lua_stack_guard guard(ls);
    // Makes the text an expression whose value is returned: "{a=1}" runs as "return {a=1}".
    const std::string chunk = "return " + text;
    if (mapdef_marker)
    {
        // The two conventions differ: lua_loadstring and lua_execstring report failure with a
        // nonzero result, lua_call_function with false. The loaded chunk stays on the stack as the
        // one argument of dgn_run_map.
        if (dungeon_lua.lua_loadstring(chunk.c_str(), "lua_marker"))
            mpr(make_stringf("lua_marker load error: %s", dungeon_lua.error.c_str()), MSGCH_ERROR);
        else if (!dungeon_lua.lua_call_function("dgn_run_map", 1, 1))
            mpr(make_stringf("lua_marker exec error: %s", dungeon_lua.error.c_str()), MSGCH_ERROR);
    }
    else if (dungeon_lua.lua_execstring(chunk.c_str(), "lua_marker_mapless", 1))
        mpr(make_stringf("lua_marker_mapless exec error: %s", dungeon_lua.error.c_str()),
            MSGCH_ERROR);
    // Also reached after an error above; with no table on top the marker stays uninitialised,
    // which parse turns into an exception.
    take_table();
}

map_lua_marker::map_lua_marker(const lua_datum& fn)
    : map_marker(MARKER_LUA, coord_def()), _initialised(false)
{
    lua_State* ls = dlua();
    lua_stack_guard guard(ls);
    fn.lua_datum_push();
    // A function is replaced on the stack by its result; any other value stays on top for
    // take_table to judge.
    if (fn.lua_datum_is_function() && !dungeon_lua.lua_call_function("dgn_run_map", 1, 1))
    {
        mpr(make_stringf("lua_marker exec error: %s", dungeon_lua.error.c_str()), MSGCH_ERROR);
        return;
    }
    take_table();
}

map_lua_marker::~map_lua_marker()
{
    // A marker that is gone must never hear another event.
    dungeon_event_dispatcher.forget_listener(this);
}

map_marker* map_lua_marker::clone() const
{
    map_lua_marker* copy = new map_lua_marker();
    copy->pos = pos;
    // The clone shares the table: both markers see each other's changes.
    if (table)
    {
        copy->table.reset(new lua_datum(*table));
        copy->_initialised = _initialised;
    }
    return copy;
}

// Expects the candidate on top of the stack and the interpreter already started, since it takes
// the state directly and not through dlua().
void map_lua_marker::take_table()
{
    lua_State* ls = dungeon_lua.lua_state();
    if (lua_istable(ls, -1))
    {
        table.reset(new lua_datum(dungeon_lua, -1, false));
        _initialised = true;
    }
    else
    {
        mpr("lua_marker: Expected table, didn't get it.", MSGCH_ERROR);
        _initialised = false;
    }
}

bool map_lua_marker::push_table() const
{
    // Nothing is pushed in this case, whereas a stored value that is no table is pushed and still
    // gives false; callers rely on their guard to clean up either way.
    if (!table)
        return false;
    table->lua_datum_push();
    return lua_istable(dungeon_lua.lua_state(), -1);
}

bool map_lua_marker::prepare_call(const char* method) const
{
    // Takes no guard of its own, as that would discard the arguments being laid out. The
    // const_cast lets const queries such as describe hand scripts the same kind of marker userdata
    // as activate does.
    lua_State* ls = dlua();
    if (!push_table())
        return false;
    lua_pushstring(ls, method);
    push_marker_userdata(ls, const_cast<map_lua_marker*>(this));
    return true;
}

// The count must match what was pushed: describe passes 3 arguments, activate passes 4 with its
// verbose flag. One result is left on top.
bool map_lua_marker::call_method(int extra_args) const
{
    // The table, the method name and the marker lie under the extra arguments.
    return dungeon_lua.lua_call_function("dlua_marker_method", 3 + extra_args, 1);
}

// Failures come back as the text itself, so a broken description shows its error wherever it is
// displayed.
std::string map_lua_marker::call_str_method(const char* method) const
{
    lua_State* ls = dlua();
    lua_stack_guard guard(ls);
    if (!prepare_call(method))
        return make_stringf("error (%s): %s", method, "no table");
    if (!call_method(0))
        return make_stringf("error (%s): %s", method, dungeon_lua.error.c_str());
    return result_text(ls);
}

void map_lua_marker::activate(bool verbose)
{
    lua_State* ls = dlua();
    lua_stack_guard guard(ls);
    if (!prepare_call("activate"))
        return;
    lua_pushboolean(ls, verbose);
    if (!call_method(1))
        mpr(make_stringf("mlua error: %s", dungeon_lua.error.c_str()), MSGCH_ERROR);
}

bool map_lua_marker::notify_dgn_event(const dgn_event& e)
{
    lua_State* ls = dlua();
    lua_stack_guard guard(ls);
    // True is the default answer: a missing table, a Lua error or a non-boolean result all give
    // it, and only an explicit false from the script returns false.
    if (!prepare_call("event"))
        return true;
    push_dgn_event(ls, &e);
    // The previous event is put back after the call, before the error check, so a handler that
    // sets off another event does not lose the outer one and a failure leaves no pointer to a
    // finished event.
    const dgn_event* previous = set_active_dgn_event(&e);
    const bool ok = call_method(1);
    set_active_dgn_event(previous);
    if (!ok)
    {
        mpr(make_stringf("notify_dgn_event: Lua error: %s", dungeon_lua.error.c_str()),
            MSGCH_ERROR);
        return true;
    }
    return lua_isboolean(ls, -1) ? lua_toboolean(ls, -1) != 0 : true;
}

std::string map_lua_marker::describe() const { return call_str_method("describe"); }

std::string map_lua_marker::feature_description() const
{
    return call_str_method("feature_description");
}

std::string map_lua_marker::feature_description_long() const
{
    return call_str_method("feature_description_long");
}

std::string map_lua_marker::property(const std::string& key) const
{
    lua_State* ls = dlua();
    lua_stack_guard guard(ls);
    // A missing table reads as an empty property, while a Lua failure returns error text naming
    // the key.
    if (!prepare_call("property"))
        return "";
    lua_pushstring(ls, key.c_str());
    if (!call_method(1))
        return make_stringf("error (prop:%s): %s", key.c_str(), dungeon_lua.error.c_str());
    return result_text(ls);
}

std::string map_lua_marker::table_to_string() const
{
    lua_State* ls = dlua();
    lua_stack_guard guard(ls);
    // Calls the script function directly with the table as sole argument, not through
    // dlua_marker_method, so the marker's own methods play no part.
    if (!push_table())
        return "Unable to get table for lua marker.";
    if (!dungeon_lua.lua_call_function("table_to_string", 1, 1))
        return make_stringf("error (table_to_string): %s", dungeon_lua.error.c_str());
    if (!lua_isstring(ls, -1))
        return "table_to_string() returned nothing";
    return lua_tostring(ls, -1);
}

void map_lua_marker::write(tag_writer& outf) const
{
    map_marker::write(outf);

    lua_State* ls = dlua();
    lua_stack_guard guard(ls);
    // A local copy, because a marker whose table is missing must be saved as uninitialised; read
    // then stops after the flag byte and expects no kind name.
    bool init = _initialised;
    if (!push_table())
    {
        mpr("Couldn't find table.", MSGCH_ERROR);
        init = false;
    }
    marshall_byte(outf, init ? 1 : 0);
    if (!init)
        return;
    // An absolute index, since -1 would point elsewhere after the pushes below.
    const int table_index = lua_gettop(ls);

    lua_pushvalue(ls, table_index);
    lua_pushstring(ls, "read");
    // Leaves the table's reader function on top, where it becomes the one argument of
    // dlua_marker_reader_name.
    if (!dungeon_lua.lua_call_function("dlua_marker_function", 2, 1))
        end_program(1, false, "lua_marker: write error: %s", dungeon_lua.error.c_str());

    // The reader is saved by the name under which the scripts registered
    // its kind, never as compiled code.
    if (!dungeon_lua.lua_call_function("dlua_marker_reader_name", 1, 1) || !lua_isstring(ls, -1))
        end_program(1, false, "lua_marker: couldn't save read function: %s",
                    dungeon_lua.error.empty() ? "the reader is no registered marker kind"
                                              : dungeon_lua.error.c_str());
    marshall_string16(outf, lua_tostring(ls, -1));
    // Popped only after writing, because lua_tostring's pointer belongs to the value on the stack.
    lua_pop(ls, 1);

    lua_pushvalue(ls, table_index);
    lua_pushstring(ls, "write");
    lua_pushlightuserdata(ls, const_cast<map_lua_marker*>(this));
    lua_pushlightuserdata(ls, &outf);
    // The writer is active only during the script's write method and the former one returns even
    // if that method fails.
    tag_writer* previous = set_active_lua_writer(&outf);
    const bool ok = dungeon_lua.lua_call_function("dlua_marker_method", 4, 1);
    set_active_lua_writer(previous);
    if (!ok)
        end_program(1, false, "lua_marker::write error: %s", dungeon_lua.error.c_str());
}

void map_lua_marker::read(tag_reader& inf)
{
    map_marker::read(inf);
    _initialised = unmarshall_byte(inf) != 0;
    if (!_initialised || inf.damaged())
        return;

    const std::string kind = unmarshall_string16(inf, LUA_MARKER_KIND_LIMIT + 1);
    if (inf.damaged())
        return;

    // Everything read here comes from a level file: a kind the scripts do
    // not know, or a reader that fails on the saved data, marks the reader
    // damaged and the level reader refuses the file by its name.
    lua_State* ls = dlua();
    lua_stack_guard guard(ls);
    lua_pushstring(ls, kind.c_str());
    // Leaves the reader function on the stack as the first of the three arguments for
    // dlua_marker_read, followed by the marker and the stream.
    if (!dungeon_lua.lua_call_function("dlua_marker_reader", 1, 1) || !lua_isfunction(ls, -1))
    {
        _initialised = false;
        inf.mark_damaged();
        return;
    }

    push_marker_userdata(ls, this);
    lua_pushlightuserdata(ls, &inf);
    tag_reader* previous = set_active_lua_reader(&inf);
    const bool ok = dungeon_lua.lua_call_function("dlua_marker_read", 3, 1);
    set_active_lua_reader(previous);
    // Succeeding is not enough: the script must also leave the stream undamaged and return a
    // table, so take_table below finds what it expects.
    if (!ok || inf.damaged() || !lua_istable(ls, -1))
    {
        _initialised = false;
        inf.mark_damaged();
        return;
    }
    take_table();
}

map_marker* dungeon_lua_marker_maker::read_lua_marker(tag_reader& inf, map_marker_type type)
{
    return map_lua_marker::read(inf, type);
}

map_marker* dungeon_lua_marker_maker::parse_lua_marker(const std::string& text,
                                                       const std::string& context)
{
    return map_lua_marker::parse(text, context);
}

// The caller owns the marker. It is returned even when loading failed; the failure shows in the
// damaged state of the stream.
map_marker* map_lua_marker::read(tag_reader& inf, map_marker_type)
{
    map_marker* marker = new map_lua_marker();
    marker->read(inf);
    return marker;
}

// Null means the text has neither prefix and is no Lua marker. Text with a prefix that yields no
// table throws a std::string instead, so callers must tell the two apart.
map_marker* map_lua_marker::parse(const std::string& text, const std::string& context)
{
    std::string raw;
    bool mapdef_marker = true;
    if (text.compare(0, 4, "lua:") == 0)
        raw = text.substr(4);
    else if (text.compare(0, 12, "lua_mapless:") == 0)
    {
        raw = text.substr(12);
        mapdef_marker = false;
    }
    else
        return nullptr;

    map_lua_marker* marker = new map_lua_marker(raw, context, mapdef_marker);
    if (!marker->initialised())
    {
        // Freed by hand before the throw, as nothing else owns the marker yet.
        delete marker;
        throw make_stringf("Unable to initialise Lua marker from '%s'", raw.c_str());
    }
    return marker;
}
