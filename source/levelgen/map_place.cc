#include "levelgen/map_place.h"

#include <algorithm>
#include <lua.hpp>
#include <set>
#include <string>
#include <utility>

#include "config/files.h"
#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dungeon.h"
#include "world/env.h"
#include "world/map_mask.h"
#include "world/terrain.h"

REVISION("$Rev: 10440 $");

map_place_check_fn map_placement_check = map_fits_at;

namespace
{
constexpr int PLACEMENT_TRIES = 25;
constexpr int MINIVAULT_DRAWS = 600;
constexpr int MINIVAULT_MARGIN = 2;
constexpr int MINIVAULT_SEARCH_EDGE = 4;

// A map that its Lua grew past the limits of a freshly read map cannot be
// placed; that try fails like one without a position.
bool within_size_limits(const map_def& map)
{
    const coord_def size = map.map.size();
    if (map.orient == MAP_FLOAT || map.is_minivault())
        return size.x <= FLOAT_MAX_WIDTH && size.y <= FLOAT_MAX_HEIGHT;
    return size.x <= MAP_MAX_WIDTH && size.y <= MAP_MAX_HEIGHT;
}

// Some non-blank glyph of the map lies on a feature a minivault may cover.
bool covers_overwritable_cell(const map_def& map, const coord_def& pos, const coord_def& size)
{
    if (size.x == 0 && size.y == 0)
        return true;

    // Only deep water asks for the tag; it is looked up the first time.
    int water_ok = -1;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
        {
            const coord_def rel(x, y);
            if (!map.in_map(rel) || !map_bounds(pos + rel))
                continue;
            const int feat = grd(pos + rel);
            if (feat == DNGN_DEEP_WATER && water_ok < 0)
                water_ok = map.has_tag("water_ok");
            if (can_overwrite_feature(feat, water_ok == 1, false))
                return true;
        }
    return false;
}

// Some cell of the level holds a feature that a minivault may cover,
// whatever its water tag says (deep water counts).
static bool level_has_overwritable_cell()
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (can_overwrite_feature(grd[x][y], true, false))
                return true;
    return false;
}

coord_def minivault_position(const map_def& map, bool check_place)
{
    const coord_def size = map.map.size();
    // The search area needs the map to leave the four-cell edge free.
    if (size.x > GXM - 2 * MINIVAULT_SEARCH_EDGE || size.y > GYM - 2 * MINIVAULT_SEARCH_EDGE)
        return coord_def(-1, -1);

    // On a level with nothing a minivault may cover (the solid rock a
    // Labyrinth starts from) every draw fails: the draws are still made, so
    // that the random sequence after them stays the same, but the map is
    // not laid against each one.
    const bool doomed = !check_place && !level_has_overwritable_cell();
    for (int draw = 0; draw < MINIVAULT_DRAWS; ++draw)
    {
        coord_def pos;
        pos.x = random_range(MINIVAULT_SEARCH_EDGE, GXM - MINIVAULT_SEARCH_EDGE - size.x);
        pos.y = random_range(MINIVAULT_SEARCH_EDGE, GYM - MINIVAULT_SEARCH_EDGE - size.y);

        if (doomed)
            continue;
        if (check_place && !map_placement_check(map, pos, size))
            continue;
        if (!covers_overwritable_cell(map, pos, size))
            continue;

        clamp_into_level(pos, size, MINIVAULT_MARGIN);
        return pos;
    }
    return coord_def(-1, -1);
}

