// The layouts that cut rooms out of a level of solid rock: the roguelike
// grid of 25 rooms, the random rooms, the city of wall blocks, the city of
// walled lots, the octagonal room, the special room that hosts a map, and
// the routine that puts a stair or portal feature on the level.
#include "levelgen/dgn_room_layouts.h"

#include "foundation/debug.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_population.h"
#include "levelgen/dgn_rooms.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10452 $");

// The feature count including the pseudo-features: as a wall argument it
// asks the layout to choose the walls itself.
static constexpr int CHOOSE_WALL = 281;

// Three or four pairs of staircases, down before up; the fourth pair is the
// two escape hatches.
static void place_stair_pairs()
{
    const int pairs = coinflip() ? 4 : 3;
    for (int i = 0; i < pairs; ++i)
    {
        place_entry_feature(DNGN_STONE_STAIRS_DOWN_I + i, "", 0, false);
        place_entry_feature(DNGN_STONE_STAIRS_UP_I + i, "", 0, false);
    }
}

static bool in_crypt_or_tomb()
{
    return player_in_branch(BRANCH_CRYPT) || player_in_branch(BRANCH_TOMB);
}

// The walker of the roguelike grid's corridors: each step moves along an
// axis picked by a coin flip, digging rock as it goes.
static void walk_roguey_corridor(coord_def pos, const coord_def& end)
{
    while (pos != end)
    {
        if (coinflip())
        {
            if (pos.x != end.x)
                pos.x += pos.x < end.x ? 1 : -1;
        }
        else if (pos.y != end.y)
            pos.y += pos.y < end.y ? 1 : -1;

        if (grd(pos) == DNGN_ROCK_WALL)
            grd(pos) = DNGN_FLOOR;
    }

    // A corridor that ends in a one-cell gap gets a statue there.
    if (grd(end) == DNGN_FLOOR
        && ((grd[end.x + 1][end.y] == DNGN_ROCK_WALL && grd[end.x - 1][end.y] == DNGN_ROCK_WALL)
            || (grd[end.x][end.y + 1] == DNGN_ROCK_WALL
                && grd[end.x][end.y - 1] == DNGN_ROCK_WALL)))
    {
        grd(end) = DNGN_GRANITE_STATUE;
    }
}

// The one-cell ring around the special room's interior becomes the
// builder's placeholders, so later rooms and corridors keep off it.
static void protect_special_room_ring(const special_room_record& sr)
{
    const coord_def& tl = sr.top_left;
    const coord_def& br = sr.bottom_right;
    const int sides[4][4] = {
        {tl.x - 1, tl.y - 1, br.x + 1, tl.y - 1}, // row above
        {tl.x - 1, br.y + 1, br.x + 1, br.y + 1}, // row below
        {tl.x - 1, tl.y - 1, tl.x - 1, br.y + 1}, // left column
        {br.x + 1, tl.y - 1, br.x + 1, br.y + 1}, // right column
    };
    for (const auto& s : sides)
    {
        replace_area(s[0], s[1], s[2], s[3], DNGN_ROCK_WALL, DNGN_BUILDER_SPECIAL_WALL);
        replace_area(s[0], s[1], s[2], s[3], DNGN_FLOOR, DNGN_BUILDER_SPECIAL_FLOOR);
        replace_area(s[0], s[1], s[2], s[3], DNGN_CLOSED_DOOR, DNGN_BUILDER_SPECIAL_FLOOR);
    }
}

