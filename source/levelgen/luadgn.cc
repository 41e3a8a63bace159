#include "levelgen/luadgn.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <lua.hpp>
#include <string>
#include <utility>

#include "config/ylua.h"
#include "dungeon_rules/mapmark_lua.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/version.h"
#include "levelgen/item_spec.h"
#include "levelgen/luadgn_grid.h"
#include "levelgen/luadgn_level.h"
#include "levelgen/luadgn_markers.h"
#include "levelgen/map_statements.h"
#include "levelgen/mons_spec.h"
#include "world/cloud.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10520 $");

static bool dungeon_lua_ready = false;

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

// ---------------------------------------------------------------------------
// The `dgn` module's full registration order. Bindings join the module in
// this order as they are built; the name of `dgn.weight` stands twice, and
// the module keeps it once.
// clang-format off
static const char* const dgn_registration_order[] = {
    "default_depth", "name", "depth", "place", "tags", "tags_remove", "lflags", "bflags",
    "chance", "weight", "welcome", "orient", "shuffle", "shuffle_remove", "subst", "nsubst",
    "colour", "lfloorcol", "lrockcol", "subst_remove", "map", "mons", "item", "marker",
    "lua_marker", "kfeat", "kitem", "kmons", "kmask", "mapsize",
    "grid", "is_wall", "max_bounds", "colour_at", "terrain_changed",
    "points_connected", "any_point_connected", "has_exit_from",
    "gly_point", "gly_points",
    "original_map", "load_des_file",
    "feature_number", "feature_name",
    "dgn_event_type", "register_listener", "remove_listener", "remove_marker",
    "num_matching_markers",
    "feature_desc", "feature_desc_at", "set_feature_desc_short", "set_feature_desc_long",
    "item_from_index", "mons_from_index", "mons_at", "items_at",
    "change_level_flags", "change_branch_flags",
    "set_random_mon_list",
    "get_floor_colour", "get_rock_colour", "change_floor_colour", "change_rock_colour",
    "set_lt_callback",
    "fixup_stairs", "floor_halo", "random_walk", "apply_area_cloud",
    "fill_area", "replace_area", "octa_room", "make_pillars", "make_square",
    "make_rounded_square", "make_circle",
    "in_bounds",
    "replace_first", "replace_random", "spotty_level", "smear_feature", "count_feature_in_box",
    "count_antifeature_in_box", "count_neighbours", "join_the_dots", "fill_disconnected_zones",
    "is_passable",
    "register_feature_marker", "register_lua_marker",
    "create_monster", "create_item", "monster_spec", "item_spec",
    "max_monsters",
    "with_map_bounds_fn", "with_map_anchors", "br_floorcol", "br_rockcol", "br_has_shops",
    "br_has_uniques", "br_parent_branch", "level_id", "level_name",
    "set_level_type_name", "set_level_type_name_abbrev", "set_level_type_origin",
    "map_by_tag", "map_in_depth", "map_by_place",
    "place_map",
    "reuse_map",
    "resolve_map",
    "in_vault",
    "find_marker_prop",
    "get_special_room_info",
    "lrocktile", "lfloortile", "rtile", "ftile",
    "change_rock_tile", "change_floor_tile", "lev_floortile", "lev_rocktile",
    "debug_dump_map",
};
// clang-format on
static_assert(std::size(dgn_registration_order) == 124,
              "125 entries with the repeated weight kept once");

// The `dgn` entries built so far, in registration order; the fog machines'
// cloud maker, which only the game's own fog script calls, comes last.
static const luaL_Reg dgn_functions[] = {
    {"default_depth", dgn_default_depth},
    {"name", dgn_name},
    {"depth", dgn_depth},
    {"place", dgn_place},
    {"tags", dgn_tags},
    {"tags_remove", dgn_tags_remove},
    {"lflags", dgn_lflags},
    {"bflags", dgn_bflags},
    {"chance", dgn_chance},
    {"weight", dgn_weight},
    {"welcome", dgn_welcome},
    {"orient", dgn_orient},
    {"shuffle", dgn_shuffle},
    {"shuffle_remove", dgn_shuffle_remove},
    {"subst", dgn_subst},
    {"nsubst", dgn_nsubst},
    {"colour", dgn_colour},
    {"lfloorcol", dgn_lfloorcol},
    {"lrockcol", dgn_lrockcol},
    {"subst_remove", dgn_subst_remove},
    {"map", dgn_map},
    {"mons", dgn_mons},
    {"item", dgn_item},
    {"marker", dgn_marker},
    {"lua_marker", dgn_lua_marker},
    {"kfeat", dgn_kfeat},
    {"kitem", dgn_kitem},
    {"kmons", dgn_kmons},
    {"kmask", dgn_kmask},
    {"mapsize", dgn_mapsize},
    {"gly_point", dgn_gly_point},
    {"gly_points", dgn_gly_points},
    {"lrocktile", dgn_lrocktile},
    {"lfloortile", dgn_lfloortile},
    {"rtile", dgn_rtile},
    {"ftile", dgn_ftile},
    {"make_fog_cloud", dgn_make_fog_cloud},
    {nullptr, nullptr},
};

