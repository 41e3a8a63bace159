// The `dgn` bindings that ask where a script is and what exists around it:
// level ids and names, branch properties, random maps by place, depth or
// tag, the definition a placed map was copied from, the level's special
// room; and those that re-place a resolved map, read a further map file,
// dump the level map, run an action under a Lua placement check or a set
// of anchor points, and test connectivity inside a map.
//
// Nothing with a destructor may be alive on the C stack when a binding
// raises a Lua error (the error unwinds by longjmp): error texts are pushed
// onto the Lua stack first, and actions run in protected mode so that the
// globals they change are restored before an error travels on.
#include "levelgen/luadgn_queries.h"

#include <cstring>
#include <lua.hpp>
#include <string>

#include "config/lua_userdata.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dungeon.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_files.h"
#include "levelgen/map_float.h"
#include "levelgen/map_list.h"
#include "levelgen/map_place.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "world/branch.h"
#include "world/level_id.h"
#include "world/map_dump.h"

REVISION("$Rev: 10540 $");

lua_datum* map_bounds_check_datum = nullptr;

void push_level_id(lua_State* ls, const level_id& id)
{
    // A bare block without metatable: lua_level_id_arg recognises it by its
    // size.
    level_id* block = static_cast<level_id*>(lua_newuserdata(ls, sizeof(level_id)));
    *block = id;
}

static int push_map_or_nil(lua_State* ls, const map_def* map)
{
    if (map)
        push_mapdef_userdata(ls, map);
    else
        lua_pushnil(ls);
    return 1;
}

// The map userdata of argument `arg`; a type error otherwise.
static const map_def* map_arg(lua_State* ls, int arg)
{
    const map_def* const* ud =
        static_cast<const map_def* const*>(luaL_checkudata(ls, arg, "dgn.mtmap"));
    if (!*ud)
        luaL_argerror(ls, arg, "Expected map");
    return *ud;
}

// ---------------------------------------------------------------------------
// Levels and branches

static int dgn_level_id(lua_State* ls)
{
    const level_id id = lua_gettop(ls) == 0 ? current_level_id() : lua_level_id_arg(ls, 1);
    push_level_id(ls, id);
    return 1;
}

static int dgn_level_name(lua_State* ls)
{
    const level_id id = lua_level_id_arg(ls, 1);
    const std::string name = level_text(id, false, true);
    lua_pushlstring(ls, name.data(), name.size());
    return 1;
}

// The branch an abbreviation names, matched exactly; "Expected branch name"
// otherwise.
static const branch_info& branch_arg(lua_State* ls)
{
    const char* text = luaL_checkstring(ls, 1);
    const int branch = branch_by_name(text);
    if (branch == NUM_BRANCHES)
        luaL_error(ls, "Expected branch name");
    return branches[branch];
}

static int dgn_br_floorcol(lua_State* ls)
{
    lua_pushnumber(ls, branch_arg(ls).floor_colour);
    return 1;
}

static int dgn_br_rockcol(lua_State* ls)
{
    lua_pushnumber(ls, branch_arg(ls).rock_colour);
    return 1;
}

static int dgn_br_has_shops(lua_State* ls)
{
    lua_pushboolean(ls, branch_arg(ls).has_shops);
    return 1;
}

static int dgn_br_has_uniques(lua_State* ls)
{
    lua_pushboolean(ls, branch_arg(ls).has_uniques);
    return 1;
}

static int dgn_br_parent_branch(lua_State* ls)
{
    const branch_info& branch = branch_arg(ls);
    const int parent = branch.parent_branch;
    lua_pushstring(ls, parent >= 0 && parent < NUM_BRANCHES ? branches[parent].abbreviation : "");
    return 1;
}

// ---------------------------------------------------------------------------
// Maps

static int dgn_map_by_place(lua_State* ls)
{
    const level_id place = lua_level_id_arg(ls, 1);
    return push_map_or_nil(ls, random_map_for_place(place));
}