void roguey_level(int level_number, special_room_record& sr, bool make_stairs)
{
    dgn_Build_Method +=
        make_stringf(" roguey_level [%d%s]", level_number, make_stairs ? " make_stairs" : "");

    // Five rows of five rooms, room i = 5 * row + column.
    constexpr int ROOMS = 25;
    uint8_t x1[30], y1[30], x2[30], y2[30];
    for (int j = 0; j < 5; ++j)
        for (int k = 0; k < 5; ++k)
        {
            const int i = 5 * j + k;
            x1[i] = static_cast<uint8_t>(random2(4) + 13 * k + 8);
            y1[i] = static_cast<uint8_t>(random2(4) + 11 * j + 8);
            x2[i] = static_cast<uint8_t>(x1[i] + random2(8) + 3);
            y2[i] = static_cast<uint8_t>(y1[i] + random2(6) + 3);
            if (x2[i] > 72)
                x2[i] = 72;
        }

    for (int i = 0; i < ROOMS; ++i)
    {
        replace_area(x1[i], y1[i], x2[i], y2[i], DNGN_ROCK_WALL, DNGN_FLOOR);
        if (x2[i] - x1[i] > 5 && y2[i] - y1[i] > 5 && x_in_y_chance(3, 100 - level_number))
        {
            int wall = DNGN_ROCK_WALL;
            if (one_chance_in(4))
                wall = DNGN_METAL_WALL;
            else if (coinflip())
                wall = DNGN_STONE_WALL;
            wall_room_with_doors(x1[i] + 2, x2[i] - 2, y1[i] + 2, y2[i] - 2, wall);
            if (coinflip())
                scatter_box_items(level_number, x1[i] + 3, x2[i] - 3, y1[i] + 3, y2[i] - 3);
        }
    }

    // Each room joins its west neighbour, then each its north neighbour.
    for (int i = 0; i < ROOMS; ++i)
    {
        if (i % 5 == 0)
            continue;
        const coord_def start(x1[i], random2(y2[i] - y1[i]) + y1[i]);
        const coord_def end(x2[i - 1], random2(y2[i - 1] - y1[i - 1]) + y1[i - 1]);
        walk_roguey_corridor(start, end);
    }
    for (int i = 5; i < ROOMS; ++i)
    {
        const coord_def start(random2(x2[i] - x1[i]) + x1[i], y1[i]);
        const coord_def end(random2(x2[i - 5] - x1[i - 5]) + x1[i - 5], y2[i - 5]);
        walk_roguey_corridor(start, end);
    }

    if (one_chance_in(10))
        if (const map_def* room_map = random_map_for_tag("special_room", true))
        {
            build_special_room(level_number, sr, room_map);
            protect_special_room_ring(sr);
        }

    if (make_stairs)
        place_stair_pairs();
}

void build_special_room(int level_number, special_room_record& sr, const map_def* map)
{
    ASSERT(map);

    const int x = random2(55);
    const int y = random2(45);
    const int w = random2avg(6, 2);
    const int h = random2avg(6, 2);
    make_box(x + 8, y + 8, x + w + 12, y + h + 12, DNGN_BUILDER_SPECIAL_FLOOR,
             DNGN_BUILDER_SPECIAL_WALL, DNGN_UNSEEN);

    sr.created = true;
    sr.connected = false;
    sr.top_left = coord_def(x + 9, y + 9);
    sr.bottom_right = coord_def(x + w + 11, y + h + 11);

    // A full list of the level's extras keeps what it has.
    StoreVector& extras = env.properties["level_extras_key"].get_vector();
    if (extras.size() < extras.get_max_size())
        extras.push_back(
            YorelStoreValue(make_stringf("special room [%s %d]", map->name.c_str(), level_number)));

    // The map's own scripts may ask for the room's corners while it is
    // placed, and only then.
    special_room_info.level_number = level_number;
    special_room_info.created = sr.created;
    special_room_info.connected = sr.connected;
    special_room_info.top_left = sr.top_left;
    special_room_info.bottom_right = sr.bottom_right;

    // The map overwrites the room's placeholders, which a collision check
    // would refuse, so it is placed without one.
    place_and_link(level_number, map, -1, true, false, sr.top_left);

    special_room_info.created = false;
    special_room_info.top_left = coord_def(-1, -1);
    special_room_info.level_number = -1;
}

