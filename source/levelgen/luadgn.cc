#include "levelgen/luadgn.h"

#include <cmath>
#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "files/tags.h"
#include "foundation/version.h"
#include "world/cloud.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/mapmark.h"

REVISION("$Rev: 10470 $");

static tag_writer* active_writer = nullptr;
static tag_reader* active_reader = nullptr;
static const dgn_event* active_event = nullptr;

// The handle must be the writer or reader of the call in progress.
static tag_writer* checked_writer(lua_State* ls)
{
    if (!lua_islightuserdata(ls, 1) || !active_writer || lua_touserdata(ls, 1) != active_writer)
        luaL_error(ls, "Expected writer at arg 1");
    return active_writer;
}

static tag_reader* checked_reader(lua_State* ls)
{
    if (lua_gettop(ls) != 1)
        luaL_error(ls, "Need reader as one argument");
    if (!lua_islightuserdata(ls, 1) || !active_reader || lua_touserdata(ls, 1) != active_reader)
        luaL_error(ls, "Expected reader at arg 1");
    return active_reader;
}

namespace
{
enum lua_value_signature
{
    LSIG_NUMBER = 1,
    LSIG_STRING = 2,
    LSIG_FUNCTION = 3,
    LSIG_NIL = 4,
    LSIG_BOOLEAN = 5,
};
} // namespace

static void write_body(tag_writer& th, lua_State* ls, int index)
{
    if (lua_isnumber(ls, index))
        marshall_long(th, static_cast<int32_t>(std::lround(lua_tonumber(ls, index))));
    else if (lua_isboolean(ls, index))
        marshall_byte(th, lua_toboolean(ls, index) ? 1 : 0);
    else if (lua_isstring(ls, index))
        marshall_string16(th, lua_tostring(ls, index));
}

static int file_marshall(lua_State* ls)
{
    if (lua_gettop(ls) != 2)
        return luaL_error(ls, "Need two arguments: tag header and value");
    write_body(*checked_writer(ls), ls, 2);
    return 0;
}

static int file_marshall_meta(lua_State* ls)
{
    if (lua_gettop(ls) != 2)
        return luaL_error(ls, "Need two arguments: tag header and value");
    tag_writer& th = *checked_writer(ls);
    int sig;
    if (lua_isnumber(ls, 2))
        sig = LSIG_NUMBER;
    else if (lua_isboolean(ls, 2))
        sig = LSIG_BOOLEAN;
    else if (lua_isstring(ls, 2))
        sig = LSIG_STRING;
    else if (lua_isnil(ls, 2))
        sig = LSIG_NIL;
    else
        // Functions are never saved: a level file holds no code.
        return luaL_error(ls, "Cannot marshall %s", luaL_typename(ls, 2));
    marshall_byte(th, sig);
    if (sig != LSIG_NIL)
        write_body(th, ls, 2);
    return 0;
}

static int file_unmarshall_number(lua_State* ls)
{
    lua_pushnumber(ls, unmarshall_long(*checked_reader(ls)));
    return 1;
}

static int file_unmarshall_string(lua_State* ls)
{
    const std::string s = unmarshall_string16(*checked_reader(ls), 1000);
    lua_pushlstring(ls, s.data(), s.size());
    return 1;
}

static int file_unmarshall_meta(lua_State* ls)
{
    tag_reader& th = *checked_reader(ls);
    switch (unmarshall_raw_byte(th))
    {
    case LSIG_NUMBER:
        return file_unmarshall_number(ls);
    case LSIG_STRING:
        return file_unmarshall_string(ls);
    case LSIG_NIL:
        lua_pushnil(ls);
        return 1;
    case LSIG_BOOLEAN:
        lua_pushboolean(ls, unmarshall_raw_byte(th) != 0);
        return 1;
    default:
        return luaL_error(ls, "Unexpected type signature.");
    }
}

static const dgn_event& checked_event(lua_State* ls)
{
    const dgn_event* const* ud =
        static_cast<const dgn_event* const*>(luaL_checkudata(ls, 1, "dgn.devent"));
    if (!*ud || *ud != active_event)
        luaL_error(ls, "Event used outside its notification");
    return **ud;
}

static int dgnevent_type(lua_State* ls)
{
    lua_pushnumber(ls, checked_event(ls).type);
    return 1;
}

static int push_coord(lua_State* ls, const coord_def& c)
{
    lua_pushnumber(ls, c.x);
    lua_pushnumber(ls, c.y);
    return 2;
}

static int dgnevent_pos(lua_State* ls) { return push_coord(ls, checked_event(ls).place); }

static int dgnevent_dest(lua_State* ls) { return push_coord(ls, checked_event(ls).dest); }

static int dgnevent_ticks(lua_State* ls)
{
    lua_pushnumber(ls, checked_event(ls).elapsed_ticks);
    return 1;
}

static int dgnevent_arg1(lua_State* ls)
{
    lua_pushnumber(ls, checked_event(ls).arg1);
    return 1;
}

static int dgnevent_arg2(lua_State* ls)
{
    lua_pushnumber(ls, checked_event(ls).arg2);
    return 1;
}

static bool dungeon_lua_ready = false;

tag_writer* set_active_lua_writer(tag_writer* writer)
{
    tag_writer* previous = active_writer;
    active_writer = writer;
    return previous;
}