coord_def orientation_position(vault_placement& place)
{
    map_def& map = place.map;
    const int w = map.map.width();
    const int h = map.map.height();
    const int o = map.orient;
    coord_def pos(0, 0);

    if (o == MAP_SOUTH || o == MAP_SOUTHWEST || o == MAP_SOUTHEAST)
        pos.y = GYM - h;
    if (o == MAP_EAST || o == MAP_NORTHEAST || o == MAP_SOUTHEAST)
        pos.x = GXM - w;
    if ((o == MAP_NORTH || o == MAP_SOUTH || o == MAP_ENCOMPASS) && w <= GXM - 1)
        pos.x = (GXM - w) / 2;
    if ((o == MAP_EAST || o == MAP_WEST || o == MAP_ENCOMPASS) && h <= GYM - 1)
        pos.y = (GYM - h) / 2;

    if (o == MAP_FLOAT)
    {
        if (map_bounds(place.pos))
        {
            pos = place.pos - coord_def(w / 2, h / 2);
            clamp_into_level(pos, coord_def(w, h), map.is_minivault() ? MINIVAULT_MARGIN : 0);
        }
        else
            pos = map.float_position();
    }
    return pos;
}

// The position for the try, or (-1, -1).
coord_def find_position(vault_placement& place, bool check_place)
{
    map_def& map = place.map;
    coord_def pos;
    if (map.orient == MAP_FLOAT && !map_bounds(place.pos) && map.is_minivault())
        pos = minivault_position(map, check_place);
    else
        pos = orientation_position(place);

    if (!map_bounds(pos))
        return coord_def(-1, -1);
    if (check_place && !map_fits_at(map, pos, map.map.size()))
        return coord_def(-1, -1);
    return pos;
}

// What the interpreter says when its memory cap refuses a growth.
const char* const LUA_MEMORY_MESSAGE = "not enough memory";

// How one try of a placement ended.
enum class try_outcome
{
    placed,
    // No place this time (the map's validation, its size, its position).
    refused,
    // Its Lua raised an error (the watchdog's kill and the memory cap's
    // refusal among them) or its transformers ran past their limit: what
    // the Lua did to the level may be half done.
    failed,
};

try_outcome run_one_try(vault_placement& place, bool check_place)
{
    map_def& map = place.map;
    map.reinit();
    map.map.transforms_overran = false;
    map.check_chunk_failed = false;

    std::string error = map.run_lua(true);
    if (!error.empty())
    {
        mpr_literal("Lua error: " + error, MSGCH_ERROR);
        return try_outcome::failed;
    }

    map.fixup();
    error = map.resolve();
    if (!error.empty())
    {
        mprf_channel(MSGCH_ERROR, "Error: %s", error.c_str());
        return map.map.transforms_overran ? try_outcome::failed : try_outcome::refused;
    }

    if (!map.test_validate(false))
        return map.check_chunk_failed ? try_outcome::failed : try_outcome::refused;

    // The draws are made whatever the tags and the size allow, so the
    // random sequence after them does not depend on them.
    if (coinflip())
        map.hmirror();
    if (coinflip())
        map.vmirror();
    if (coinflip())
        map.rotate(coinflip());

    if (!within_size_limits(map))
        return try_outcome::refused;

    const coord_def pos = find_position(place, check_place);
    if (pos.x == -1)
        return try_outcome::refused;

    place.pos = pos;
    place.size = map.map.size();
    place.orient = map.orient;
    return try_outcome::placed;
}

// The cached bodies read again from their map files after a failure in
// this run, by file and map name: each is read again once.
std::set<std::pair<std::string, std::string>> bodies_read_again;

// A failed cached body is read again from its map file, once in a run.
bool read_failed_body_again(map_def& copy)
{
    if (!copy.body_from_cache || !bodies_read_again.insert({copy.file, copy.name}).second)
        return false;
    return copy.rebuild_body_from_source();
}
} // namespace

failed_map_record failed_maps;

void forget_bodies_read_again() { bodies_read_again.clear(); }

