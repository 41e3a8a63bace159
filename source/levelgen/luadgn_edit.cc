// The `dgn` bindings that edit the level: rectangle fills and replacements,
// circles, squares and rings of pillars, the builder's layout routines,
// feature counts, a random walk, area clouds, the stairs fix-up and floor
// halos. Most are thin wrappers over the builder; the wrapper fixes the
// argument order, the defaults, the clamping and the errors.
//
// Script coordinates never reach a grid unchecked: shapes skip cells off the
// map, and the builder routines that index the grid directly get their
// boxes checked first, so a stray script value raises a Lua error instead of
// stopping the program.
//
// No binding works in C for longer than the map or the watchdog allows,
// whatever number a script gives: shapes and boxes visit only the cells on
// the map, counts past what can matter are cut to it, and rounds, draws and
// rolls are charged to the watchdog before they are made.

#include "levelgen/luadgn_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <string>
#include <utility>

#include "config/ylua.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_caves.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_room_layouts.h"
#include "levelgen/dgn_zones.h"
#include "levelgen/dungeon.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_statements.h"
#include "levelgen/tilehalo.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10530 $");

// How many cells `dgn.replace_random` draws before it gives up on a level
// that holds the feature; at one matching cell in 80 x 70 a search fails
// about once in fifty million.
static constexpr int REPLACE_RANDOM_DRAWS = 100000;

static int out_of_bounds(lua_State* ls, int x, int y)
{
    return luaL_error(ls, "Point (%d,%d) is out of bounds", x, y);
}

static void set_feature(int x, int y, int feat)
{
    grd[x][y] = static_cast<dungeon_feature_type>(feat);
}

// Reads the corners at arguments first..first + 3, clamped to the playable
// area and ordered so that x1 <= x2 and y1 <= y2.
static void ordered_box(lua_State* ls, int first, int& x1, int& y1, int& x2, int& y2)
{
    x1 = luaL_checkint(ls, first);
    y1 = luaL_checkint(ls, first + 1);
    x2 = luaL_checkint(ls, first + 2);
    y2 = luaL_checkint(ls, first + 3);
    clamp_to_bounds(x1, y1);
    clamp_to_bounds(x2, y2);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
}

static int dgn_fill_area(lua_State* ls)
{
    int x1, y1, x2, y2;
    ordered_box(ls, 1, x1, y1, x2, y2);
    const int feat = check_lua_feature(ls, 5);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            set_feature(x, y, feat);
    return 0;
}

static int dgn_replace_area(lua_State* ls)
{
    int x1, y1, x2, y2;
    ordered_box(ls, 1, x1, y1, x2, y2);
    const int find = check_lua_feature(ls, 5);
    const int replacement = check_lua_feature(ls, 6);
    replace_area(x1, y1, x2, y2, find, replacement);
    return 0;
}

// The walk ends at the edge of the playable area; a walk without a step
// looks at its start cell only, and finding nothing there is an error, as
// the same cell would be looked at for ever.
static int dgn_replace_first(lua_State* ls)
{
    int x = luaL_checkint(ls, 1);
    int y = luaL_checkint(ls, 2);
    const int dx = luaL_checkint(ls, 3);
    const int dy = luaL_checkint(ls, 4);
    const int find = check_lua_feature(ls, 5);
    const int replacement = check_lua_feature(ls, 6);
    clamp_to_bounds(x, y);
    for (; in_bounds(x, y); x += dx, y += dy)
    {
        if (grd[x][y] == find)
        {
            set_feature(x, y, replacement);
            lua_pushboolean(ls, true);
            return 1;
        }
        if (dx == 0 && dy == 0)
            return luaL_error(ls, "No feature %d at (%d,%d) and no step to search on", find, x, y);
    }
    lua_pushboolean(ls, false);
    return 1;
}

static bool level_holds_feature(int feat)
{
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
            if (grd[x][y] == feat)
                return true;
    return false;
}

