/*
 * Lays out a level by working through choices in a fixed order: a path that completes the layout
 * returns, and the others fall through to the basic level. Special level types come first, then
 * place maps and caves, then random maps, cities, plans and grids. The routines share the grid
 * grd, the notes in dgn_Build_Method and the flags level_vetoed, use_random_maps and
 * can_create_vault. The two routines that add maps run on a finished layout, and one of them can
 * clear can_create_vault, which the layout choice also reads.
 */
#include "levelgen/dgn_layout.h"

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_caves.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_plans.h"
#include "levelgen/dgn_room_layouts.h"
#include "levelgen/dgn_rooms.h"
#include "levelgen/dgn_special.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10428 $");

// Places a map chosen for the place or the depth as the whole layout.
static void place_layout_map(int level_number, const map_def* map)
{
    // The outcome is only recorded. Callers get no result back, so they count the level as built
    // whether or not the map fitted.
    const bool placed = place_map_at(level_number, map, -1, false, false, false);
    note_place_vault_result(placed, map);
}

static void vaults_choice(int level_number)
{
    if (one_chance_in(3))
        city_level(level_number);
    else
        plan_main(level_number, 4);
}

static void bigger_room()
{
    dgn_Build_Method += " bigger_room";
    dgn_Layout_Type = "open";

    // Only rock is opened, so anything else already standing in columns 10 to 69 and rows 10 to 59
    // survives.
    for (int x = 10; x < 70; ++x)
        for (int y = 10; y < 60; ++y)
            if (grd[x][y] == DNGN_ROCK_WALL)
                grd[x][y] = DNGN_FLOOR;

    many_pools(DNGN_DEEP_WATER);
    if (one_chance_in(3))
    {
        if (coinflip())
            build_river(DNGN_DEEP_WATER);
        else
            build_lake(DNGN_DEEP_WATER);
    }

    // With four of each, the escape hatches (85 and 89) come too.
    const int pairs = coinflip() ? 4 : 3;
    // Adding i to the first staircase depends on the stairs of each direction being consecutive in
    // the feature enum, with that direction's hatch right after them.
    for (int i = 0; i < pairs; ++i)
    {
        place_entry_feature(DNGN_STONE_STAIRS_DOWN_I + i, "", 0, false);
        place_entry_feature(DNGN_STONE_STAIRS_UP_I + i, "", 0, false);
    }
}

static void draw_big_room_corners(special_room_record& room)
{
    // The left edge falls in 8 to 37 and the top in 8 to 29. With the largest sizes the right edge
    // reaches 66 and the bottom 56.
    room.top_left.x = 8 + random2(30);
    room.top_left.y = 8 + random2(22);
    room.bottom_right.x = room.top_left.x + 20 + random2(10);
    room.bottom_right.y = room.top_left.y + 20 + random2(8);
}

static void big_room(int level_number)
{
    special_room_record room;
    int floor = DNGN_FLOOR;
    int second = DNGN_FLOOR;

    if (one_chance_in(4))
    {
        const int oblique = 5 + random2(20);
        draw_big_room_corners(room);
        // The threshold is 8 to 15, so a liquid octagon can't appear before level 8, and from
        // level 15 on only the one in five roll decides.
        if (one_chance_in(5) && 8 + random2(8) <= level_number)
        {
            // Up to level 14 this gives deep water. Deeper down lava takes a growing share: at
            // level 20, water has 14 chances in 20 and lava the other 6.
            floor = x_in_y_chance(14, level_number) ? DNGN_DEEP_WATER : DNGN_LAVA;
            octa_room(room, oblique, floor);
        }
        else
        {
            octa_room(room, oblique, DNGN_FLOOR);
            return;
        }
    }

    // The corners are drawn afresh, so after a liquid octagon this rectangle is a second shape,
    // overlapping the first or apart from it, and takes the same liquid.
    draw_big_room_corners(room);
    const coord_def& tl = room.top_left;
    const coord_def& br = room.bottom_right;
    // A rectangle that would cut into a special room's wall is dropped.
    if (count_feature_in_box(tl.x, tl.y, br.x, br.y, DNGN_BUILDER_SPECIAL_WALL) > 0)
        return;

    // Two passes are needed because each swaps a single feature: the first opens the rock, the
    // second removes doors that would otherwise stand alone in the open.
    replace_area(tl, br, DNGN_ROCK_WALL, floor);
    replace_area(tl, br, DNGN_CLOSED_DOOR, floor);

    // Plain floor is paired with one of four consecutive features starting at the metal wall. A
    // liquid room keeps ordinary floor as its second feature.
    if (floor == DNGN_FLOOR)
        second = DNGN_METAL_WALL + random2(4);

    if (you.branch == BRANCH_CRYPT || you.branch == BRANCH_TOMB)
    {
        if (floor == DNGN_LAVA)
            floor = DNGN_SHALLOW_WATER;
        if (second == DNGN_LAVA)
            second = DNGN_SHALLOW_WATER;
    }

    // Cells with an odd coordinate sum change: (20, 21) does and (21, 21) does not. Unchanged
    // cells therefore touch one another only at their corners.
    if (one_chance_in(4))
    {
        // A chequerboard of the second feature.
        for (int x = tl.x; x <= br.x; ++x)
            for (int y = tl.y; y <= br.y; ++y)
                if (grd[x][y] == floor && (x + y) % 2)
                    grd[x][y] = static_cast<dungeon_feature_type>(second);
    }
    else if (one_chance_in(6))
    {
        // Boxes nested inside one another.
        int i = tl.x, j = tl.y, k = br.x, l = br.y;
        // Each pass moves every side in by 2 to 4 cells, so the box shrinks by at least 4 in both
        // directions and the loop must end. From columns 20 to 40, insets of 3 give 23 to 37,
        // which still passes the width test.
        while (true)
        {
            i += 2 + random2(3);
            j += 2 + random2(3);
            k -= 2 + random2(3);
            l -= 2 + random2(3);
            if (i >= k - 3 || j >= l - 3)
                break;
            // The arguments are both columns and then both rows, unlike carve_room, which takes
            // one corner and then the other.
            wall_room_with_doors(i, k, j, l, DNGN_STONE_WALL);
        }
    }
}