static int dgn_map_in_depth(lua_State* ls)
{
    const level_id place = lua_level_id_arg(ls, 1);
    const bool minivault = lua_isnoneornil(ls, 2) ? true : lua_toboolean(ls, 2);
    return push_map_or_nil(ls, random_map_in_depth(place, minivault));
}

static int dgn_map_by_tag(lua_State* ls)
{
    const char* tag = luaL_checkstring(ls, 1);
    // Argument 2 is kept for old scripts and read by nothing.
    const bool check_depth = lua_isnone(ls, 3) ? true : lua_toboolean(ls, 3);
    return push_map_or_nil(ls, random_map_for_tag(tag, check_depth));
}

static int dgn_original_map(lua_State* ls)
{
    return push_map_or_nil(ls, map_arg(ls, 1)->copied_from);
}

// The placement a userdata names: a light userdata, or a full one holding
// the pointer, that points at a record of the current level's placement
// lists. Any other pointer is refused, so that a script cannot hand an item
// or a map over as a placement.
static vault_placement* placement_arg(lua_State* ls, int arg)
{
    void* pointer = nullptr;
    if (lua_type(ls, arg) == LUA_TLIGHTUSERDATA)
        pointer = lua_touserdata(ls, arg);
    else if (lua_type(ls, arg) == LUA_TUSERDATA && lua_objlen(ls, arg) >= sizeof(void*))
        memcpy(&pointer, lua_touserdata(ls, arg), sizeof(void*));
    else
        luaL_argerror(ls, arg, "Expected vault_placement");
    for (vault_placement& place : placed_maps)
        if (&place == pointer)
            return &place;
    for (vault_placement& place : temp_placed_maps)
        if (&place == pointer)
            return &place;
    luaL_argerror(ls, arg, "Expected vault_placement");
    return nullptr;
}

static int dgn_reuse_map(lua_State* ls)
{
    vault_placement* place = placement_arg(ls, 1);
    const int x = luaL_checkint(ls, 2);
    const int y = luaL_checkint(ls, 3);
    if (!in_bounds(x, y))
        return luaL_error(ls, "Point (%d,%d) is out of bounds", x, y);

    const int top = lua_gettop(ls);
    const bool hmirror = top >= 4 && lua_toboolean(ls, 4);
    const bool vmirror = top >= 5 && lua_toboolean(ls, 5);
    const int rotate = top >= 6 ? luaL_checkint(ls, 6) : 0;
    const bool do_register = top >= 7 ? lua_toboolean(ls, 7) : true;
    const bool register_uniqueness = do_register && top >= 8 && lua_toboolean(ls, 8);

    map_def& map = place->map;
    if (hmirror)
        map.hmirror();
    if (vmirror)
        map.vmirror();
    if (rotate)
        map.rotate(rotate == 1);
    place->size = map.map.size();

    // The glyphs are written cell by cell: a map that would reach past the
    // level's edge from this corner is refused before any is written.
    const coord_def far_corner = coord_def(x, y) + place->size - coord_def(1, 1);
    if (!map_bounds(far_corner))
        return luaL_error(ls, "Map does not fit at (%d,%d)", x, y);

    reapply_map_at(*place, coord_def(x, y));
    if (do_register)
        register_placed_map(*place, register_uniqueness);
    return 0;
}

static int dgn_get_special_room_info(lua_State* ls)
{
    const special_room_info_record& room = special_room_info;
    if (!room.created || !in_bounds(room.top_left) || room.level_number == -1)
        return 0;
    lua_pushnumber(ls, room.level_number);
    lua_pushnumber(ls, room.top_left.x);
    lua_pushnumber(ls, room.top_left.y);
    lua_pushnumber(ls, room.bottom_right.x);
    lua_pushnumber(ls, room.bottom_right.y);
    return 5;
}

// A name of a file inside one directory: no separator, no ".." and no
// control character. Scripts name files only as plain names.
static bool is_plain_file_name(const char* name)
{
    if (!*name || !strcmp(name, ".") || strstr(name, ".."))
        return false;
    for (const char* c = name; *c; ++c)
        if (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 32)
            return false;
    return true;
}

