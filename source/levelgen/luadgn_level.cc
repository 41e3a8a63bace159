// The `dgn` bindings of the level as a whole: a portal vault's level type
// texts and its build callback, the colours of the level's rock and floor,
// the level and branch flags by name, and the level's default floor and
// rock tiles; beside them the marker count by property, `yorel.args` and
// the feature-name search of wizard mode.
//
// As in every dungeon binding, an error is raised only once nothing with a
// destructor is left on the C stack: texts go onto the Lua stack first.
#include "levelgen/luadgn_level.h"

#include <cstring>
#include <lua.hpp>
#include <string>

#include "config/command_line.h"
#include "config/ylua.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "levelgen/dungeon.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_flags.h"
#include "levelgen/map_statements.h"
#include "levelgen/maps.h"
#include "player/player.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/terrain.h"
#include "world/tile_flavour.h"

REVISION("$Rev: 10540 $");

// ---------------------------------------------------------------------------
// Portal vaults

static int dgn_set_lt_callback(lua_State* ls)
{
    const char* tag = luaL_checkstring(ls, 1);
    const char* function = luaL_checkstring(ls, 2);
    if (*tag && *function)
        register_level_type_callback(tag, function);
    return 0;
}

// The level type texts are the player's record of where they are: only a
// portal vault's own map may set them.
static int set_portal_vault_text(lua_State* ls, std::string& field, const char* refusal,
                                 const char* expected)
{
    if (you.level_type != LEVEL_PORTAL_VAULT)
        return luaL_error(ls, "%s", refusal);
    if (!lua_isstring(ls, 1))
        return luaL_argerror(ls, 1, expected);
    field = lua_tostring(ls, 1);
    return 0;
}

static int dgn_set_level_type_name(lua_State* ls)
{
    return set_portal_vault_text(ls, you.level_type_name,
                                 "Can only set level type name on portal vaults",
                                 "Expected string for level type name");
}

static int dgn_set_level_type_name_abbrev(lua_State* ls)
{
    return set_portal_vault_text(ls, you.level_type_name_abbrev,
                                 "Can only set level type name abbreviation on portal vaults",
                                 "Expected string for level type name abbreviation");
}

static int dgn_set_level_type_origin(lua_State* ls)
{
    return set_portal_vault_text(ls, you.level_type_origin,
                                 "Can only set level type origin on portal vaults",
                                 "Expected string for level type origin");
}

// ---------------------------------------------------------------------------
// Level colours

static int change_level_colour(lua_State* ls, unsigned char& field)
{
    field = static_cast<unsigned char>(lua_colour_arg(ls, 1, BLACK));
    // The view is redrawn only in a running game: before it there is none.
    if (lua_toboolean(ls, 2) && yorel_state.need_save)
        redraw_dungeon_view(true, false);
    return 0;
}

static int dgn_change_rock_colour(lua_State* ls)
{
    return change_level_colour(ls, env.rock_colour);
}

static int dgn_change_floor_colour(lua_State* ls)
{
    return change_level_colour(ls, env.floor_colour);
}

static int push_colour_name(lua_State* ls, unsigned char colour)
{
    const std::string name = colour_name(colour);
    lua_pushlstring(ls, name.data(), name.size());
    return 1;
}

static int dgn_get_rock_colour(lua_State* ls) { return push_colour_name(ls, env.rock_colour); }

static int dgn_get_floor_colour(lua_State* ls) { return push_colour_name(ls, env.floor_colour); }

// ---------------------------------------------------------------------------
// Level and branch flags

static int change_flags(lua_State* ls, const char* const* names, bool branch)
{
    const char* text = luaL_checkstring(ls, 1);
    map_flags flags;
    bool failed = false;
    try
    {
        flags = map_flags::parse(names, text);
    }
    catch (const std::string& message)
    {
        lua_pushlstring(ls, message.data(), message.size());
        failed = true;
    }
    if (failed)
        return luaL_argerror(ls, 1, lua_tostring(ls, -1));

    const bool silent = lua_toboolean(ls, 2);
    bool changed = false;
    if (branch)
    {
        changed = set_branch_flags(flags.flags_set, silent, NUM_BRANCHES);
        changed = unset_branch_flags(flags.flags_unset, silent, NUM_BRANCHES) || changed;
    }
    else
    {
        changed = set_level_flags(flags.flags_set, silent);
        changed = unset_level_flags(flags.flags_unset, silent) || changed;
    }
    lua_pushboolean(ls, changed);
    return 1;
}

