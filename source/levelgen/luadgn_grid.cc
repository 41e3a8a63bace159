// The level grid queries of the dungeon interpreter: single cells of the
// level (feature, colour, terrain changes), feature names and descriptions,
// the level's bounds, the items and monsters of a cell or an array slot,
// the placed-map mask, travel passability, and the `you` entries that give
// the player's position and hearing to level scripts.
//
// Every point that indexes a grid is checked first; feature numbers outside
// the feature table and array indices outside their arrays are refused
// before anything is read or written.
#include "levelgen/luadgn_grid.h"

#include <lua.hpp>
#include <string>

#include "config/lua_userdata.h"
#include "config/ylua.h"
#include "dungeon_rules/terrain_change.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "levelgen/luadgn.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "travel/travel_terrain.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/map_mask.h"
#include "world/terrain.h"

REVISION("$Rev: 10531 $");

int raise_point_out_of_bounds(lua_State* ls, int x, int y)
{
    return luaL_error(ls, "Point (%d,%d) is out of bounds", x, y);
}

coord_def checked_lua_point(lua_State* ls, int arg, bool whole_map)
{
    const int x = luaL_checkint(ls, arg);
    const int y = luaL_checkint(ls, arg + 1);
    if (whole_map ? !map_bounds(x, y) : !in_bounds(x, y))
        raise_point_out_of_bounds(ls, x, y);
    return coord_def(x, y);
}

// A feature given as a number must name a slot of the feature table.
static int checked_feature_number(lua_State* ls, int arg)
{
    const int feat = luaL_checkint(ls, arg);
    if (feat < 0 || feat >= NUM_REAL_FEATURES)
        luaL_argerror(ls, arg, "Invalid dungeon feature");
    return feat;
}

// A description form: a number as it is, else the form's word ("The", "a",
// "its" ...), where any other value is the plain form. A number that names
// no form is the plain form too, so no value outside the enumeration is made.
static name_detail_level lua_description_type(lua_State* ls, int arg)
{
    if (lua_type(ls, arg) == LUA_TNUMBER)
    {
        const lua_Integer level = lua_tointeger(ls, arg);
        if (level < DESC_CAP_THE || level > DESC_EMPTY)
            return DESC_PLAIN;
        return static_cast<name_detail_level>(level);
    }
    if (lua_type(ls, arg) == LUA_TSTRING)
        return description_type_by_name(lua_tostring(ls, arg));
    return DESC_PLAIN;
}

static bool lua_true_flag(lua_State* ls, int arg)
{
    return lua_isboolean(ls, arg) && lua_toboolean(ls, arg);
}

// True unless the argument is the boolean false.
static bool lua_flag_not_false(lua_State* ls, int arg)
{
    return !(lua_isboolean(ls, arg) && !lua_toboolean(ls, arg));
}

static int push_bool(lua_State* ls, bool value)
{
    lua_pushboolean(ls, value);
    return 1;
}

static int push_number(lua_State* ls, lua_Number value)
{
    lua_pushnumber(ls, value);
    return 1;
}

static int push_text(lua_State* ls, const std::string& text)
{
    lua_pushlstring(ls, text.data(), text.size());
    return 1;
}

// dgn.grid(x, y, [feature]): the cell's feature, after writing a non-zero
// feature given as third argument (nil counts as given and is refused).
static int dgn_grid(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, true);
    if (lua_gettop(ls) >= 3)
    {
        const int feat = lua_feature_arg(ls, 3);
        if (feat)
            grd(c) = static_cast<dungeon_feature_type>(feat);
    }
    return push_number(ls, grd(c));
}

// dgn.colour_at(x, y, [colour]): the name of the cell's colour, after
// storing a colour given as third argument.
static int dgn_colour_at(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, false);
    if (lua_gettop(ls) >= 3)
        env.grid_colours(c) = static_cast<uint16_t>(lua_colour_arg(ls, 3));
    return push_text(ls, colour_name(static_cast<unsigned char>(env.grid_colours(c) & 0xFF)));
}