tag_reader* set_active_lua_reader(tag_reader* reader)
{
    tag_reader* previous = active_reader;
    active_reader = reader;
    return previous;
}

const dgn_event* set_active_dgn_event(const dgn_event* event)
{
    const dgn_event* previous = active_event;
    active_event = event;
    return previous;
}

// The `dgn` module: what the support scripts' Lua markers call.

// A marker handed to a script must still be one of the level's: a handle
// kept past the marker's life is refused.
static map_marker* checked_marker(lua_State* ls, int index)
{
    map_marker* const* ud =
        static_cast<map_marker* const*>(luaL_checkudata(ls, index, "dgn.mapmark"));
    if (*ud)
        for (map_marker* marker : env.markers.get_all_markers())
            if (marker == *ud)
                return marker;
    luaL_error(ls, "Marker is not on the level");
    return nullptr;
}

// dgn.dgn_event_type(name): the event mask of a kind's name ("turn", ...).
static int dgn_dgn_event_type(lua_State* ls)
{
    const std::string name = luaL_checkstring(ls, 1);
    for (int i = 0; i < NUM_DGN_EVENT_TYPES; ++i)
        if (name == dgn_event_type_name(i))
        {
            lua_pushnumber(ls, i == 0 ? 0 : 1 << (i - 1));
            return 1;
        }
    return luaL_error(ls, "Unknown event type: %s", name.c_str());
}

// dgn.register_listener(mask, marker): the Lua marker hears the events of
// the mask on the whole level.
static int dgn_register_listener(lua_State* ls)
{
    const lua_Number mask = luaL_checknumber(ls, 1);
    map_lua_marker* listener = dynamic_cast<map_lua_marker*>(checked_marker(ls, 2));
    if (!listener)
        return luaL_error(ls, "Only Lua markers listen to events");
    if (mask < 0 || mask >= (1 << (NUM_DGN_EVENT_TYPES - 1)))
        return luaL_error(ls, "Bad event mask");
    dungeon_event_dispatcher.register_listener(static_cast<unsigned>(mask), listener);
    return 0;
}

// dgn.make_fog_cloud(marker, kind, cloud name, size): one turn's cloud of
// a fog machine at the marker's cell; true when a cloud was made.
static int dgn_make_fog_cloud(lua_State* ls)
{
    const map_marker* marker = checked_marker(ls, 1);
    const int fm_type = fog_machine_type_by_word(luaL_checkstring(ls, 2));
    if (fm_type == NUM_FOG_MACHINE_TYPES)
        return luaL_error(ls, "Unknown fog machine kind: %s", lua_tostring(ls, 2));
    const cloud_type cl_type = cloud_type_by_name(luaL_checkstring(ls, 3));
    if (cl_type == CLOUD_NONE)
        return luaL_error(ls, "Unknown cloud type: %s", lua_tostring(ls, 3));
    const lua_Number size = luaL_checknumber(ls, 4);
    const int turns = size < 1 ? 1 : size > 100 ? 100 : static_cast<int>(size);
    lua_pushboolean(ls, make_fog_machine_cloud(fm_type, cl_type, marker->pos, turns));
    return 1;
}

void push_dgn_event(lua_State* ls, const dgn_event* event)
{
    const dgn_event** ud = static_cast<const dgn_event**>(lua_newuserdata(ls, sizeof(event)));
    *ud = event;
    luaL_getmetatable(ls, "dgn.devent");
    lua_setmetatable(ls, -2);
}

void init_dungeon_lua()
{
    if (dungeon_lua_ready)
        return;
    dungeon_lua_ready = true;

    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);

    static const luaL_Reg dgnevent_functions[] = {
        {"type", dgnevent_type},   {"pos", dgnevent_pos},   {"dest", dgnevent_dest},
        {"ticks", dgnevent_ticks}, {"arg1", dgnevent_arg1}, {"arg2", dgnevent_arg2},
        {nullptr, nullptr},
    };
    register_lua_metatable(ls, "dgn.devent", dgnevent_functions);
    register_lua_metatable(ls, "dgn.mapmark");
    luaL_register(ls, "dgnevent", dgnevent_functions);
    lua_pop(ls, 1);

    // The dungeon interpreter's `file` table gains the typed writer's
    // functions beside what both interpreters share.
    static const luaL_Reg file_functions[] = {
        {"marshall", file_marshall},
        {"marshall_meta", file_marshall_meta},
        {"unmarshall_meta", file_unmarshall_meta},
        {"unmarshall_number", file_unmarshall_number},
        {"unmarshall_string", file_unmarshall_string},
        {nullptr, nullptr},
    };
    luaL_register(ls, "file", file_functions);
    lua_pop(ls, 1);

    static const luaL_Reg dgn_functions[] = {
        {"dgn_event_type", dgn_dgn_event_type},
        {"register_listener", dgn_register_listener},
        {"make_fog_cloud", dgn_make_fog_cloud},
        {nullptr, nullptr},
    };
    luaL_register(ls, "dgn", dgn_functions);
    lua_pop(ls, 1);

    dungeon_lua.lua_execfile("ylua/dungeon.lua", true, true);
    dungeon_lua.lua_execfile("ylua/luamark.lua", true, true);
    dungeon_lua.lua_execfile("ylua/fogmachine.lua", true, true);
    seal_lua_marker_kinds(ls);
    lua_settop(ls, top);
}

// Interim: see the header for these two.
void read_map_files() {}

void run_map_preludes() {}