static int dgn_replace_random(lua_State* ls)
{
    const int find = check_lua_feature(ls, 1);
    const int replacement = check_lua_feature(ls, 2);
    // A level without the feature fails at once, before any draw. The draws
    // made are charged to the watchdog: up to 100,000 of them a call.
    int draws = 0;
    bool replaced = false;
    if (level_holds_feature(find))
        while (draws < REPLACE_RANDOM_DRAWS && !replaced)
        {
            ++draws;
            const int x = random2(GXM);
            const int y = random2(GYM);
            if (grd[x][y] == find)
            {
                set_feature(x, y, replacement);
                replaced = true;
            }
        }
    charge_lua_instructions(ls, draws);
    if (replaced)
        return 0;
    return luaL_error(ls, "No cell with feature %d to replace", find);
}

// The shapes: every offset (i, j) with i and j in -r..r that the test
// keeps, drawn where it lands on the map. Only the offsets that land on the
// map are visited, so a radius far past the map costs no more than one that
// covers it; the offsets and the radius are 64-bit, where -2^31 has its
// magnitude and no square overflows.
template <typename Keep> static int draw_shape(lua_State* ls, Keep keep)
{
    const int x = luaL_checkint(ls, 1);
    const int y = luaL_checkint(ls, 2);
    const int64_t r = std::llabs(static_cast<int64_t>(luaL_checkint(ls, 3)));
    const int feat = check_lua_feature(ls, 4);
    const int64_t i_low = std::max(-r, -static_cast<int64_t>(x));
    const int64_t i_high = std::min(r, static_cast<int64_t>(GXM - 1) - x);
    const int64_t j_low = std::max(-r, -static_cast<int64_t>(y));
    const int64_t j_high = std::min(r, static_cast<int64_t>(GYM - 1) - y);
    for (int64_t i = i_low; i <= i_high; ++i)
        for (int64_t j = j_low; j <= j_high; ++j)
            if (keep(i, j, r))
                set_feature(static_cast<int>(x + i), static_cast<int>(y + j), feat);
    return 0;
}

static int dgn_make_circle(lua_State* ls)
{
    // Each square is below 2^63, their sum below 2^64.
    return draw_shape(ls,
                      [](int64_t i, int64_t j, int64_t r)
                      {
                          return static_cast<uint64_t>(i * i) + static_cast<uint64_t>(j * j)
                                 < static_cast<uint64_t>(r * r);
                      });
}

static int dgn_make_square(lua_State* ls)
{
    return draw_shape(ls, [](int64_t, int64_t, int64_t) { return true; });
}

static int dgn_make_rounded_square(lua_State* ls)
{
    return draw_shape(ls, [](int64_t i, int64_t j, int64_t r)
                      { return std::llabs(i) != r || std::llabs(j) != r; });
}

// A ring of `count` pillars of radius R round (x, y), stretched across by
// the x scale; the fill function draws each one. Pillars drawn before an
// error in the fill function stay.
static int dgn_make_pillars(lua_State* ls)
{
    const int feat = check_lua_feature(ls, 8);
    const int x = luaL_checkint(ls, 1);
    const int y = luaL_checkint(ls, 2);
    const int count = luaL_checkint(ls, 3);
    const float x_scale = static_cast<float>(luaL_checknumber(ls, 4));
    const int ring_radius = luaL_checkint(ls, 5);
    const int pillar_radius = luaL_checkint(ls, 6);
    const float pi = 3.14159265358979f;
    for (int i = 0; i < count; ++i)
    {
        const float angle = i * 2 * pi / count;
        const int dx = static_cast<int>(std::floor(std::cos(angle) * ring_radius * x_scale + 0.5f));
        const int dy = static_cast<int>(std::floor(std::sin(angle) * ring_radius + 0.5f));
        // Each call of the fill function is charged as it is made: a C
        // function called from here runs no instruction the count sees.
        charge_lua_instructions(ls, 1);
        lua_pushvalue(ls, 7);
        lua_pushnumber(ls, x + dx);
        lua_pushnumber(ls, y + dy);
        lua_pushnumber(ls, pillar_radius);
        lua_pushnumber(ls, feat);
        lua_call(ls, 4, 0);
    }
    return 0;
}

