// Caves and water: the cave system grown out of solid rock, the liquid
// extras (pools, a river, a lake) poured into a finished layout, and the
// swamp made of a finished Swamp level.
#include "levelgen/dgn_caves.h"

#include <algorithm>
#include <cstdint>

#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dungeon.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10452 $");

// Pushes a note onto the level's list of extras; a full list keeps what it
// has.
static void note_level_extra(const std::string& note)
{
    StoreVector& extras = env.properties["level_extras_key"].get_vector();
    if (extras.size() < extras.get_max_size())
        extras.push_back(YorelStoreValue(note));
}

static bool is_rock(int x, int y) { return grd[x][y] == DNGN_ROCK_WALL; }

static void open_if_rock(int x, int y)
{
    if (is_rock(x, y))
        grd[x][y] = DNGN_FLOOR;
}

// Places the three down and three up staircases as the cave's first open
// cells. False when no cell with rock to build on turned up.
static bool place_cave_seeds()
{
    const bool slime = player_in_branch(BRANCH_SLIME_PITS);
    for (int f = DNGN_STONE_STAIRS_DOWN_I; f <= DNGN_STONE_STAIRS_UP_III; ++f)
    {
        if (f == DNGN_ESCAPE_HATCH_DOWN || (f == DNGN_STONE_STAIRS_UP_I && !slime))
            continue;

        int x = 0, y = 0;
        bool found = false;
        for (int draw = 0; draw < SPOTTY_DRAW_LIMIT && !found; ++draw)
        {
            x = random_range(4, 75);
            y = random_range(4, 65);
            found = is_rock(x, y) || is_rock(x + 1, y);
        }
        if (!found)
            return false;

        grd[x][y] = static_cast<dungeon_feature_type>(f);
        // Outside the Slime Pits the first up stair stands beside the first
        // down stair.
        if (f == DNGN_STONE_STAIRS_DOWN_I && !slime)
            grd[x + 1][y] = DNGN_STONE_STAIRS_UP_I;
        open_if_rock(x, y - 1);
        open_if_rock(x, y + 1);
        open_if_rock(x - 1, y);
        open_if_rock(x + 1, y);
    }
    return true;
}

// Whether any cell of the plus of radius two around (x, y) is open.
static bool touches_open_cell(int x, int y)
{
    return !is_rock(x, y) || !is_rock(x - 1, y) || !is_rock(x + 1, y) || !is_rock(x, y - 1)
           || !is_rock(x, y + 1) || !is_rock(x - 2, y) || !is_rock(x + 2, y) || !is_rock(x, y - 2)
           || !is_rock(x, y + 2);
}

void spotty_level(bool seeded, int iterations, bool boxy)
{
    dgn_Build_Method += make_stringf(" spotty_level [%d%s%s]", iterations, seeded ? " seeeded" : "",
                                     boxy ? " boxy" : "");
    if (dgn_Layout_Type == "open" || dgn_Layout_Type == "cross")
        dgn_Layout_Type = "open";
    else if (iterations >= 100)
        dgn_Layout_Type = "caves";
    else if (!dgn_Layout_Type.empty())
        dgn_Layout_Type += "_spotty";
    else
        dgn_Layout_Type = "spotty";

    if (!seeded && !place_cave_seeds())
    {
        level_vetoed = true;
        return;
    }

    if (iterations == 0)
        iterations = boxy ? random2(750) + 200 : random2(1500) + 200;

    for (int i = 0; i < iterations; ++i)
    {
        int x = 0, y = 0;
        bool found = false;
        for (int draw = 0; draw < SPOTTY_DRAW_LIMIT && !found; ++draw)
        {
            x = random_range(4, 75);
            y = random_range(4, 65);
            found = touches_open_cell(x, y);
        }
        // Nothing open to grow from: a cave cannot start here.
        if (!found)
        {
            level_vetoed = true;
            return;
        }

        open_if_rock(x, y);
        open_if_rock(x, y - 1);
        open_if_rock(x, y + 1);
        open_if_rock(x - 1, y);
        open_if_rock(x + 1, y);
        if (boxy)
        {
            open_if_rock(x - 1, y - 1);
            open_if_rock(x + 1, y + 1);
            open_if_rock(x - 1, y + 1);
            open_if_rock(x + 1, y - 1);
        }
    }
}

// One pool over the box x1..x2, y1..y2: it widens row by row over its upper
// half and narrows over its lower half, filling floor only.
static void draw_pool(int x1, int y1, int x2, int y2, int liquid)
{
    if (!(x1 < x2 - 4 && y1 < y2 - 4))
        return;

    int left = x1 + random2(x2 - x1) + 2;
    int right = x2 - random2(x2 - x1) - 2;

    for (int y = y1 + 1; y < y2 - 1; ++y)
    {
        for (int x = x1 + 1; x < x2 - 1; ++x)
            if (x >= left && x <= right && grd[x][y] == DNGN_FLOOR)
                grd[x][y] = static_cast<dungeon_feature_type>(liquid);

        const bool upper = y - y1 < (y2 - y1) / 2;
        if (upper || one_chance_in(4))
        {
            if (x1 + 1 < left)
                left -= random2(3);
            if (right < x2 - 1)
                right += random2(3);
        }

        if (left < x2 - 1)
        {
            if (upper && x1 + 2 < left)
            {
                if (one_chance_in(4))
                    left += random2(3);
            }
            else
                left += random2(3);
        }

        if (x1 + 1 < right)
        {
            if (upper && right < x2 - 2)
            {
                if (one_chance_in(4))
                    right -= random2(3);
            }
            else
                right -= random2(3);
        }
    }
}