// Every module's table of `dgn` entries. The module receives them merged
// into the registration order, so each binding file keeps a table of its
// own.
static const luaL_Reg* const dgn_tables[] = {
    dgn_functions,       dgn_edit_functions,  dgn_grid_functions,  dgn_marker_functions,
    dgn_query_functions, dgn_level_functions, dgn_place_functions,
};

static int registration_rank(const char* name)
{
    for (size_t i = 0; i < std::size(dgn_registration_order); ++i)
        if (std::strcmp(name, dgn_registration_order[i]) == 0)
            return static_cast<int>(i);
    return -1;
}

int dgn_registration_rank(const std::string& name) { return registration_rank(name.c_str()); }

// The entries of every table in registration order (names outside the
// order last, in table order), closed by the empty entry. Each entry's rank
// is looked up once, not at every comparison of the sort.
static std::vector<luaL_Reg> merged_dgn_functions()
{
    std::vector<std::pair<int, luaL_Reg>> ranked;
    for (const luaL_Reg* table : dgn_tables)
        for (const luaL_Reg* entry = table; entry->name; ++entry)
        {
            const int r = registration_rank(entry->name);
            ranked.emplace_back(r < 0 ? static_cast<int>(std::size(dgn_registration_order)) : r,
                                *entry);
        }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<luaL_Reg> entries;
    entries.reserve(ranked.size() + 1);
    for (const auto& item : ranked)
        entries.push_back(item.second);
    entries.push_back({nullptr, nullptr});
    return entries;
}

std::vector<std::string> registered_dgn_functions()
{
    std::vector<std::string> names;
    for (const luaL_Reg& entry : merged_dgn_functions())
        if (entry.name)
            names.push_back(entry.name);
    return names;
}

// yorel.mark_milestone: milestones are not kept; scripts may call it.
static int yorel_mark_milestone(lua_State*) { return 0; }

static const luaL_Reg yorel_functions[] = {
    {"mark_milestone", yorel_mark_milestone},
    {nullptr, nullptr},
};

const char* const level_flag_names[] = {"no_tele_control", "not_mappable", "no_magic_map", ""};
const char* const branch_flag_names[] = {"no_tele_control", "not_mappable", "no_magic_map", ""};

void register_userdata_module(lua_State* ls, const char* module, const luaL_Reg* functions,
                              const char* metatable)
{
    // The module is a table of its own behind the metatable's "__index":
    // the metatable stays hidden (see register_lua_metatable).
    const int top = lua_gettop(ls);
    register_lua_metatable(ls, metatable, functions);
    luaL_getmetatable(ls, metatable);
    lua_getfield(ls, -1, "__index");
    lua_setglobal(ls, module);
    lua_settop(ls, top);
}

// Registers the functions into the global table of that name, made when
// missing; entries of the same name are replaced. Each is charged the bytes
// of its texts, as the game's other bindings are (register_charged_functions).
static void add_module_functions(lua_State* ls, const char* module, const luaL_Reg* functions)
{
    register_charged_functions(ls, module, functions);
    lua_pop(ls, 1);
}

void init_dungeon_lua()
{
    if (dungeon_lua_ready)
        return;
    dungeon_lua_ready = true;

    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);

    // 1. The module entries. The `you` entries of the level bindings join
    // the user-script ones; their `pos` replaces the user-script one.
    add_module_functions(ls, "dgn", merged_dgn_functions().data());
    add_module_functions(ls, "you", dgn_you_functions);
    add_module_functions(ls, "yorel", yorel_functions);
    add_module_functions(ls, "yorel", yorel_dungeon_functions);
    add_module_functions(ls, "file", dungeon_file_functions());

    // 2. The support scripts, from the data directories only; a failure
    // ends the program. A script run before is not run again.
    dungeon_lua.lua_execfile("ylua/dungeon.lua", true, true);
    dungeon_lua.lua_execfile("ylua/luamark.lua", true, true);
    dungeon_lua.lua_execfile("ylua/fogmachine.lua", true, true);
    seal_lua_marker_kinds(ls);

    // 3. No debug library: the stack printer reads the stack from C.

    // 4. The map userdata carries no methods: maps are the first argument of
    // the dgn statements.
    luaL_newmetatable(ls, "dgn.mtmap");
    lua_pushliteral(ls, "dgn.mtmap");
    lua_setfield(ls, -2, "__metatable");
    lua_pop(ls, 1);

    // 5. Events and markers have their module's functions as methods.
    register_userdata_module(ls, "dgnevent", dgnevent_functions, "dgn.devent");
    register_userdata_module(ls, "mapmarker", mapmarker_functions, "dgn.mapmark");

    // 6. The monster and item lists own heap copies that their finalisers
    // free.
    register_lua_metatable(ls, "yoreldgn.monster_list", nullptr, monster_list_gc);
    register_lua_metatable(ls, "yoreldgn.item_list", nullptr, item_list_gc);
    lua_settop(ls, top);
}