// dgn.terrain_changed(x, y, feature, [affect_player], [preserve_features],
// [preserve_items]): a terrain change with all its side effects. A feature
// that is neither a number nor a text is 0 (the grid keeps its feature);
// each flag holds unless it is the boolean false.
static int dgn_terrain_changed(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, true);
    int feat = 0;
    if (lua_type(ls, 3) == LUA_TNUMBER)
        feat = checked_feature_number(ls, 3);
    else if (lua_type(ls, 3) == LUA_TSTRING)
        feat = feature_by_key_name(lua_tostring(ls, 3));
    terrain_changed_at(c, static_cast<dungeon_feature_type>(feat), lua_flag_not_false(ls, 4),
                       lua_flag_not_false(ls, 5), lua_flag_not_false(ls, 6));
    return 0;
}

static int dgn_is_wall(lua_State* ls)
{
    return push_bool(ls, is_wall_feature(luaL_checkint(ls, 1)));
}

static int dgn_max_bounds(lua_State* ls)
{
    lua_pushnumber(ls, GXM);
    lua_pushnumber(ls, GYM);
    return 2;
}

static int dgn_in_bounds(lua_State* ls)
{
    return push_bool(ls, in_bounds(luaL_checkint(ls, 1), luaL_checkint(ls, 2)));
}

static int dgn_max_monsters(lua_State* ls) { return push_number(ls, MAX_MONSTERS); }

static int dgn_feature_number(lua_State* ls)
{
    return push_number(ls, feature_by_key_name(luaL_checkstring(ls, 1)));
}

// dgn.feature_name(number): the key name, "" for an unused number, nil
// outside the table.
static int dgn_feature_name(lua_State* ls)
{
    const int feat = luaL_checkint(ls, 1);
    if (feat < 0 || feat >= NUM_REAL_FEATURES)
        lua_pushnil(ls);
    else
        lua_pushstring(ls, feature_key_name(feat));
    return 1;
}

// dgn.feature_desc(feature, description type, [add_stop]): the name of a
// feature kind, not bloodied and with no trap.
static int dgn_feature_desc(lua_State* ls)
{
    const int feat = checked_feature_number(ls, 1);
    const name_detail_level level = lua_description_type(ls, 2);
    return push_text(ls, describe_feature_type(feat, TRAP_TYPE_UNKNOWN, false, level,
                                               lua_true_flag(ls, 3), false));
}

// dgn.feature_desc_at(x, y, description type, [add_stop]): the name of what
// stands at the cell.
static int dgn_feature_desc_at(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, true);
    const name_detail_level level = lua_description_type(ls, 3);
    return push_text(ls, describe_feature_at(c, false, level, lua_true_flag(ls, 4), false));
}

// dgn.set_feature_desc_short(base name, description): the level's own
// short name for features of that base name; an empty one removes it.
static int dgn_set_feature_desc_short(lua_State* ls)
{
    const char* base = luaL_checkstring(ls, 1);
    const char* desc = luaL_checkstring(ls, 2);
    if (!*base)
        return luaL_argerror(ls, 1, "Base name can't be empty");
    set_feature_desc_short(base, desc);
    return 0;
}

// dgn.set_feature_desc_long(raw name, description): the level's own long
// description for that raw name; an empty one removes it.
static int dgn_set_feature_desc_long(lua_State* ls)
{
    const char* raw = luaL_checkstring(ls, 1);
    const char* desc = luaL_checkstring(ls, 2);
    if (!*raw)
        return luaL_argerror(ls, 1, "Raw name can't be empty");
    set_level_feature_description(raw, desc);
    return 0;
}

// An index into an array of `size` slots, refused outside it.
static int checked_index(lua_State* ls, int arg, int size, const char* message)
{
    const int index = luaL_checkint(ls, arg);
    if (index < 0 || index >= size)
        luaL_argerror(ls, arg, message);
    return index;
}

