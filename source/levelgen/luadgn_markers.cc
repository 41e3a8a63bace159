// Markers, listeners and dungeon events in the dungeon interpreter: the
// `dgn` bindings that create, remove and search level markers and subscribe
// Lua markers to dungeon events, and the `dgnevent` and `mapmarker` modules,
// the methods of the event and marker userdata.
//
// Neither userdata owns what it points to, so neither is trusted: a marker
// handle is looked up in the level's marker set before every use, and an
// event handle is honoured only during the call it was handed to. A script
// that keeps one gets a Lua error, never a freed object.
#include "levelgen/luadgn_markers.h"

#include <cmath>
#include <cstring>
#include <lua.hpp>
#include <vector>

#include "config/ylua.h"
#include "dungeon_rules/mapmark_lua.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/luadgn.h"
#include "levelgen/luadgn_grid.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/mapmark.h"

REVISION("$Rev: 10532 $");

// ---------------------------------------------------------------------------
// Event userdata

namespace
{
// What an event userdata holds: the event and the serial number of the call
// it was made for. Events live on their raiser's stack, so a later event may
// sit at the same address; the serial tells the calls apart.
struct event_handle
{
    const dgn_event* event;
    unsigned long serial;
};
} // namespace

static unsigned long last_event_serial = 0;
// The event whose userdata was pushed last and is not yet active.
static const dgn_event* pushed_event = nullptr;
static unsigned long pushed_serial = 0;
// The event being dispatched now, and the serials of the calls it
// interrupted, innermost last.
static const dgn_event* active_event = nullptr;
static unsigned long active_serial = 0;
static std::vector<unsigned long> interrupted_serials;

void push_dgn_event(lua_State* ls, const dgn_event* event)
{
    event_handle* ud = static_cast<event_handle*>(lua_newuserdata(ls, sizeof(event_handle)));
    ud->event = event;
    ud->serial = ++last_event_serial;
    pushed_event = event;
    pushed_serial = ud->serial;
    luaL_getmetatable(ls, "dgn.devent");
    lua_setmetatable(ls, -2);
}

// The call pattern is push_dgn_event(e), set_active_dgn_event(e), the Lua
// call, then set_active_dgn_event(previous): activating the event just
// pushed opens its call; any other change closes the innermost call and
// gives the interrupted one back its serial.
const dgn_event* set_active_dgn_event(const dgn_event* event)
{
    const dgn_event* previous = active_event;
    if (event && event == pushed_event)
    {
        interrupted_serials.push_back(active_serial);
        active_serial = pushed_serial;
        pushed_event = nullptr;
    }
    else if (!interrupted_serials.empty())
    {
        active_serial = interrupted_serials.back();
        interrupted_serials.pop_back();
    }
    else
        active_serial = 0;
    active_event = event;
    return previous;
}

static const dgn_event& checked_event(lua_State* ls)
{
    const event_handle* ud = static_cast<const event_handle*>(luaL_checkudata(ls, 1, "dgn.devent"));
    // A block of another size was not made here and holds no event.
    if (lua_objlen(ls, 1) != sizeof(event_handle) || !ud->event || !active_event
        || ud->event != active_event || ud->serial != active_serial)
    {
        luaL_error(ls, "Event used outside its notification");
    }
    return *ud->event;
}

static int push_position(lua_State* ls, const coord_def& c)
{
    lua_pushnumber(ls, c.x);
    lua_pushnumber(ls, c.y);
    return 2;
}

static int dgnevent_type(lua_State* ls)
{
    lua_pushnumber(ls, checked_event(ls).type);
    return 1;
}

static int dgnevent_pos(lua_State* ls) { return push_position(ls, checked_event(ls).place); }

static int dgnevent_dest(lua_State* ls) { return push_position(ls, checked_event(ls).dest); }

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