static int dgn_octa_room(lua_State* ls)
{
    const int x1 = luaL_checkint(ls, 1);
    const int y1 = luaL_checkint(ls, 2);
    const int x2 = luaL_checkint(ls, 3);
    const int y2 = luaL_checkint(ls, 4);
    const int oblique = luaL_checkint(ls, 5);
    const int feat = check_lua_feature(ls, 6);
    // The builder walks every column x1..x2 - 1, whether or not its rows
    // hold a cell, so the columns must lie on the map. The rows never leave
    // y1..y2 - 1 but by a negative cut, which widens them by that much
    // (reckoned in 64 bits: the cut may be -2^31).
    const int64_t widen = std::min(oblique, 0);
    const int64_t top = y1 + widen;
    const int64_t bottom = y2 - 1 - widen;
    auto on_map = [](int64_t x, int64_t y) { return x >= 0 && x < GXM && y >= 0 && y < GYM; };
    auto refuse = [ls](int64_t x, int64_t y)
    {
        char text[80];
        snprintf(text, sizeof text, "Point (%lld,%lld) is out of bounds", static_cast<long long>(x),
                 static_cast<long long>(y));
        return luaL_error(ls, "%s", text);
    };
    if (x1 >= x2)
        return 0;
    if (top <= bottom)
    {
        if (!on_map(x1, top))
            return refuse(x1, top);
        if (!on_map(x2 - 1, bottom))
            return refuse(x2 - 1, bottom);
    }
    else if (!map_bounds_x(x1))
        return refuse(x1, y1);
    else if (!map_bounds_x(x2 - 1))
        return refuse(x2 - 1, y1);
    // A cut as large as the map leaves no cell in any column (the rows
    // only narrow from it), and the builder's row sums would overflow.
    if (oblique >= GXM + GYM)
        return 0;
    special_room_record sr;
    sr.top_left = coord_def(x1, y1);
    sr.bottom_right = coord_def(x2, y2);
    octa_room(sr, oblique, feat);
    return 0;
}

static int dgn_spotty_level(lua_State* ls)
{
    const bool seeded = lua_toboolean(ls, 1);
    const int iterations = luaL_checkint(ls, 2);
    const bool boxy = lua_toboolean(ls, 3);
    // Work in C as long as the script asks: each round is charged to the
    // watchdog first.
    charge_lua_instructions(ls, iterations);
    spotty_level(seeded, iterations, boxy);
    return 0;
}

static int dgn_smear_feature(lua_State* ls)
{
    const int iterations = luaL_checkint(ls, 1);
    const bool boxy = lua_toboolean(ls, 2);
    const int feat = check_lua_feature(ls, 3);
    int x1 = luaL_checkint(ls, 4);
    int y1 = luaL_checkint(ls, 5);
    int x2 = luaL_checkint(ls, 6);
    int y2 = luaL_checkint(ls, 7);
    clamp_to_bounds(x1, y1, true);
    clamp_to_bounds(x2, y2, true);
    charge_lua_instructions(ls, iterations);
    smear_feature(iterations, boxy, feat, x1, y1, x2, y2);
    return 0;
}

// The counts read the half-open box x1 <= x < x2, y1 <= y < y2; a box that
// holds cells must lie on the map.
static void read_count_box(lua_State* ls, int& x1, int& y1, int& x2, int& y2)
{
    x1 = luaL_checkint(ls, 1);
    y1 = luaL_checkint(ls, 2);
    x2 = luaL_checkint(ls, 3);
    y2 = luaL_checkint(ls, 4);
    if (x1 >= x2 || y1 >= y2)
        return;
    if (!map_bounds(x1, y1))
        out_of_bounds(ls, x1, y1);
    if (!map_bounds(x2 - 1, y2 - 1))
        out_of_bounds(ls, x2 - 1, y2 - 1);
}