// dgn.item_from_index(index): the level's item in that slot, or nil for an
// empty one.
static int dgn_item_from_index(lua_State* ls)
{
    const int index = checked_index(ls, 1, MAX_ITEMS, "Item index must be 0 to 499");
    if (is_valid_item(mitm[index]))
        lua_pushlightuserdata(ls, &mitm[index]);
    else
        lua_pushnil(ls);
    return 1;
}

// dgn.mons_from_index(index): the monster in that slot, or nil for a free
// one.
static int dgn_mons_from_index(lua_State* ls)
{
    const int index = checked_index(ls, 1, MAX_MONSTERS, "Monster index must be 0 to 349");
    if (menv[index].type == -1)
        lua_pushnil(ls);
    else
        push_monster_userdata(ls, &menv[index]);
    return 1;
}

static int dgn_mons_at(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, false);
    const monsters* mon = monster_at(c);
    if (mon && mon->alive())
        push_monster_userdata(ls, mon);
    else
        lua_pushnil(ls);
    return 1;
}

static int dgn_items_at(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, false);
    push_item_list(ls, igrd(c));
    return 1;
}

// dgn.is_passable(x, y): travel may cross the cell, whether or not the
// player remembers it.
static int dgn_is_passable(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, false);
    return push_bool(ls, is_travelsafe_square(c, false, true));
}

// dgn.in_vault(x, y, [mask]): the cell's map-mask word shares a bit with the
// mask (vault cells when none is given; nil is the empty mask).
static int dgn_in_vault(lua_State* ls)
{
    const coord_def c = checked_lua_point(ls, 1, true);
    const int mask = lua_gettop(ls) >= 3 ? static_cast<int>(lua_tointeger(ls, 3)) : MMT_VAULT;
    return push_bool(ls, (map_mask(c) & mask) != 0);
}

const luaL_Reg dgn_grid_functions[] = {
    {"grid", dgn_grid},
    {"is_wall", dgn_is_wall},
    {"max_bounds", dgn_max_bounds},
    {"colour_at", dgn_colour_at},
    {"terrain_changed", dgn_terrain_changed},
    {"feature_number", dgn_feature_number},
    {"feature_name", dgn_feature_name},
    {"feature_desc", dgn_feature_desc},
    {"feature_desc_at", dgn_feature_desc_at},
    {"set_feature_desc_short", dgn_set_feature_desc_short},
    {"set_feature_desc_long", dgn_set_feature_desc_long},
    {"item_from_index", dgn_item_from_index},
    {"mons_from_index", dgn_mons_from_index},
    {"mons_at", dgn_mons_at},
    {"items_at", dgn_items_at},
    {"in_bounds", dgn_in_bounds},
    {"is_passable", dgn_is_passable},
    {"max_monsters", dgn_max_monsters},
    {"in_vault", dgn_in_vault},
    {nullptr, nullptr},
};

// The `you` entries of level scripts.

// you.hear_pos(x, y): neither the cell nor the player is silenced.
static int you_hear_pos(lua_State* ls)
{
    const int x = luaL_checkint(ls, 1);
    const int y = luaL_checkint(ls, 2);
    return push_bool(ls, can_hear_at(coord_def(x, y)));
}

static int you_x_pos(lua_State* ls) { return push_number(ls, you.pos().x); }

static int you_y_pos(lua_State* ls) { return push_number(ls, you.pos().y); }

static int you_pos(lua_State* ls)
{
    lua_pushnumber(ls, you.pos().x);
    lua_pushnumber(ls, you.pos().y);
    return 2;
}

const luaL_Reg dgn_you_functions[] = {
    {"hear_pos", you_hear_pos}, {"x_pos", you_x_pos}, {"y_pos", you_y_pos},
    {"pos", you_pos},           {nullptr, nullptr},
};