static void octagon_rooms(int level_number)
{
    const int count = random2(10) + 1;
    int failures = 0;
    int feat = DNGN_DEEP_WATER;

    if (you.branch == BRANCH_DIS || you.branch == BRANCH_TARTARUS)
        return;

    // The rolls run in order and a later success overwrites an earlier one. At level 18, shallow
    // water survives the two liquid rolls after it one time in eight, before the wall rolls are
    // counted.
    if (5 + random2(5) < level_number && coinflip())
        feat = DNGN_SHALLOW_WATER;
    if (10 + random2(5) < level_number && coinflip())
        feat = DNGN_DEEP_WATER;
    if (level_number > 17 && coinflip())
        feat = DNGN_LAVA;
    if (level_number > 10 && one_chance_in(15))
        feat = coinflip() ? DNGN_STONE_WALL : DNGN_ROCK_WALL;
    if (level_number > 12 && one_chance_in(20))
        feat = DNGN_METAL_WALL;
    // The branch test comes last so that no depth roll can replace the lava of Gehenna or the deep
    // water of Cocytus.
    if (you.branch == BRANCH_GEHENNA)
        feat = DNGN_LAVA;
    else if (you.branch == BRANCH_COCYTUS)
        feat = DNGN_DEEP_WATER;

    special_room_record room;
    for (int i = 0; i < count; ++i)
        while (true)
        {
            room.top_left.x = 8 + random2(43);
            room.top_left.y = 8 + random2(35);
            room.bottom_right.x = room.top_left.x + 5 + random2(15);
            room.bottom_right.y = room.top_left.y + 5 + random2(10);
            const int oblique = (room.bottom_right.x - room.top_left.x) / 2;
            if (octa_room(room, oblique, feat))
                break;
            // The counter runs on across rooms and a success does not reset it. The tenth refusal
            // since the last reset drops the current room, which may itself have been tried only
            // once.
            if (++failures > 9)
            {
                failures = 0;
                break;
            }
        }
}

// Carves rooms until `count` are made, retrying a refused room until the
// shared failure counter passes 30.
template <typename Draw>
static void carve_rooms(int count, int max_doors, int door_chance, int& failures, Draw draw)
{
    // The count is an upper limit, since a dropped room is not made up for. The caller owns the
    // failure counter, so refusals from one batch shorten the patience of the next: after 25
    // earlier refusals, a room is dropped at its sixth.
    for (int i = 0; i < count; ++i)
        while (true)
        {
            int x1, y1, x2, y2;
            draw(x1, y1, x2, y2);
            if (carve_room(x1, y1, x2, y2, max_doors, door_chance))
                break;
            if (++failures > 30)
            {
                failures = 0;
                break;
            }
        }
}