static int count_in_box(lua_State* ls, int (*count)(int, int, int, int, int))
{
    int x1, y1, x2, y2;
    read_count_box(ls, x1, y1, x2, y2);
    const int feat = check_lua_feature(ls, 5);
    lua_pushnumber(ls, count(x1, y1, x2, y2, feat));
    return 1;
}

static int dgn_count_feature_in_box(lua_State* ls)
{
    return count_in_box(ls, count_feature_in_box);
}

static int dgn_count_antifeature_in_box(lua_State* ls)
{
    return count_in_box(ls, count_antifeature_in_box);
}

static int dgn_count_neighbours(lua_State* ls)
{
    const int x = luaL_checkint(ls, 1);
    const int y = luaL_checkint(ls, 2);
    const int feat = check_lua_feature(ls, 3);
    // The 3 x 3 block must lie on the map.
    if (!in_bounds(x, y))
        return out_of_bounds(ls, x, y);
    lua_pushnumber(ls, count_neighbours(x, y, feat));
    return 1;
}

static int dgn_join_the_dots(lua_State* ls)
{
    const coord_def from(luaL_checkint(ls, 1), luaL_checkint(ls, 2));
    const coord_def to(luaL_checkint(ls, 3), luaL_checkint(ls, 4));
    const bool early_exit = lua_toboolean(ls, 5);
    if (!map_bounds(from))
        return out_of_bounds(ls, from.x, from.y);
    if (!map_bounds(to))
        return out_of_bounds(ls, to.x, to.y);
    lua_pushboolean(ls, join_the_dots(from, to, MMT_VAULT, early_exit));
    return 1;
}

static int dgn_fill_disconnected_zones(lua_State* ls)
{
    const int x1 = luaL_checkint(ls, 1);
    const int y1 = luaL_checkint(ls, 2);
    const int x2 = luaL_checkint(ls, 3);
    const int y2 = luaL_checkint(ls, 4);
    const int feat = check_lua_feature(ls, 5);
    fill_disconnected_zones(x1, y1, x2, y2, true, feat);
    return 0;
}

// A walk of up to `distance` steps over the eight compass steps, diagonal
// steps costing the square root of 2. Without an explicit nil as fourth
// argument statues and idols count as enterable.
static int dgn_random_walk(lua_State* ls)
{
    const int x = luaL_checkint(ls, 1);
    const int y = luaL_checkint(ls, 2);
    const int distance = luaL_checkint(ls, 3);
    const int threshold =
        lua_gettop(ls) >= 4 && lua_isnil(ls, 4) ? DNGN_MAXSOLID + 1 : DNGN_MAXWALL + 1;
    if (!in_bounds(x, y))
    {
        char text[64];
        snprintf(text, sizeof text, "Point (%d,%d) isn't in bounds.", x, y);
        return luaL_argerror(ls, 1, text);
    }
    if (distance <= 0)
        return luaL_argerror(ls, 3, "Distance must be positive.");
    charge_lua_instructions(ls, distance);

    const float diagonal = std::sqrt(2.0f);
    // One step may be diagonal even over a distance of 1.
    float remaining = distance == 1 ? diagonal : static_cast<float>(distance);
    coord_def pos(x, y);
    for (int passes = distance; passes > 0; --passes)
    {
        int eligible = 0;
        int chosen = -1;
        for (int i = 0; i < 8; ++i)
        {
            const coord_def next = pos + compass_directions[i];
            const float cost = i % 2 ? diagonal : 1.0f;
            if (!in_bounds(next) || grd(next) < threshold || remaining < cost)
                continue;
            if (one_chance_in(++eligible))
                chosen = i;
        }
        if (!eligible)
            break;
        // Standing still is one more choice among the moves.
        if (!one_chance_in(eligible + 1))
        {
            pos += compass_directions[chosen];
            remaining -= chosen % 2 ? diagonal : 1.0f;
        }
        if (remaining < 1)
            break;
    }
    lua_pushnumber(ls, pos.x);
    lua_pushnumber(ls, pos.y);
    return 2;
}