// A map file name relative to the data directories: each part between
// separators a plain name, so the search never leaves them.
static bool is_data_relative_name(const char* name)
{
    if (*name == '/' || *name == '\\')
        return false;
    for (const char* c = name; *c; ++c)
        if (static_cast<unsigned char>(*c) < 32)
            return false;
    const char* part = name;
    while (*part)
    {
        const size_t length = strcspn(part, "/\\");
        if (length == 0 || (length == 2 && part[0] == '.' && part[1] == '.'))
            return false;
        part += length;
        if (*part)
            ++part;
        else
            break;
    }
    return true;
}

static int dgn_load_des_file(lua_State* ls)
{
    const char* name = luaL_checkstring(ls, 1);
    if (!*name)
        return 0;
    if (!is_data_relative_name(name))
        return luaL_argerror(ls, 1, "Map files are named inside the data directories");
    load_des_file(name);
    return 0;
}

static int dgn_debug_dump_map(lua_State* ls)
{
    const int arg = lua_isuserdata(ls, 1) ? 2 : 1;
    if (!lua_isstring(ls, arg))
        return 0;
    const char* name = lua_tostring(ls, arg);
    if (!is_plain_file_name(name))
        return luaL_argerror(ls, arg, "Map dumps are named by a plain file name");
    // A map cache's Lua is outside input: it writes no files.
    if (save_folder_lua_running(ls))
        return luaL_error(ls, "Lua from the save folder cannot dump maps");
    // The bytes a dump writes are charged as any binding's are: a row of the
    // map and its line end for each row.
    charge_lua_bytes(ls, static_cast<size_t>(GXM + 1) * GYM);
    std::string dir = options.morgue_dir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    // Never over a file the game did not write.
    if (!dump_map_for_script(dir + name))
        return luaL_error(ls, "The map dump %s was not written (a file of another stands there)",
                          name);
    return 0;
}

// ---------------------------------------------------------------------------
// Placement checks and anchors

bool lua_map_bounds_check(const map_def& map, const coord_def& pos, const coord_def& size)
{
    if (!map_bounds_check_datum)
        return true;
    YLua& owner = map_bounds_check_datum->owner;
    lua_State* ls = owner.lua_state();
    const int top = lua_gettop(ls);
    map_bounds_check_datum->lua_datum_push();
    push_mapdef_userdata(ls, &map);
    lua_pushnumber(ls, pos.x);
    lua_pushnumber(ls, pos.y);
    lua_pushnumber(ls, size.x);
    lua_pushnumber(ls, size.y);
    bool accepted = true;
    if (lua_pcall(ls, 5, 1, 0))
    {
        // A failing check never stops a placement: it accepts, and says why.
        const char* error = lua_tostring(ls, -1);
        mpr_literal(std::string("Lua error: ") + (error ? error : ""), MSGCH_ERROR);
    }
    else
        accepted = lua_toboolean(ls, -1);
    lua_settop(ls, top);
    return accepted;
}

static int dgn_with_map_bounds_fn(lua_State* ls)
{
    if (lua_gettop(ls) != 2 || !lua_isfunction(ls, 1) || !lua_isfunction(ls, 2))
        return luaL_error(ls, "Expected map-bounds check fn and action fn.");

    // The check and its datum are saved together, so an outer action keeps
    // its own check once a nested call has returned.
    lua_datum* const saved_datum = map_bounds_check_datum;
    const map_place_check_fn saved_check = map_placement_check;

    lua_pushvalue(ls, 1);
    map_bounds_check_datum = new lua_datum(dungeon_lua, -1, true);
    map_placement_check = lua_map_bounds_check;

    lua_pushvalue(ls, 2);
    const int status = lua_pcall(ls, 0, 1, 0);

    delete map_bounds_check_datum;
    map_bounds_check_datum = saved_datum;
    map_placement_check = saved_check;

    if (status)
        return lua_error(ls);
    return 1;
}