void print_dungeon_lua_stack() { dungeon_lua.print_call_stack(); }

// ---------------------------------------------------------------------------
// Argument readers

int lua_feature_arg(lua_State* ls, int arg)
{
    if (lua_type(ls, arg) == LUA_TNUMBER)
    {
        const lua_Number n = lua_tonumber(ls, arg);
        // Outside the feature table a number would index past it.
        if (!(n >= 0 && n < NUM_REAL_FEATURES))
            luaL_argerror(ls, arg, "Invalid dungeon feature");
        return static_cast<int>(n);
    }
    if (lua_type(ls, arg) == LUA_TSTRING)
        return feature_by_key_name(lua_tostring(ls, arg));
    luaL_argerror(ls, arg, "Feature must be a string or a feature index.");
    return 0;
}

int check_lua_feature(lua_State* ls, int arg)
{
    const int feat = lua_feature_arg(ls, arg);
    if (!feat)
        luaL_argerror(ls, arg, "Invalid dungeon feature");
    return feat;
}

// Raises the text as an argument error once the caller's strings are gone:
// the message is pushed onto the Lua stack first, so nothing with a
// destructor is left on the C stack when the error unwinds it.
static void push_text(lua_State* ls, const std::string& text)
{
    lua_pushlstring(ls, text.data(), text.size());
}

static int raise_pushed_argerror(lua_State* ls, int arg)
{
    return luaL_argerror(ls, arg, lua_tostring(ls, -1));
}

int lua_colour_arg(lua_State* ls, int arg, int forbidden)
{
    if (lua_type(ls, arg) == LUA_TNUMBER)
    {
        // A script's number may be anything a double holds; out of the int
        // range (or not a number) it is no colour.
        const double number = lua_tonumber(ls, arg);
        if (!(number >= std::numeric_limits<int>::min()
              && number <= std::numeric_limits<int>::max()))
            return -1;
        return static_cast<int>(number);
    }
    bool failed = false;
    int colour = -1;
    {
        const std::string name = luaL_checkstring(ls, arg);
        colour = colour_from_name(name, -1, false);
        if (colour < 0)
        {
            push_text(ls, "Unknown colour: '" + name + "'");
            failed = true;
        }
        else if (forbidden != -1 && colour == forbidden)
        {
            push_text(ls, "Can't set floor to " + name);
            failed = true;
        }
    }
    if (failed)
        raise_pushed_argerror(ls, arg);
    return colour;
}

level_id lua_level_id_arg(lua_State* ls, int arg)
{
    // A level id userdata is a bare block of its size, without metatable.
    if (lua_type(ls, arg) == LUA_TUSERDATA && lua_objlen(ls, arg) == sizeof(level_id))
    {
        const bool has_metatable = lua_getmetatable(ls, arg);
        if (has_metatable)
            lua_pop(ls, 1);
        else
            return *static_cast<const level_id*>(lua_touserdata(ls, arg));
    }
    if (lua_type(ls, arg) != LUA_TSTRING)
    {
        luaL_argerror(ls, arg, "Expected level_id");
        return level_id();
    }
    level_id id;
    bool failed = false;
    {
        const std::string text = lua_tostring(ls, arg);
        try
        {
            id = parse_level_id(text);
        }
        catch (const std::string& message)
        {
            luaL_where(ls, 1);
            push_text(ls, message);
            lua_concat(ls, 2);
            failed = true;
        }
    }
    if (failed)
        lua_error(ls);
    return id;
}

void clamp_to_bounds(int& x, int& y, bool whole_map)
{
    const int low = whole_map ? 0 : 1;
    x = std::max(low, std::min(x, whole_map ? GXM - 1 : X_BOUND_2));
    y = std::max(low, std::min(y, whole_map ? GYM - 1 : Y_BOUND_2));
}

void charge_spec_text(lua_State* ls, int arg)
{
    if (!lua_isstring(ls, arg))
        return;
    size_t length = 0;
    const char* text = lua_tolstring(ls, arg, &length);
    long entries = 1;
    for (size_t i = 0; i < length; ++i)
        entries += strchr("/,;.|", text[i]) && text[i] ? 1 : 0;
    charge_lua_instructions(ls, entries * SPEC_ENTRY_INSTRUCTIONS);
}