static int dgn_change_level_flags(lua_State* ls)
{
    return change_flags(ls, level_flag_names, false);
}

static int dgn_change_branch_flags(lua_State* ls)
{
    return change_flags(ls, branch_flag_names, true);
}

// ---------------------------------------------------------------------------
// Level tiles

static int push_tile_name(lua_State* ls, unsigned int tile)
{
    const char* name = dngn_tile_name(static_cast<int>(tile));
    lua_pushstring(ls, name ? name : "");
    return 1;
}

static int dgn_change_floor_tile(lua_State* ls)
{
    const unsigned int tile = tile_name_argument(ls, 1);
    if (tile)
        env.tile_default_flavour.floor = static_cast<uint16_t>(tile);
    return push_tile_name(ls, tile);
}

static int dgn_change_rock_tile(lua_State* ls)
{
    const unsigned int tile = tile_name_argument(ls, 1);
    if (tile)
        env.tile_default_flavour.wall = static_cast<uint16_t>(tile);
    return push_tile_name(ls, tile);
}

// The tiles a level kind or a branch (in the main dungeon kind) is drawn
// with. Some kinds choose at random, which draws from the game's generator.
static tile_flavour level_tiles_arg(lua_State* ls)
{
    const char* text = luaL_checkstring(ls, 1);
    const level_kind_type kind = str_to_level_area_type(text);
    const branch_type branch = branch_by_name(text);
    if (kind == LEVEL_DUNGEON && branch == NUM_BRANCHES)
        luaL_error(ls, "Expected branch name");
    tile_flavour flavour;
    choose_level_wall_floor(kind, branch, flavour);
    return flavour;
}

static int dgn_lev_floortile(lua_State* ls)
{
    return push_tile_name(ls, level_tiles_arg(ls).floor);
}

static int dgn_lev_rocktile(lua_State* ls) { return push_tile_name(ls, level_tiles_arg(ls).wall); }

// ---------------------------------------------------------------------------
// Markers

static int dgn_num_matching_markers(lua_State* ls)
{
    const char* key = luaL_checkstring(ls, 1);
    const char* value = lua_type(ls, 2) == LUA_TSTRING ? lua_tostring(ls, 2) : "";
    // Every marker of the level is asked: each is charged.
    charge_lua_instructions(ls, static_cast<long>(env.markers.size()));
    size_t count = 0;
    {
        count = env.markers.get_markers_with_property(key, value).size();
    }
    lua_pushnumber(ls, static_cast<lua_Number>(count));
    return 1;
}

const luaL_Reg dgn_level_functions[] = {
    {"num_matching_markers", dgn_num_matching_markers},
    {"change_level_flags", dgn_change_level_flags},
    {"change_branch_flags", dgn_change_branch_flags},
    {"get_floor_colour", dgn_get_floor_colour},
    {"get_rock_colour", dgn_get_rock_colour},
    {"change_floor_colour", dgn_change_floor_colour},
    {"change_rock_colour", dgn_change_rock_colour},
    {"set_lt_callback", dgn_set_lt_callback},
    {"set_level_type_name", dgn_set_level_type_name},
    {"set_level_type_name_abbrev", dgn_set_level_type_name_abbrev},
    {"set_level_type_origin", dgn_set_level_type_origin},
    {"change_rock_tile", dgn_change_rock_tile},
    {"change_floor_tile", dgn_change_floor_tile},
    {"lev_floortile", dgn_lev_floortile},
    {"lev_rocktile", dgn_lev_rocktile},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// The `yorel` module and wizard mode

void push_string_list(lua_State* ls, const std::vector<std::string>& texts)
{
    lua_createtable(ls, static_cast<int>(texts.size()), 0);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        lua_pushlstring(ls, texts[i].data(), texts[i].size());
        lua_rawseti(ls, -2, static_cast<int>(i + 1));
    }
}

static int yorel_args(lua_State* ls)
{
    push_string_list(ls, system_environment.arguments);
    return 1;
}

const luaL_Reg yorel_dungeon_functions[] = {
    {"args", yorel_args},
    {nullptr, nullptr},
};

std::vector<std::string> feature_names_containing(const std::string& text)
{
    std::vector<std::string> names;
    if (text.empty())
        return names;
    for (int feat = 0; feat < NUM_REAL_FEATURES; ++feat)
    {
        const char* name = feature_key_name(feat);
        if (name && strstr(name, text.c_str()))
            names.push_back(name);
    }
    return names;
}