int plan_3()
{
    dgn_Build_Method += " plan_3";
    dgn_Layout_Type = "rooms";

    constexpr int MAX_ROOMS = 29;
    int8_t x1[MAX_ROOMS], y1[MAX_ROOMS], x2[MAX_ROOMS], y2[MAX_ROOMS];
    int rooms = 0;

    const int attempts = random2(90) + 30;
    const bool exclusive = !one_chance_in(10);
    const bool connect_later = coinflip();

    // Four draws in a fixed order: the previous room's cell, then this one's.
    auto join_to_previous = [&](int i)
    {
        const int px = random2(x2[i - 1] - x1[i - 1]) + x1[i - 1];
        const int py = random2(y2[i - 1] - y1[i - 1]) + y1[i - 1];
        const int qx = random2(x2[i] - x1[i]) + x1[i];
        const int qy = random2(y2[i] - y1[i]) + y1[i];
        join_the_dots(coord_def(qx, qy), coord_def(px, py), MMT_VAULT, false);
    };

    for (int a = 0; a < attempts && rooms < MAX_ROOMS; ++a)
    {
        x1[rooms] = static_cast<int8_t>(random2(50) + 10);
        y1[rooms] = static_cast<int8_t>(random2(40) + 10);
        x2[rooms] = static_cast<int8_t>(x1[rooms] + random2(8) + 2);
        y2[rooms] = static_cast<int8_t>(y1[rooms] + random2(8) + 2);

        // Exclusive rooms keep a ring of rock between them and anything dug.
        if (exclusive
            && count_antifeature_in_box(x1[rooms] - 1, y1[rooms] - 1, x2[rooms] + 1, y2[rooms] + 1,
                                        DNGN_ROCK_WALL))
        {
            continue;
        }

        replace_area(x1[rooms], y1[rooms], x2[rooms], y2[rooms], DNGN_ROCK_WALL, DNGN_FLOOR);
        if (rooms > 0 && !connect_later)
            join_to_previous(rooms);
        ++rooms;
    }

    if (connect_later)
        for (int i = 1; i < rooms; ++i)
            join_to_previous(i);

    return 2;
}

int plan_4(int x1, int y1, int x2, int y2, int force_wall)
{
    dgn_Build_Method += make_stringf(" plan_4 [%d,%d %d,%d %d]", x1, y1, x2, y2, force_wall);
    dgn_Layout_Type = "city";

    const int r = random2(81);
    const int attempts = r == 0 ? 1000 : r <= 8 ? 2000 : r <= 24 ? 5000 : r <= 48 ? 3000 : 4000;

    int wall = force_wall;
    if (force_wall == CHOOSE_WALL)
    {
        const int w = random2(18);
        wall = w > 7 ? DNGN_ROCK_WALL : w >= 3 ? DNGN_STONE_WALL : DNGN_METAL_WALL;
    }

    replace_area(10, 10, 70, 60, DNGN_ROCK_WALL, DNGN_FLOOR);

    const bool region = x1 != 0 || x2 != 0;
    auto in_region = [&](int x, int y) { return x1 <= x && x <= x2 && y1 <= y && y <= y2; };

    for (int a = 0; a < attempts; ++a)
    {
        const int bx1 = static_cast<int8_t>(random2(45) + 11);
        const int by1 = static_cast<int8_t>(random2(35) + 11);
        // Each draw its own statement: the order of the six is fixed.
        int bx2 = bx1 + random2(7);
        bx2 = static_cast<int8_t>(bx2 + random2(5) + 3);
        int by2 = by1 + random2(7);
        by2 = static_cast<int8_t>(by2 + random2(5) + 3);

        if (region && (in_region(bx1, by1) || in_region(bx2, by2)))
            continue;
        // A block needs a margin of open floor all round.
        if (count_antifeature_in_box(bx1 - 1, by1 - 1, bx2 + 1, by2 + 1, DNGN_FLOOR))
            continue;

        if (force_wall == CHOOSE_WALL && random2(1200) <= 416)
            wall = DNGN_ROCK_WALL;

        if (random2(210) <= 71)
            wall_room_with_doors(bx1, bx2 - 1, by1, by2 - 1, wall);
        else
            replace_area(bx1, by1, bx2, by2, DNGN_FLOOR, wall);
    }

    // The centre room could cut into a map the city surrounds.
    if (!region && one_chance_in(4))
    {
        special_room_record centre;
        centre.top_left = coord_def(25, 25);
        centre.bottom_right = coord_def(55, 45);
        const int oblique = one_chance_in(4) ? 0 : random2(20) + 5;
        int feat = DNGN_FLOOR;
        if (one_chance_in(10))
            feat = coinflip() ? DNGN_DEEP_WATER : DNGN_LAVA;
        octa_room(centre, oblique, feat);
    }
    return 2;
}