const luaL_Reg dgnevent_functions[] = {
    {"type", dgnevent_type},   {"pos", dgnevent_pos},   {"dest", dgnevent_dest},
    {"ticks", dgnevent_ticks}, {"arg1", dgnevent_arg1}, {"arg2", dgnevent_arg2},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Marker userdata

map_marker* checked_marker(lua_State* ls, int index)
{
    map_marker* const* ud =
        static_cast<map_marker* const*>(luaL_checkudata(ls, index, "dgn.mapmark"));
    // The search visits every marker of the level: each is charged.
    charge_lua_instructions(ls, static_cast<long>(env.markers.size()));
    if (lua_objlen(ls, index) == sizeof(map_marker*) && *ud)
        for (map_marker* marker : env.markers.get_all_markers())
            if (marker == *ud)
                return marker;
    luaL_error(ls, "Marker is not on the level");
    return nullptr;
}

static int mapmarker_pos(lua_State* ls) { return push_position(ls, checked_marker(ls, 1)->pos); }

// mapmarker.move(marker, x, y): files the marker under a new cell of the map.
static int mapmarker_move(lua_State* ls)
{
    map_marker* marker = checked_marker(ls, 1);
    const coord_def to = checked_lua_point(ls, 2, true);
    env.markers.move_marker(marker, to);
    return 0;
}

const luaL_Reg mapmarker_functions[] = {
    {"pos", mapmarker_pos},
    {"move", mapmarker_move},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// The `dgn` bindings

// The name of the lowest of the twelve event bits set in a number; "none"
// when it has none of them.
static const char* event_name_of_number(lua_Number n)
{
    // Beyond the integers a double holds exactly there are no low bits.
    if (!(std::fabs(n) < 9.0e15))
        return dgn_event_type_name(0);
    const unsigned long long bits = static_cast<unsigned long long>(static_cast<long long>(n));
    for (int bit = 0; bit < NUM_DGN_EVENT_TYPES - 1; ++bit)
        if (bits & (1ULL << bit))
            return dgn_event_type_name(bit + 1);
    return dgn_event_type_name(0);
}

// The value of an event name; 0 for "none" and for an unknown name.
static int event_value_of_name(const char* name)
{
    for (int i = 1; i < NUM_DGN_EVENT_TYPES; ++i)
        if (!strcmp(name, dgn_event_type_name(i)))
            return 1 << (i - 1);
    return 0;
}

// dgn.dgn_event_type(...): the name of each number's lowest event bit and
// the value of each name, one result per argument; anything else gives nil.
// A userdata first (a marker calling it as a method) is skipped.
static int dgn_dgn_event_type(lua_State* ls)
{
    const int count = lua_gettop(ls);
    int first = 1;
    if (count >= 1 && (lua_type(ls, 1) == LUA_TUSERDATA || lua_type(ls, 1) == LUA_TLIGHTUSERDATA))
        first = 2;
    luaL_checkstack(ls, count, "too many event types");
    for (int arg = first; arg <= count; ++arg)
    {
        switch (lua_type(ls, arg))
        {
        case LUA_TNUMBER:
            lua_pushstring(ls, event_name_of_number(lua_tonumber(ls, arg)));
            break;
        case LUA_TSTRING:
            lua_pushnumber(ls, event_value_of_name(lua_tostring(ls, arg)));
            break;
        default:
            lua_pushnil(ls);
            break;
        }
    }
    return count - first + 1;
}

// The cell given as the two arguments from arg when the call has exactly
// `with_position` arguments, else (0, 0), which stands for the whole level.
static coord_def optional_listener_cell(lua_State* ls, int arg, int with_position)
{
    if (lua_gettop(ls) != with_position)
        return coord_def(0, 0);
    const int x = luaL_checkint(ls, arg);
    const int y = luaL_checkint(ls, arg + 1);
    return coord_def(x, y);
}

// dgn.register_listener(mask, marker, [x, y]): a Lua marker hears the
// events of the mask at that cell, or on the whole level when the cell is
// outside the playable area or not given; other markers hear nothing.
static int dgn_register_listener(lua_State* ls)
{
    const unsigned mask = static_cast<unsigned>(luaL_checkint(ls, 1));
    map_marker* marker = checked_marker(ls, 2);
    const coord_def cell = optional_listener_cell(ls, 3, 4);
    if (map_lua_marker* listener = dynamic_cast<map_lua_marker*>(marker))
        dungeon_event_dispatcher.register_listener(mask, listener,
                                                   in_bounds(cell) ? cell : coord_def());
    return 0;
}

// dgn.remove_listener(marker, [x, y]): the Lua marker no longer hears the
// events of that cell, or of the whole level.
static int dgn_remove_listener(lua_State* ls)
{
    map_marker* marker = checked_marker(ls, 1);
    const coord_def cell = optional_listener_cell(ls, 2, 3);
    if (map_lua_marker* listener = dynamic_cast<map_lua_marker*>(marker))
        dungeon_event_dispatcher.remove_listener(listener, in_bounds(cell) ? cell : coord_def());
    return 0;
}

// dgn.remove_marker(marker): takes the marker off the level and deletes it;
// its userdata is refused from then on.
static int dgn_remove_marker(lua_State* ls)
{
    env.markers.remove_marker(checked_marker(ls, 1));
    return 0;
}

// dgn.register_feature_marker(x, y, feature): the cell stands for the
// feature.
static int dgn_register_feature_marker(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, false);
    const int feat = check_lua_feature(ls, 3);
    env.markers.add_marker(new map_feature_marker(c, static_cast<dungeon_feature_type>(feat)));
    return 0;
}

// dgn.register_lua_marker(x, y, table or function): a Lua marker at the
// cell; a function is run as a map chunk and its result becomes the table.
static int dgn_register_lua_marker(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, false);
    if (!lua_istable(ls, 3) && !lua_isfunction(ls, 3))
        return luaL_argerror(ls, 3, "Expected marker table or function");

    // The datum lives in the interpreter's main state; a call from one of
    // its coroutines hands the value over first.
    lua_State* owner = dungeon_lua.lua_state();
    lua_pushvalue(ls, 3);
    if (owner != ls)
        lua_xmove(ls, owner, 1);
    {
        const lua_datum value(dungeon_lua, -1, true);
        map_lua_marker* marker = new map_lua_marker(value);
        marker->pos = c;
        env.markers.add_marker(marker);
    }
    return 0;
}

// dgn.find_marker_prop(property, [value]): the first cell, row by row,
// whose markers give the property that value (any value when none is
// given), or two nils.
static int dgn_find_marker_prop(lua_State* ls)
{
    const char* property = luaL_checkstring(ls, 1);
    const char* value = luaL_optstring(ls, 2, "");
    charge_lua_instructions(ls, static_cast<long>(env.markers.size()));
    const coord_def c = find_marker_position_by_prop(property, value);
    if (map_bounds(c))
        return push_position(ls, c);
    lua_pushnil(ls);
    lua_pushnil(ls);
    return 2;
}

const luaL_Reg dgn_marker_functions[] = {
    {"dgn_event_type", dgn_dgn_event_type},
    {"register_listener", dgn_register_listener},
    {"remove_listener", dgn_remove_listener},
    {"remove_marker", dgn_remove_marker},
    {"register_feature_marker", dgn_register_feature_marker},
    {"register_lua_marker", dgn_register_lua_marker},
    {"find_marker_prop", dgn_find_marker_prop},
    {nullptr, nullptr},
};