int resolve_and_place_map(vault_placement& place, const map_def* map, bool check_place)
{
    // A map read from the cache holds only its index: its chunks are read
    // into the copy here, so the map list's entry is never changed. A map
    // parsed in this run, or made in code, has its body already.
    place.map = *map;
    place.map.copied_from = map;
    place.map.load_body();

    for (int tries = 0; tries < PLACEMENT_TRIES; ++tries)
    {
        const unsigned long kills_before = dungeon_lua.kills;
        const try_outcome outcome = run_one_try(place, check_place);
        if (outcome == try_outcome::placed)
            return place.orient;
        if (outcome == try_outcome::refused)
            continue;
        // The map failed. A body from the map cache is taken again from the
        // map file, once. While a level is generated the level's attempt
        // fails with it; in play a map that ran past the limits is not tried
        // again (each try would run as long), while one whose Lua raised an
        // error is tried again as after a refusal.
        map_def& copy = place.map;
        const std::string source = change_file_extension(copy.file, ".des");
        const bool past_limits = dungeon_lua.kills != kills_before || copy.map.transforms_overran
                                 || dungeon_lua.error.find(LUA_MEMORY_MESSAGE) != std::string::npos;
        // What the failed Lua held (all of the memory cap, it may be) goes
        // before any other Lua runs, the parse of the map file included.
        lua_gc(dungeon_lua.lua_state(), LUA_GCCOLLECT, 0);
        const bool read_again = read_failed_body_again(copy);
        if (!generating_level && !past_limits && !read_again)
            continue;
        mprf_channel(MSGCH_ERROR, "Map \"%s\" of %s %s%s", copy.name.c_str(), source.c_str(),
                     past_limits ? "ran past the level builder's limits" : "failed",
                     read_again ? "; its cached body is read again from the map file." : ".");
        if (generating_level)
        {
            // What its Lua did stays in the level: the level's attempt
            // fails, and the level is built again from nothing (with the
            // same draws, when the map's body has been read again).
            level_vetoed = true;
            failed_maps.attempt_failed = true;
            if (read_again)
                failed_maps.body_read_again = true;
            else
                failed_maps.names.insert(copy.name);
            break;
        }
        if (!read_again)
            break;
    }

    place.orient = -1;
    return -1;
}

bool can_overwrite_feature(int feat, bool water_ok, bool walls_ok)
{
    switch (feat)
    {
    case DNGN_DEEP_WATER:
        return water_ok;
    case DNGN_UNSEEN:
    case DNGN_CLOSED_DOOR:
    case DNGN_SECRET_DOOR:
    case DNGN_SHALLOW_WATER:
    case DNGN_FLOOR:
    case DNGN_OPEN_DOOR:
        return true;
    default:
        return feat >= DNGN_WAX_WALL && feat <= DNGN_PERMAROCK_WALL && walls_ok;
    }
}

bool map_fits_at(const map_def& map, const coord_def& pos, const coord_def& size)
{
    if (size.x == 0 && size.y == 0)
        return true;

    // Bounds and masks first; the tag is looked up only for deep water.
    int water_ok = -1;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
        {
            const coord_def rel(x, y);
            if (!map.in_map(rel))
                continue;
            const coord_def c = pos + rel;
            if (!map_bounds(c) || map_mask(c) != 0)
                return false;
            const int feat = grd(c);
            if (feat == DNGN_DEEP_WATER && water_ok < 0)
                water_ok = map.has_tag("water_ok");
            if (!can_overwrite_feature(feat, water_ok == 1, true) || igrd(c) != NON_ITEM
                || mgrd(c) != NON_MONSTER)
            {
                return false;
            }
        }
    return true;
}

void clamp_into_level(coord_def& pos, const coord_def& size, int margin)
{
    const int X_1 = margin, X_2 = GXM - 1 - margin;
    const int Y_1 = margin, Y_2 = GYM - 1 - margin;
    ASSERT(size.x <= (X_2 - X_1 + 1) && size.y <= (Y_2 - Y_1 + 1));

    pos.x = std::max(pos.x, X_1);
    pos.y = std::max(pos.y, Y_1);
    if (pos.x + size.x - 1 > X_2)
        pos.x = GXM - margin - size.x;
    if (pos.y + size.y - 1 > Y_2)
        pos.y = GYM - margin - size.y;
}