// Every cell of the box (right and bottom edges excluded) is floor; the
// scan stops at the first that is not.
static bool box_is_all_floor(int x1, int y1, int x2, int y2)
{
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y)
            if (grd[x][y] != DNGN_FLOOR)
                return false;
    return true;
}

void many_pools(int liquid)
{
    if (player_in_branch(BRANCH_COCYTUS))
        liquid = DNGN_DEEP_WATER;
    else if (player_in_branch(BRANCH_GEHENNA))
        liquid = DNGN_LAVA;

    const int pools = random2avg(9, 2) + 20;
    note_level_extra(make_stringf("many pools [%d %d]", liquid, pools));

    const bool undead_place = player_in_branch(BRANCH_CRYPT) || player_in_branch(BRANCH_TOMB);
    int made = 0;
    for (int tries = 0; made < pools && tries < MANY_POOLS_TRIES; ++tries)
    {
        // The corners are bytes; the largest box still fits the grid.
        const uint8_t x1 = static_cast<uint8_t>(random_range(1, 58));
        const uint8_t y1 = static_cast<uint8_t>(random_range(1, 48));
        const uint8_t x2 = static_cast<uint8_t>(x1 + roll_dice(2, 9) + 2);
        const uint8_t y2 = static_cast<uint8_t>(y1 + roll_dice(2, 9) + 2);

        if (!box_is_all_floor(x1, y1, x2, y2))
            continue;

        ++made;
        const int pool_liquid = undead_place && liquid == DNGN_LAVA ? DNGN_SHALLOW_WATER : liquid;
        draw_pool(x1, y1, x2, y2, pool_liquid);
    }
}

// Floods one cell of a river or a lake; the markers there go with it.
static void flood_cell(int x, int y, int liquid)
{
    grd[x][y] = static_cast<dungeon_feature_type>(liquid);
    env.markers.remove_markers_at(coord_def(x, y));
}

void build_river(int liquid)
{
    if (player_in_branch(BRANCH_CRYPT) || player_in_branch(BRANCH_TOMB))
        return;

    note_level_extra(make_stringf("river [%d]", liquid));

    int width = random2(4) + 3;
    int y = random2avg(60, 3) - width + 10;

    for (int x = 5; x < 75; ++x)
    {
        if (one_chance_in(3))
            ++y;
        if (one_chance_in(3))
            --y;
        if (coinflip())
            ++width;
        if (coinflip())
            --width;
        width = std::max(2, std::min(width, 6));

        for (int yy = y; yy < y + width; ++yy)
        {
            if (yy < 5 || yy > 65)
                continue;
            if (one_chance_in(200) || !is_free_for_water(x, yy))
                continue;
            int feat = liquid;
            if (width == 2 && liquid == DNGN_DEEP_WATER && coinflip())
                feat = DNGN_SHALLOW_WATER;
            flood_cell(x, yy, feat);
        }
    }
}

void build_lake(int liquid)
{
    if (player_in_branch(BRANCH_CRYPT) || player_in_branch(BRANCH_TOMB))
        return;

    note_level_extra(make_stringf("lake [%d]", liquid));

    int x1 = random2(50) + 5;
    const int y1 = random2(40) + 5;
    int x2 = x1 + random2(16) + 4;
    const int y2 = y1 + random2(12) + 8;

    for (int y = y1; y < y2; ++y)
    {
        if (coinflip())
            x1 += random2(3);
        if (coinflip())
            x1 -= random2(3);
        if (coinflip())
            x2 += random2(3);
        if (coinflip())
            x2 -= random2(3);

        if (y - y1 < (y2 - y1) / 2)
        {
            x2 += random2(3);
            x1 -= random2(3);
        }
        else
        {
            x2 -= random2(3);
            x1 += random2(3);
        }

        if (y < 5 || y > 65)
            continue;
        for (int x = x1; x < x2; ++x)
        {
            if (x < 5 || x > 75)
                continue;
            if (one_chance_in(200) || !is_free_for_water(x, y))
                continue;
            flood_cell(x, y, liquid);
        }
    }
}

void swamp_level()
{
    dgn_Build_Method += " swamp";
    dgn_Layout_Type = "swamp";

    for (int x = 5; x < 75; ++x)
        for (int y = 5; y < 65; ++y)
        {
            if (!map_mask_allows(coord_def(x, y), MMT_VAULT))
                continue;

            if (grid_is_shut_door(grd[x][y]))
                grd[x][y] = DNGN_FLOOR;

            if (grd[x][y] == DNGN_FLOOR && one_chance_in(3))
                grd[x][y] = DNGN_SHALLOW_WATER;

            if (grd[x][y] == DNGN_ROCK_WALL)
            {
                const int r = random2(6);
                if (r >= 3)
                    grd[x][y] = DNGN_SHALLOW_WATER;
                else if (r >= 1)
                    grd[x][y] = DNGN_DEEP_WATER;
            }
        }
}