// The cells of the octagon: columns top_left.x .. bottom_right.x - 1, each
// cut by `c` at both ends, where c shrinks over the first columns and grows
// over the last ones.
template <typename Cell>
static void for_octagon_cells(const special_room_record& sr, int oblique, Cell cell)
{
    int c = oblique;
    for (int x = sr.top_left.x; x < sr.bottom_right.x; ++x)
    {
        for (int y = sr.top_left.y + c; y < sr.bottom_right.y - c; ++y)
            cell(x, y);
        if (sr.bottom_right.x - oblique < x)
            c += 2;
        if (c > 0)
            --c;
    }
}

bool octa_room(special_room_record& sr, int oblique, int feat)
{
    dgn_Build_Method += make_stringf(" octa_room [%d %d]", oblique, feat);

    if (in_crypt_or_tomb() && feat == DNGN_LAVA)
        feat = DNGN_SHALLOW_WATER;

    bool blocked = false;
    for_octagon_cells(sr, oblique,
                      [&](int x, int y) { blocked |= grd[x][y] == DNGN_BUILDER_SPECIAL_WALL; });
    if (blocked)
        return false;

    const dungeon_feature_type f = static_cast<dungeon_feature_type>(feat);
    for_octagon_cells(sr, oblique,
                      [&](int x, int y)
                      {
                          dungeon_feature_type& g = grd[x][y];
                          if (g == DNGN_ROCK_WALL)
                              g = f;
                          else if (g == DNGN_FLOOR && f == DNGN_SHALLOW_WATER)
                              g = DNGN_SHALLOW_WATER;
                          else if (g == DNGN_CLOSED_DOOR && !grid_is_solid(f))
                              g = DNGN_FLOOR;
                      });
    return true;
}

void city_level(int level_number)
{
    dgn_Build_Method += make_stringf(" city_level [%d]", level_number);
    dgn_Layout_Type = "city";

    const int w = random2(8);
    int level_wall = w >= 5 ? DNGN_ROCK_WALL : w >= 2 ? DNGN_STONE_WALL : DNGN_METAL_WALL;
    if (one_chance_in(100))
        level_wall = DNGN_GREEN_CRYSTAL_WALL;

    make_box(7, 7, 73, 63, DNGN_FLOOR, DNGN_UNSEEN, DNGN_UNSEEN);

    // Five columns of four lots; a lot is open ground or holds a building.
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k)
        {
            const int bx = 13 * i + 8;
            const int by = 8 + 14 * k;
            const int x1 = bx + random2avg(5, 2);
            const int y1 = by + random2avg(5, 2);
            const int x2 = bx + 11 - random2avg(5, 2);
            const int y2 = by + 11 - random2avg(5, 2);

            const int m = random2(280);
            if (m <= 39)
                continue;
            int wall = m <= 45   ? DNGN_METAL_WALL
                       : m <= 54 ? DNGN_ROCK_WALL
                       : m <= 63 ? DNGN_STONE_WALL
                                 : level_wall;
            if (one_chance_in(250))
                wall = DNGN_GREEN_CRYSTAL_WALL;

            wall_room_with_doors(x1, x2, y1, y2, wall);
            if (x2 - x1 > 5 && y2 - y1 > 5 && one_chance_in(8))
            {
                wall_room_with_doors(x1 + 2, x2 - 2, y1 + 2, y2 - 2, level_wall);
                if (one_chance_in(3))
                    scatter_box_items(level_number, x1 + 3, x2 - 3, y1 + 3, y2 - 3);
            }
        }

    place_stair_pairs();
}

void place_entry_feature(int feat, const std::string& tag, int level_number, bool map_only)
{
    if (!tag.empty())
        if (const map_def* map = random_map_for_tag(tag, true))
            if (place_and_link(level_number, map, feat, false, false))
                return;
    if (map_only)
        return;

    for (int draw = 0; draw < ENTRY_FEATURE_DRAWS; ++draw)
    {
        const int x = random_range(1, 78);
        const int y = random_range(1, 68);
        if (grd[x][y] == DNGN_FLOOR && mgrd[x][y] == NON_MONSTER)
        {
            grd[x][y] = static_cast<dungeon_feature_type>(feat);
            return;
        }
    }
    // A level without room for its stairs is no level.
    level_vetoed = true;
}