static int dgn_with_map_anchors(lua_State* ls)
{
    const int top = lua_gettop(ls);
    if (top < 1 || !lua_isfunction(ls, top))
        return luaL_error(ls, "Expected anchor points and an action fn.");

    // Copied aside by a heap vector the error path never skips: the
    // protected call returns here whatever the action does.
    std::vector<coord_def>* saved = new std::vector<coord_def>();
    saved->swap(map_anchor_points);
    for (int i = 1; i < top; i += 2)
        if (i + 1 < top && lua_isnumber(ls, i) && lua_isnumber(ls, i + 1))
            map_anchor_points.push_back(coord_def(lua_tointeger(ls, i), lua_tointeger(ls, i + 1)));

    lua_pushvalue(ls, top);
    const int status = lua_pcall(ls, 0, 1, 0);
    map_anchor_points.swap(*saved);
    delete saved;

    if (status)
        return lua_error(ls);
    return 1;
}

// ---------------------------------------------------------------------------
// Connectivity inside a map

enum class map_connect_test
{
    exit,
    all_points,
    any_point
};

static int dgn_map_connectivity(lua_State* ls, int min_args, map_connect_test test)
{
    const map_def* map = map_arg(ls, 1);
    const int top = lua_gettop(ls);
    if (top < min_args)
        return luaL_error(ls, "Not enough points to test connectedness (need at least %d)",
                          min_args / 2);
    const coord_def start(luaL_checkint(ls, 2), luaL_checkint(ls, 3));
    for (int j = 4; j < top; j += 2)
    {
        luaL_checkint(ls, j);
        luaL_checkint(ls, j + 1);
    }

    // The flood may visit every cell of the map's grid.
    charge_lua_instructions(ls, map->map.area());
    bool connected = false;
    {
        const map_def::map_feature_finder finder(*map);
        const map_def::map_bounds_check bounds(*map);
        map_flood flood(finder, bounds);
        for (int j = 4; j < top; j += 2)
            flood.add_needed_point(coord_def(static_cast<int>(lua_tointeger(ls, j)),
                                             static_cast<int>(lua_tointeger(ls, j + 1))));
        switch (test)
        {
        case map_connect_test::exit:
            connected = flood.has_exit_from(start);
            break;
        case map_connect_test::all_points:
            connected = flood.points_connected(start);
            break;
        case map_connect_test::any_point:
            connected = flood.any_point_connected(start);
            break;
        }
    }
    lua_pushboolean(ls, connected);
    return 1;
}

static int dgn_has_exit_from(lua_State* ls)
{
    return dgn_map_connectivity(ls, 3, map_connect_test::exit);
}

static int dgn_points_connected(lua_State* ls)
{
    return dgn_map_connectivity(ls, 5, map_connect_test::all_points);
}

static int dgn_any_point_connected(lua_State* ls)
{
    return dgn_map_connectivity(ls, 5, map_connect_test::any_point);
}

const luaL_Reg dgn_query_functions[] = {
    {"points_connected", dgn_points_connected},
    {"any_point_connected", dgn_any_point_connected},
    {"has_exit_from", dgn_has_exit_from},
    {"original_map", dgn_original_map},
    {"load_des_file", dgn_load_des_file},
    {"with_map_bounds_fn", dgn_with_map_bounds_fn},
    {"with_map_anchors", dgn_with_map_anchors},
    {"br_floorcol", dgn_br_floorcol},
    {"br_rockcol", dgn_br_rockcol},
    {"br_has_shops", dgn_br_has_shops},
    {"br_has_uniques", dgn_br_has_uniques},
    {"br_parent_branch", dgn_br_parent_branch},
    {"level_id", dgn_level_id},
    {"level_name", dgn_level_name},
    {"map_by_tag", dgn_map_by_tag},
    {"map_in_depth", dgn_map_in_depth},
    {"map_by_place", dgn_map_by_place},
    {"reuse_map", dgn_reuse_map},
    {"get_special_room_info", dgn_get_special_room_info},
    {"debug_dump_map", dgn_debug_dump_map},
    {nullptr, nullptr},
};
