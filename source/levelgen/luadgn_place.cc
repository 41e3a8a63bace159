// The `dgn` bindings through which level scripts place maps on the current
// level, resolve maps without placing them, create monsters and items from
// the same specification texts that MONS and ITEM lines use, and give a
// portal vault its own random monster list.
//
// Specification lists read from an argument live in a fresh list userdata
// on the Lua stack rather than on the C stack, so that a Lua error raised
// afterwards leaves nothing for the interpreter to leak: the collector frees
// the copy.
#include <climits>
#include <cmath>
#include <lua.hpp>
#include <string>

#include "config/lua_userdata.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/items.h"
#include "levelgen/dungeon.h"
#include "levelgen/item_spec.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_monsters.h"
#include "levelgen/map_on_level.h"
#include "levelgen/map_place.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mons_spec.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10532 $");

static const char* const MONSTER_LIST_TYPE = "yoreldgn.monster_list";
static const char* const ITEM_LIST_TYPE = "yoreldgn.item_list";

// A number as an int, held inside the int range (NaN as INT_MIN).
static int int_of(lua_Number n)
{
    if (std::isnan(n) || n <= static_cast<lua_Number>(INT_MIN))
        return INT_MIN;
    if (n >= static_cast<lua_Number>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(n);
}

// The point of arguments x and y; one outside the level's inner area is a
// Lua error.
static coord_def point_argument(lua_State* ls, int xarg)
{
    const int x = int_of(luaL_checknumber(ls, xarg));
    const int y = int_of(luaL_checknumber(ls, xarg + 1));
    if (!in_bounds(x, y))
        luaL_error(ls, "Point (%d,%d) is out of bounds", x, y);
    return coord_def(x, y);
}

static const map_def* map_argument(lua_State* ls, int arg)
{
    return *static_cast<const map_def* const*>(luaL_checkudata(ls, arg, "dgn.mtmap"));
}

// Whether the value at `arg` is a userdata of the named metatable.
static bool is_typed_userdata(lua_State* ls, int arg, const char* type_name)
{
    if (!lua_touserdata(ls, arg) || !lua_getmetatable(ls, arg))
        return false;
    luaL_getmetatable(ls, type_name);
    const bool same = lua_rawequal(ls, -1, -2);
    lua_pop(ls, 2);
    return same;
}

// Raises the parser's error text as a Lua error with the caller's position,
// once the text is on the Lua stack.
static int raise_pushed_error(lua_State* ls)
{
    luaL_where(ls, 1);
    lua_insert(ls, -2);
    lua_concat(ls, 2);
    return lua_error(ls);
}

// Reads a specification list argument into a new list userdata pushed on
// the stack, and returns the copy it owns. A text is parsed with the list's
// own parser; a list userdata is copied; anything else is an argument error.
template <typename List, typename Parse>
static List& list_argument(lua_State* ls, int arg, const char* type_name, const char* expected,
                           List** (*new_userdata)(lua_State*, const char*), Parse parse)
{
    const int type = lua_type(ls, arg);
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
    {
        charge_spec_text(ls, arg);
        size_t length = 0;
        const char* text = lua_tolstring(ls, arg, &length);
        List** slot = new_userdata(ls, type_name);
        *slot = new List;
        {
            const std::string error = parse(**slot, std::string(text, length));
            if (error.empty())
                return **slot;
            lua_pushlstring(ls, error.data(), error.size());
        }
        raise_pushed_error(ls);
    }
    if (!is_typed_userdata(ls, arg, type_name))
        luaL_argerror(ls, arg, expected);
    const List* source = *static_cast<List* const*>(lua_touserdata(ls, arg));
    // A copy costs an instruction for every entry.
    long entries = 0;
    if (source)
        for (const auto& each : source->slots)
            entries += static_cast<long>(each.choices.size()) + 1;
    charge_lua_instructions(ls, entries);
    List** slot = new_userdata(ls, type_name);
    *slot = source ? new List(*source) : new List;
    return **slot;
}

static mons_list& monster_list_argument(lua_State* ls, int arg)
{
    return list_argument<mons_list>(
        ls, arg, MONSTER_LIST_TYPE, "Expected monster list object or string",
        new_monster_list_userdata,
        [](mons_list& list, const std::string& text) { return list.add_mons(text, false); });
}

static item_list& item_list_argument(lua_State* ls, int arg)
{
    return list_argument<item_list>(
        ls, arg, ITEM_LIST_TYPE, "Expected item list object or string", new_item_list_userdata,
        [](item_list& list, const std::string& text) { return list.add_item(text, false); });
}

// dgn.place_map(map [, clobber [, no_exits [, x, y]]]): the placed map, or
// nil when it found no place. A position counts only with both x and y.
static int dgn_place_map(lua_State* ls)
{
    const map_def* map = map_argument(ls, 1);
    const bool clobber = lua_toboolean(ls, 2);
    const bool no_exits = lua_toboolean(ls, 3);
    coord_def where(-1, -1);
    if (lua_isnumber(ls, 4) && lua_isnumber(ls, 5))
        where = point_argument(ls, 4);

    if (place_map_on_level(map, clobber, no_exits, where) && !placed_maps.empty())
        lua_pushlightuserdata(ls, &placed_maps.back());
    else
        lua_pushnil(ls);
    return 1;
}

// dgn.resolve_map(map [, check_collision]): the resolved copy and its
// placement record, or nil, nil when it found no place; nil for a nil map.
static int dgn_resolve_map(lua_State* ls)
{
    if (lua_isnil(ls, 1))
    {
        lua_pushnil(ls);
        return 1;
    }
    const map_def* map = map_argument(ls, 1);
    const bool check_collision = lua_gettop(ls) < 2 || lua_toboolean(ls, 2);

    temp_placed_maps.emplace_back();
    vault_placement& place = temp_placed_maps.back();
    if (resolve_and_place_map(place, map, check_collision) == -1)
    {
        lua_pushnil(ls);
        lua_pushnil(ls);
        return 2;
    }
    push_mapdef_userdata(ls, &place.map);
    lua_pushlightuserdata(ls, &place);
    return 2;
}

// dgn.create_monster(x, y, spec): the first monster of the list's slots
// that could be placed, or nil.
static int dgn_create_monster(lua_State* ls)
{
    const coord_def where = point_argument(ls, 1);
    mons_list& list = monster_list_argument(ls, 3);
    for (int i = 0; i < list.size(); ++i)
    {
        const int index = create_monster_from_spec(list.get_monster(i), you.your_level, where,
                                                   false, false, false);
        if (index != -1)
        {
            push_monster_userdata(ls, &menv[index]);
            return 1;
        }
    }
    lua_pushnil(ls);
    return 1;
}

// dgn.create_item(x, y, spec [, level]): one item per slot at the cell.
static int dgn_create_item(lua_State* ls)
{
    const coord_def where = point_argument(ls, 1);
    item_list& list = item_list_argument(ls, 3);
    const int level = lua_isnumber(ls, 4) ? int_of(lua_tonumber(ls, 4)) : you.your_level;
    place_items_from_list(list, where, level);
    link_items();
    return 0;
}

// dgn.monster_spec(spec) and dgn.item_spec(spec): a list userdata kept for
// later calls; each use copies it.
static int dgn_monster_spec(lua_State* ls)
{
    monster_list_argument(ls, 1);
    return 1;
}

static int dgn_item_spec(lua_State* ls)
{
    item_list_argument(ls, 1);
    return 1;
}

// ---------------------------------------------------------------------------
// The random monster list of a portal vault

static int spec_argument_error(lua_State* ls, int arg, const char* format, int number)
{
    lua_pushfstring(ls, format, number);
    return luaL_argerror(ls, arg, lua_tostring(ls, -1));
}

// The warnings about the parts of a specification that a random monster
// list does not use.
static void warn_unused_spec_parts(const mons_spec& spec, const std::string& name)
{
    if (spec.number != 0)
        mpr_literal(format_whole("dgn.set_random_mon_list() : number for %s being discarded.",
                                 name.c_str()),
                    MSGCH_ERROR);
    if (spec.band)
        mpr_literal(format_whole("dgn.set_random_mon_list() : band request for %s being ignored.",
                                 name.c_str()),
                    MSGCH_ERROR);
    if (spec.colour != 0)
        mpr_literal(
            format_whole("dgn.set_random_mon_list() : colour for %s being ignored.", name.c_str()),
            MSGCH_ERROR);
    if (spec.items.size() > 0)
        mpr_literal(
            format_whole("dgn.set_random_mon_list() : items for %s being ignored.", name.c_str()),
            MSGCH_ERROR);
}

// Outside a portal vault the list may be set only before a game begins,
// such as while the map files are read at start-up.
static bool random_mon_list_allowed()
{
    if (you.level_type == LEVEL_PORTAL_VAULT)
        return true;
    return you.play_start_time == 0 && !you.entering_level && !generating_level;
}

// dgn.set_random_mon_list([map,] spec): one slot of monsters that the
// level's random monsters are drawn from, for the current level or, given a
// portal vault's map, for the level the map is placed on.
static int dgn_set_random_mon_list(lua_State* ls)
{
    if (!random_mon_list_allowed())
        return luaL_error(ls, "Can only be used in portal vaults.");
    const int nargs = lua_gettop(ls);
    if (nargs > 2)
        return luaL_error(ls, "Too many arguments.");
    if (nargs == 0)
        return luaL_error(ls, "Too few arguments.");

    map_def* map = nullptr;
    if (nargs == 2)
    {
        // The record belongs to the script that is filling it.
        map = const_cast<map_def*>(map_argument(ls, 1));
        if (map->orient != MAP_ENCOMPASS || map->place.is_valid() || map->has_depth())
            return luaL_error(ls, "Can only be used in portal vaults.");
    }
    const int arg = nargs == 2 ? 2 : 1;

    mons_list& list = monster_list_argument(ls, arg);
    if (list.size() == 0)
        return luaL_argerror(ls, arg, "Mon list is empty.");
    if (list.size() > 1)
        return luaL_argerror(ls, arg, "Mon list must contain only one slot.");
    const std::vector<mons_spec>& specs = list.slots[0].choices;
    if (specs.empty())
        return luaL_argerror(ls, arg, "Mon list is empty.");

    // The result is kept in a list userdata too, out of reach of the errors.
    mons_list** result_slot = new_monster_list_userdata(ls, MONSTER_LIST_TYPE);
    *result_slot = new mons_list;
    (*result_slot)->slots.emplace_back();
    std::vector<mons_spec>& result = (*result_slot)->slots[0].choices;

    int lords = 0;
    for (size_t j = 0; j < specs.size(); ++j)
    {
        const int number = static_cast<int>(j) + 1;
        const mons_spec& spec = specs[j];
        if (spec.mid == MONS_PANDEMONIUM_LORD)
        {
            ++lords;
            continue;
        }
        if (spec.place.is_valid())
        {
            if (spec.place.level_type == LEVEL_LABYRINTH
                || spec.place.level_type == LEVEL_PORTAL_VAULT)
            {
                return spec_argument_error(
                    ls, arg, "mon #%d: Can't use Lab or Portal as a monster place.", number);
            }
            result.push_back(spec);
            warn_unused_spec_parts(spec, level_text(spec.place, false, true));
            continue;
        }
        if (spec.mid == RANDOM_MONSTER || spec.monbase == RANDOM_MONSTER)
        {
            return spec_argument_error(
                ls, arg, "mon #%d: can't use random monster in list specifying random monsters",
                number);
        }
        result.push_back(spec);
        if (result.back().mid == MONS_SPEC_NOTHING)
            result.back().mid = MONS_PROGRAM_BUG;
        warn_unused_spec_parts(spec, monster_type_name(result.back().mid, DESC_PLAIN));
    }
    if (result.empty() && lords > 0)
        return luaL_argerror(ls, arg, "Mon list contains only pandemonium lords.");

    if (map)
        map->random_mons = result;
    else
        set_vault_monster_list(result);
    return 0;
}

const luaL_Reg dgn_place_functions[] = {
    {"set_random_mon_list", dgn_set_random_mon_list},
    {"create_monster", dgn_create_monster},
    {"create_item", dgn_create_item},
    {"monster_spec", dgn_monster_spec},
    {"item_spec", dgn_item_spec},
    {"place_map", dgn_place_map},
    {"resolve_map", dgn_resolve_map},
    {nullptr, nullptr},
};