static void basic_level_extras(int level_number)
{
    // Pools replace the other extras: this return skips the rivers and lakes, including the one
    // Gehenna and Cocytus otherwise get.
    if (level_number >= 7 && one_chance_in(10))
    {
        int liquid = DNGN_DEEP_WATER;
        if (level_number > 10 && !coinflip())
            liquid = DNGN_LAVA;
        many_pools(liquid);
        return;
    }

    int liquid = one_chance_in(level_number + 5) ? DNGN_SHALLOW_WATER : DNGN_DEEP_WATER;
    // From level 16 the second roll gets its chance when the first fails, so lava comes up 84
    // times in 100 (0.2 + 0.8 x 0.8). On levels 12 to 15 it is 20.
    if (level_number > 11)
    {
        if (one_chance_in(5))
            liquid = DNGN_LAVA;
        else if (level_number > 15 && !one_chance_in(5))
            liquid = DNGN_LAVA;
    }

    if (you.branch == BRANCH_GEHENNA || you.branch == BRANCH_COCYTUS)
    {
        liquid = you.branch == BRANCH_GEHENNA ? DNGN_LAVA : DNGN_DEEP_WATER;
        if (coinflip())
            build_river(liquid);
        else
            build_lake(liquid);
    }

    // This roll is independent of the branch liquid above, so a Gehenna or Cocytus level can end
    // up with two bodies of liquid. A lake is never shallow; a river may be.
    if (level_number > 8)
    {
        if (one_chance_in(16))
            build_river(liquid);
        else if (one_chance_in(12))
            build_lake(liquid == DNGN_SHALLOW_WATER ? DNGN_DEEP_WATER : liquid);
    }
}

void build_basic_level(int level_number)
{
    dgn_Build_Method += make_stringf(" basic [%d]", level_number);
    dgn_Layout_Type = "basic";

    const int door_chance = random2(11);
    const int corridor_length = random2(14) + 2;
    const int room_base = random2(5);
    // Gives 4 to 13, so the rooms of the first batch span 2 to 14 cells from one edge to the
    // other.
    const int room_size = room_base + random2(6) + 4;
    const int corridor_count = one_chance_in(100) ? 500 + random2(500) : 30 + random2(200);
    const int intersect_chance = one_chance_in(20) ? 400 : random2(20);

    // The three staircases of each kind start and end the trails.
    struct trail
    {
        int x, x_range, y, y_range, begin, end;
    };
    static const trail stair_trails[3] = {
        {35, 30, 35, 20, DNGN_STONE_STAIRS_DOWN_I, DNGN_STONE_STAIRS_UP_I},
        {10, 15, 10, 15, DNGN_STONE_STAIRS_DOWN_II, DNGN_STONE_STAIRS_UP_II},
        {50, 20, 10, 15, DNGN_STONE_STAIRS_DOWN_III, DNGN_STONE_STAIRS_UP_III},
    };
    static const trail hatch_trails[2] = {
        {10, 20, 40, 20, DNGN_ESCAPE_HATCH_DOWN, DNGN_UNSEEN},
        {50, 20, 40, 20, DNGN_ESCAPE_HATCH_UP, DNGN_UNSEEN},
    };
    // These trails are carved on every basic level, because the layout gets its stairs from them.
    // The hatch trails below are each rolled separately, so there may be none, one or both.
    for (const trail& t : stair_trails)
        carve_trail(t.x, t.x_range, t.y, t.y_range, corridor_length, intersect_chance,
                    corridor_count, t.begin, t.end);
    for (const trail& t : hatch_trails)
        if (one_chance_in(4))
            carve_trail(t.x, t.x_range, t.y, t.y_range, corridor_length, intersect_chance,
                        corridor_count, t.begin, t.end);

    if (level_number > 1 && one_chance_in(16))
        big_room(level_number);

    // Needs level 8 or deeper, as random2 stays below its argument. At level 8 only a roll of 7
    // passes, which makes the chance 1 in 24 overall.
    if (random2(level_number) > 6 && one_chance_in(3))
        octagon_rooms(level_number);

    const int r = random2(750);
    // About 2 levels in 100 ask for a single room and between 6 and 7 in 100 ask for a hundred;
    // the others ask for a moderate number, at least 5.
    const int room_count = r < 15 ? 1 : r < 64 ? 100 : random2avg(29, 2) + 5;
    const int max_doors = random2(8) + 2;
    int failures = 0;
    carve_rooms(room_count, max_doors, door_chance, failures,
                [room_size](int& x1, int& y1, int& x2, int& y2)
                {
                    x1 = 8 + random2(50);
                    y1 = 8 + random2(40);
                    x2 = x1 + 2 + random2(room_size);
                    y2 = y1 + 2 + random2(room_size);
                });

    const int more_rooms = random2(3) + 1;
    // One to three larger rooms, 5 to 10 cells from edge to edge, with a door limit of 1 instead
    // of the rolled one.
    carve_rooms(more_rooms, 1, door_chance, failures,
                [](int& x1, int& y1, int& x2, int& y2)
                {
                    x1 = 8 + random2(55);
                    y1 = 8 + random2(45);
                    x2 = x1 + 5 + random2(6);
                    y2 = y1 + 5 + random2(6);
                });

    if (level_vetoed)
        return;
    basic_level_extras(level_number);
}