// The strength range of the clouds that `dgn.apply_area_cloud` spreads,
// handed to its per-cell action.
static int area_cloud_pow_min;
static int area_cloud_pow_max;
static int area_cloud_pow_rolls;

static lua_State* area_cloud_state;

// Each cloud's rolls are charged to the watchdog before they are drawn. A
// kill unwinds through the spread, which holds nothing to destroy; the
// clouds placed before it stay.
static int area_cloud_cell(const coord_def& where, int, int spread_rate, int type, int whose,
                           int killer)
{
    charge_lua_instructions(area_cloud_state, area_cloud_pow_rolls);
    place_cloud(static_cast<cloud_type>(type), where,
                random_range(area_cloud_pow_min, area_cloud_pow_max, area_cloud_pow_rolls),
                static_cast<kill_category>(whose), killer, spread_rate);
    return 1;
}

static cloud_type cloud_type_by_lua_name(const std::string& name)
{
    if (name == "random")
        return CLOUD_RANDOM;
    if (name == "debugging")
        return CLOUD_DEBUGGING;
    for (int type = CLOUD_NONE; type < CLOUD_RANDOM; ++type)
        if (cloud_type_name(static_cast<cloud_type>(type)) == name)
            return static_cast<cloud_type>(type);
    return CLOUD_NONE;
}

// Every argument is checked before the first cloud is placed.
static int dgn_apply_area_cloud(lua_State* ls)
{
    const int x = luaL_checkint(ls, 1);
    const int y = luaL_checkint(ls, 2);
    const int pow_min = luaL_checkint(ls, 3);
    const int pow_max = luaL_checkint(ls, 4);
    const int pow_rolls = luaL_checkint(ls, 5);
    const int size = luaL_checkint(ls, 6);
    luaL_checkstring(ls, 7);
    const int spread_rate = lua_isnumber(ls, 9) ? static_cast<int>(lua_tonumber(ls, 9)) : -1;

    // The first failed check's text goes onto the Lua stack and is raised
    // once the strings here are gone.
    int bad_arg = 0;
    cloud_type type = CLOUD_NONE;
    kill_category whose = KC_OTHER;
    {
        auto fail = [&](int arg, const std::string& text)
        {
            lua_pushlstring(ls, text.data(), text.size());
            bad_arg = arg;
        };
        const std::string type_name = lua_tostring(ls, 7);
        const std::string kill_text = lua_isstring(ls, 8) ? lua_tostring(ls, 8) : "";
        type = cloud_type_by_lua_name(lowercase_string(type_name));
        const std::string kc = lowercase_string(kill_text);
        bool kc_valid = true;
        if (kc.empty() || kc == "other")
            whose = KC_OTHER;
        else if (kc == "you")
            whose = KC_YOU;
        else if (kc == "friendly")
            whose = KC_FRIENDLY;
        else
            kc_valid = false;

        if (!in_bounds(x, y))
            fail(1, make_stringf("Point (%d,%d) isn't in bounds.", x, y));
        else if (pow_min < 0)
            fail(3, "pow_min must be non-negative");
        else if (pow_max < pow_min)
            fail(4, "pow_max must not be less than pow_min");
        else if (pow_max == 0)
            fail(4, "pow_max must be positive");
        else if (pow_rolls < 1)
            fail(5, "pow_rolls must be positive");
        else if (size < 1)
            fail(6, "size must be positive.");
        else if (type == CLOUD_NONE)
            fail(7, "Invalid cloud type '" + type_name + "'");
        else if (!kc_valid)
            fail(8, "Invalid kill category '" + kill_text + "'");
        else if (spread_rate < -1 || spread_rate > 100)
            fail(9, "spread_rate must be between -1 and 100,inclusive");
    }
    if (bad_arg)
        return luaL_argerror(ls, bad_arg, lua_tostring(ls, -1));

    area_cloud_pow_min = pow_min;
    area_cloud_pow_max = pow_max;
    area_cloud_pow_rolls = pow_rolls;
    area_cloud_state = ls;
    // The spread itself places no more clouds than the level holds.
    spread_cloud_area(area_cloud_cell, coord_def(x, y), 0, size, type, whose,
                      killer_type_for_whose(whose), spread_rate);
    return 0;
}