void choose_level_layout(int level_number, int level_type, special_room_record& sr)
{
    // Any nonzero result ends the choice here, so only a zero lets the ordinary layouts be tried.
    int built = build_special_level_type(level_number, level_type);
    if (built != 0)
        return;

    if (const map_def* map = choose_place_vault())
    {
        dgn_Build_Method += " random_map_for_place";
        place_layout_map(level_number, map);
        built = 1;
    }
    else if ((you.branch == BRANCH_LAIR && one_chance_in(3)) || you.branch == BRANCH_ORCISH_MINES
             || you.branch == BRANCH_SLIME_PITS || you.branch == BRANCH_HIVE)
    {
        const int iterations = at_branch_bottom() ? 600 + random2(600) : 100 + random2(500);
        spotty_level(false, iterations, false);
        built = 1;
    }

    if (level_vetoed || built != 0)
        return;

    // The Swamp and the Shoals get their own treatment later in the attempt.
    if (you.branch != BRANCH_SWAMP && you.branch != BRANCH_SHOALS)
    {
        const map_def* map = choose_place_vault();
        if (!map && use_random_maps && can_create_vault)
        {
            map = random_map_in_depth(current_level_id(), false);
            // Outside the main Dungeon only a map that fills the level may serve as the layout.
            // Smaller ones are left to place_extra_vaults, which in turn refuses the filling kind.
            if (map && you.branch != BRANCH_MAIN_DUNGEON && map->orient != MAP_ENCOMPASS)
                map = nullptr;
        }
        if (map)
        {
            dgn_Build_Method += " normal_random_map_for_place";
            place_layout_map(level_number, map);
            return;
        }

        if (you.branch == BRANCH_DIS)
        {
            city_level(level_number);
            return;
        }
        if (you.branch == BRANCH_VAULTS)
        {
            vaults_choice(level_number);
            return;
        }
        if (level_number >= 8 && level_number <= 22)
        {
            if (one_chance_in(16))
            {
                spotty_level(false, 0, coinflip());
                return;
            }
            if (one_chance_in(16))
            {
                bigger_room();
                return;
            }
        }
        if (level_number >= 3 && level_number <= 22 && one_chance_in(3))
        {
            plan_main(level_number, 0);
            return;
        }

        const bool skip = one_chance_in(3);
        if (!skip)
        {
            if (one_chance_in(7))
            {
                const bool stairs = coinflip();
                // Without stairs the grid is not complete, so control carries on and the basic
                // level is carved over it, bringing its stair trails.
                roguey_level(level_number, sr, stairs);
                if (stairs)
                    return;
            }
            else if (level_number >= 14 && one_chance_in(8))
            {
                vaults_choice(level_number);
                return;
            }
        }

        // roguey_level also receives sr, so the test avoids a second special room. The room has to
        // exist before the basic level, where big_room looks for its walls and drops a rectangle
        // that would cut them.
        if (!sr.created && one_chance_in(5))
            if (const map_def* room_map = random_map_for_tag("special_room", true))
                build_special_room(level_number, sr, room_map);
    }

    build_basic_level(level_number);
}

void place_minivaults(const std::string& tag, int low, int high)
{
    const int count = low == -1 ? 1 : random_range(low, high);
    if (!tag.empty())
    {
        // The count is of attempts: a map that fails to fit is not retried, and running out of
        // maps with the tag ends the loop early.
        for (int i = 0; i < count; ++i)
        {
            const map_def* map = random_map_for_tag(tag, true);
            if (!map)
                return;
            place_and_link(you.your_level, map, -1, false, false);
        }
        return;
    }

    if (!use_random_maps)
        return;
    // A failed placement does not stop this loop. Only the lack of a map or a map without the
    // "extra" tag does.
    while (const map_def* map = random_map_in_depth(current_level_id(), true))
    {
        place_and_link(you.your_level, map, -1, false, false);
        if (!map->has_tag("extra"))
            return;
    }
}

void place_extra_vaults()
{
    // The branches' levels take extra maps; Pandemonium and the Abyss, which
    // keep the branch they were entered from, take none wherever that was.
    while (you.level_type == LEVEL_DUNGEON && you.branch != BRANCH_MAIN_DUNGEON && use_random_maps
           && can_create_vault)
    {
        const map_def* map = random_map_in_depth(current_level_id(), false);
        if (!map || map->orient == MAP_ENCOMPASS)
            return;
        // Unlike the minivault loop, this one stops at the first map that does not fit, and
        // can_create_vault then stays set.
        if (!place_and_link(you.your_level, map, -1, false, false))
            return;
        if (!map->has_tag("extra"))
        {
            // One placed map without the "extra" tag uses up the allowance. While the flag is
            // clear, neither this loop nor choose_level_layout draws a random map by depth.
            can_create_vault = false;
            return;
        }
    }
}