// Every stone staircase and escape hatch becomes the down or the up feature
// by its direction, and a feature marker keeps what it now leads to.
static int dgn_fixup_stairs(lua_State* ls)
{
    const int up = feature_by_key_name(luaL_checkstring(ls, 1));
    const int down = feature_by_key_name(luaL_checkstring(ls, 2));
    if (!up && !down)
        return 0;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const int feat = grd[x][y];
            if (!grid_is_stone_stair(feat) && !is_hatch_feature(feat))
                continue;
            const int replacement = grid_stair_direction(feat) == CMD_GO_DOWNSTAIRS ? down : up;
            if (!replacement)
                continue;
            set_feature(x, y, replacement);
            env.markers.add_marker(new map_feature_marker(
                coord_def(x, y), static_cast<dungeon_feature_type>(replacement)));
        }
    return 0;
}

// Colours the floor round every cell of the feature, then tiles it with a
// nine-tile halo set. A bad tile is found only after the colours are set,
// and they stay.
static int dgn_floor_halo(lua_State* ls)
{
    int feat = 0;
    int colour = 0;
    bool failed = false;
    {
        const std::string feat_name = luaL_checkstring(ls, 1);
        const std::string colour_name_text = luaL_checkstring(ls, 2);
        std::string error;
        feat = feature_by_key_name(feat_name);
        if (!feat)
            error += "No such dungeon feature as '" + feat_name + "'.  ";
        colour = colour_from_name(colour_name_text, -1, false);
        if (colour == -1)
            error += "No such colour as '" + colour_name_text + "'.";
        else if (colour == 0)
            error += "Can't set floor colour to black.";
        if (!error.empty())
        {
            lua_pushlstring(ls, error.data(), error.size());
            failed = true;
        }
    }
    if (failed)
        return luaL_argerror(ls, 2, lua_tostring(ls, -1));

    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            if (grd[x][y] != feat)
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const coord_def c(x + dx, y + dy);
                    if (map_bounds(c) && (grd(c) == DNGN_FLOOR || grd(c) == DNGN_UNDISCOVERED_TRAP))
                        env.grid_colours(c) = static_cast<uint16_t>(colour);
                }
        }

    const int tile = static_cast<int>(tile_name_argument(ls, 3));
    if (!tile)
        return 0;
    const int variants = dngn_tile_variant_count(tile);
    if (variants != 9)
    {
        char text[200];
        snprintf(text, sizeof text,
                 "'%s' is not a valid halo tile. It has %d variations, but needs exactly 9.",
                 lua_tostring(ls, 3), variants);
        return luaL_argerror(ls, 3, text);
    }
    floor_halo(static_cast<dungeon_feature_type>(feat), tile);
    return 0;
}

extern const luaL_Reg dgn_edit_functions[] = {
    {"fixup_stairs", dgn_fixup_stairs},
    {"floor_halo", dgn_floor_halo},
    {"random_walk", dgn_random_walk},
    {"apply_area_cloud", dgn_apply_area_cloud},
    {"fill_area", dgn_fill_area},
    {"replace_area", dgn_replace_area},
    {"octa_room", dgn_octa_room},
    {"make_pillars", dgn_make_pillars},
    {"make_square", dgn_make_square},
    {"make_rounded_square", dgn_make_rounded_square},
    {"make_circle", dgn_make_circle},
    {"replace_first", dgn_replace_first},
    {"replace_random", dgn_replace_random},
    {"spotty_level", dgn_spotty_level},
    {"smear_feature", dgn_smear_feature},
    {"count_feature_in_box", dgn_count_feature_in_box},
    {"count_antifeature_in_box", dgn_count_antifeature_in_box},
    {"count_neighbours", dgn_count_neighbours},
    {"join_the_dots", dgn_join_the_dots},
    {"fill_disconnected_zones", dgn_fill_disconnected_zones},
    {nullptr, nullptr},
};
