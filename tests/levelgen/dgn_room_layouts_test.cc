/*
 * Checks the layouts that dig rooms and cities, the special room, the octagon and the placing of
 * an entry feature. Each starts from solid rock, so a cell that is no longer rock was made by the
 * step under test, and the limits of a layout can be read straight from the grid. Random layouts
 * run over several seeds and are held to properties that must be true of each one, such as bounds,
 * connected floor or the kinds of wall. The octagon and the entry feature use fixed positions,
 * where single cells can be named. State left by one build has to be reset before the next.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "levelgen/dgn_room_layouts.h"
#include "levelgen/map_choice.h"
#include "room_layout_fixture.h"
#include "world/branch.h"

namespace
{
// Tags that stop a fixture map from being mirrored or turned, so that its cells land where a test
// expects them.
const char* const FIXED = "no_hmirror no_vmirror no_rotate";

// True when every non-rock cell lies inside the inclusive box.
bool dug_only_within(int x1, int y1, int x2, int y2)
{
    // Scans the whole grid, so a single stray cell far from the layout is enough to fail.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (grd[x][y] != DNGN_ROCK_WALL && (x < x1 || x > x2 || y < y1 || y > y2))
                return false;
    return true;
}

// The number of floor cells 4-connected to the first floor cell.
int floor_reached()
{
    // A flood fill from the first floor cell, searched column by column. Both loops stop once a
    // start is found, and without any floor the result is 0. Doors and stairs are not floor and
    // block the way.
    std::vector<coord_def> todo;
    std::set<std::pair<int, int>> seen;
    for (int x = 0; x < GXM && todo.empty(); ++x)
        for (int y = 0; y < GYM && todo.empty(); ++y)
            if (grd[x][y] == DNGN_FLOOR)
                todo.push_back(coord_def(x, y));
    while (!todo.empty())
    {
        const coord_def c = todo.back();
        todo.pop_back();
        // The bounds check must come before the grid is read. A cell can be pushed by several
        // neighbours, and the failed insert drops it the second time.
        if (!in_bounds(c) || grd(c) != DNGN_FLOOR || !seen.insert({c.x, c.y}).second)
            continue;
        for (const coord_def& d :
             {coord_def(1, 0), coord_def(-1, 0), coord_def(0, 1), coord_def(0, -1)})
            todo.push_back(c + d);
    }
    return static_cast<int>(seen.size());
}

bool is_building_wall(int feat)
{
    return feat == DNGN_ROCK_WALL || feat == DNGN_STONE_WALL || feat == DNGN_METAL_WALL
           || feat == DNGN_GREEN_CRYSTAL_WALL;
}
} // namespace

TEST_F(RoomLayoutTest, RogueyGridStaysInsideItsColumnsAndMakesStairsOnlyWhenAsked)
{
    for (int seed = 1; seed <= 12; ++seed)
    {
        // Even seeds ask for stairs and odd ones do not, so both forms of the note and of the grid
        // are covered.
        const bool stairs = seed % 2 == 0;
        SCOPED_TRACE(make_stringf("seed %d", seed));
        reset_builder_state();
        seed_random(seed);
        special_room_record sr;
        roguey_level(6, sr, stairs);

        const std::string note = stairs ? " roguey_level [6 make_stairs]" : " roguey_level [6]";
        // Only the start of the note is compared, since the rooms may add more after it.
        EXPECT_EQ(note, dgn_Build_Method.substr(0, note.size()));
        // Rooms of the last column are cut at x = 72.
        EXPECT_TRUE(dug_only_within(8, 8, 72, 66)) << grid_picture();
        if (stairs)
            expect_stair_pairs();
        else
            EXPECT_EQ(0, count_cells(DNGN_STONE_STAIRS_DOWN_I, DNGN_ESCAPE_HATCH_UP));
        EXPECT_GT(floor_reached(), 0);
    }
}

TEST_F(RoomLayoutTest, RogueySpecialRoomIsRingedWithPlaceholders)
{
    add_map("fixture_room", MAP_FLOAT, rows({"."}), std::string("special_room ") + FIXED);
    special_room_record sr;
    // Not every level gets a special room. The loop stops at the first that does, and the grid
    // then still holds that level.
    int seed = 1;
    for (; seed < 400 && !sr.created; ++seed)
    {
        reset_builder_state();
        seed_random(seed);
        roguey_level(4, sr, false);
    }
    ASSERT_TRUE(sr.created);

    const StoreVector& extras = env.properties["level_extras_key"].get_vector();
    ASSERT_EQ(1u, extras.size());
    // The note names the map and the level, here the 4 passed to roguey_level.
    EXPECT_EQ("special room [fixture_room 4]", extras[0].get_string());
    for (int x = sr.top_left.x - 1; x <= sr.bottom_right.x + 1; ++x)
        for (int y = sr.top_left.y - 1; y <= sr.bottom_right.y + 1; ++y)
        {
            // The record holds the corners of the inner room, both inclusive, so the ring is the
            // band one cell further out.
            const bool ring = x < sr.top_left.x || x > sr.bottom_right.x || y < sr.top_left.y
                              || y > sr.bottom_right.y;
            if (ring)
            {
                EXPECT_TRUE(grd[x][y] == DNGN_BUILDER_SPECIAL_WALL
                            || grd[x][y] == DNGN_BUILDER_SPECIAL_FLOOR)
                    << x << "," << y << "\n"
                    << grid_picture();
            }
        }
}

TEST_F(RoomLayoutTest, SpecialRoomHostsItsMapAndClearsTheScriptView)
{
    add_map("fixture_room", MAP_FLOAT, rows({"."}), std::string("special_room ") + FIXED);
    // The fixture map is the only one added with this tag, so the random choice has one outcome.
    const map_def* map = random_map_for_tag("special_room", true);
    ASSERT_TRUE(map);
    special_room_record sr;
    build_special_room(7, sr, map);

    EXPECT_TRUE(sr.created);
    EXPECT_FALSE(sr.connected);
    const coord_def size = sr.bottom_right - sr.top_left;
    // The difference of inclusive corners is one less than the size, so 2 to 7 means 3 to 8 cells
    // a side.
    EXPECT_TRUE(size.x >= 2 && size.x <= 7 && size.y >= 2 && size.y <= 7);
    EXPECT_GE(sr.top_left.x, 9);
    EXPECT_LE(sr.bottom_right.x, 70);
    EXPECT_LE(sr.bottom_right.y, 60);

    // A wall of placeholders around placeholder floor; the map's one cell
    // sits on the interior's top-left corner.
    for (int x = sr.top_left.x - 1; x <= sr.bottom_right.x + 1; ++x)
        for (int y = sr.top_left.y - 1; y <= sr.bottom_right.y + 1; ++y)
        {
            const coord_def c(x, y);
            const bool ring = x < sr.top_left.x || x > sr.bottom_right.x || y < sr.top_left.y
                              || y > sr.bottom_right.y;
            // The corner is tested first: it is inside the ring and would otherwise be expected to
            // hold placeholder floor, but the map has put its own floor there.
            const int want = c == sr.top_left ? DNGN_FLOOR
                             : ring           ? DNGN_BUILDER_SPECIAL_WALL
                                              : DNGN_BUILDER_SPECIAL_FLOOR;
            EXPECT_EQ(want, grd(c)) << x << "," << y;
        }
    ASSERT_EQ(1u, placed_maps.size());
    EXPECT_EQ("fixture_room", placed_maps[0].map.name);

    // The global record that map scripts can read is back to its blank state after the build; only
    // sr keeps the room's place.
    EXPECT_EQ(-1, special_room_info.level_number);
    EXPECT_FALSE(special_room_info.created);
    EXPECT_EQ(coord_def(-1, -1), special_room_info.top_left);
}

TEST_F(RoomLayoutTest, OctagonShapesAndRefusals)
{
    special_room_record sr;
    sr.top_left = coord_def(20, 20);
    sr.bottom_right = coord_def(30, 28);

    // Oblique 0: a plain rectangle one short of the bottom-right corner.
    ASSERT_TRUE(octa_room(sr, 0, DNGN_FLOOR));
    // The bottom and right edges are left out: x runs from 20 to 29 and y from 20 to 27, ten by
    // eight cells.
    EXPECT_EQ(10 * 8, count_cells(DNGN_FLOOR));
    EXPECT_TRUE(dug_only_within(20, 20, 29, 27));
    EXPECT_EQ(" octa_room [0 67]", dgn_Build_Method);

    // A cut of 3: the first column loses three cells at each end, the
    // middle ones none.
    grd.init(DNGN_ROCK_WALL);
    // Column 20 spans rows 20 to 27. Three cells go at the top, 20 to 22, and three at the bottom,
    // 25 to 27, which leaves rows 23 and 24.
    ASSERT_TRUE(octa_room(sr, 3, DNGN_FLOOR));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[20][22]);
    EXPECT_EQ(DNGN_FLOOR, grd[20][23]);
    EXPECT_EQ(DNGN_FLOOR, grd[20][24]);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[20][25]);
    // Column 25 is past the cut corners and keeps its full height; row 28 lies outside as before.
    EXPECT_EQ(DNGN_FLOOR, grd[25][20]);
    EXPECT_EQ(DNGN_FLOOR, grd[25][27]);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[25][28]);

    // Touching a special room's wall refuses and changes nothing.
    grd.init(DNGN_ROCK_WALL);
    // This is the last cell of the rectangle, at its far corner, so the refusal must come from
    // looking at all of it before anything is filled.
    grd[29][27] = DNGN_BUILDER_SPECIAL_WALL;
    EXPECT_FALSE(octa_room(sr, 0, DNGN_DEEP_WATER));
    EXPECT_EQ(0, count_cells(DNGN_DEEP_WATER));

    // Floor turns to water only for shallow water; doors open unless the
    // octagon is solid.
    struct
    {
        int feat;
        int floor_becomes;
        int door_becomes;
    } cases[] = {
        {DNGN_SHALLOW_WATER, DNGN_SHALLOW_WATER, DNGN_FLOOR},
        {DNGN_DEEP_WATER, DNGN_FLOOR, DNGN_FLOOR},
        {DNGN_STONE_WALL, DNGN_FLOOR, DNGN_CLOSED_DOOR},
    };
    for (const auto& c : cases)
    {
        grd.init(DNGN_ROCK_WALL);
        grd[22][22] = DNGN_FLOOR;
        grd[23][22] = DNGN_CLOSED_DOOR;
        ASSERT_TRUE(octa_room(sr, 0, c.feat));
        // This cell was rock, which takes the new feature in all three cases; the two cells below
        // were floor and door beforehand.
        EXPECT_EQ(c.feat, grd[24][24]);
        EXPECT_EQ(c.floor_becomes, grd[22][22]) << c.feat;
        EXPECT_EQ(c.door_becomes, grd[23][22]) << c.feat;
    }

    // The Crypt and the Tomb get shallow water for lava.
    for (const int branch : {BRANCH_CRYPT, BRANCH_TOMB, BRANCH_MAIN_DUNGEON})
    {
        you.branch = static_cast<branch_type>(branch);
        grd.init(DNGN_ROCK_WALL);
        ASSERT_TRUE(octa_room(sr, 2, DNGN_LAVA));
        // Lava must appear in the main dungeon and be absent in the other two, so the comparison
        // works in both directions.
        EXPECT_EQ(branch == BRANCH_MAIN_DUNGEON, count_cells(DNGN_LAVA) > 0) << branch;
    }
    you.branch = BRANCH_MAIN_DUNGEON;
}

TEST_F(RoomLayoutTest, RandomRoomsAreJoinedInOneChain)
{
    for (int seed = 1; seed <= 10; ++seed)
    {
        SCOPED_TRACE(make_stringf("seed %d", seed));
        reset_builder_state();
        seed_random(seed);
        EXPECT_EQ(2, plan_3());
        EXPECT_EQ(" plan_3", dgn_Build_Method);
        EXPECT_EQ("rooms", dgn_Layout_Type);
        EXPECT_TRUE(dug_only_within(10, 10, 68, 58)) << grid_picture();
        const int floor = count_cells(DNGN_FLOOR);
        EXPECT_GT(floor, 0);
        // The fill starts from one cell. If a room were cut off, it would reach fewer cells than
        // the grid holds.
        EXPECT_EQ(floor, floor_reached()) << grid_picture();
    }
}

TEST_F(RoomLayoutTest, BlockCityWallsRegionAndCentreRoom)
{
    bool saw_octagon = false;
    for (int seed = 1; seed <= 16; ++seed)
    {
        SCOPED_TRACE(make_stringf("seed %d", seed));
        reset_builder_state();
        seed_random(seed);
        EXPECT_EQ(2, plan_4(0, 0, 0, 0, 281));
        EXPECT_EQ(" plan_4 [0,0 0,0 281]", dgn_Build_Method.substr(0, 21));
        EXPECT_EQ("city", dgn_Layout_Type);
        // The centre octagon is a matter of chance, so it only has to turn up in one of the
        // sixteen seeds.
        saw_octagon |= dgn_Build_Method.find(" octa_room") != std::string::npos;
        EXPECT_GT(count_cells(DNGN_FLOOR), 1000);
        // The city covers x 10 to 70 and y 10 to 60, both ends included. Water and lava are
        // accepted because the centre octagon may be filled with them.
        for (int x = 10; x <= 70; ++x)
            for (int y = 10; y <= 60; ++y)
            {
                const int f = grd[x][y];
                ASSERT_TRUE(f == DNGN_FLOOR || f == DNGN_CLOSED_DOOR || is_building_wall(f)
                            || f == DNGN_DEEP_WATER || f == DNGN_LAVA)
                    << grid_picture();
            }
        EXPECT_TRUE(dug_only_within(10, 10, 70, 60));
    }
    EXPECT_TRUE(saw_octagon);

    // A region over the whole open middle leaves no room for any block,
    // and a city around a map gets no centre room.
    for (int seed = 1; seed <= 8; ++seed)
    {
        reset_builder_state();
        seed_random(seed);
        // The region equals the whole city area, so all 61 x 51 = 3111 cells stay floor. The note
        // is compared in full, which rules out an octagon as well.
        plan_4(10, 10, 70, 60, DNGN_METAL_WALL);
        EXPECT_EQ(" plan_4 [10,10 70,60 4]", dgn_Build_Method);
        EXPECT_EQ(61 * 51, count_cells(DNGN_FLOOR));
    }

    // A forced wall is the only wall the blocks use.
    reset_builder_state();
    // This smaller region leaves room for blocks around it. They must use the metal wall given,
    // and the rock of the city area must be gone entirely.
    plan_4(30, 30, 40, 40, DNGN_METAL_WALL);
    EXPECT_GT(count_cells(DNGN_METAL_WALL), 0);
    EXPECT_EQ(0, count_cells(DNGN_STONE_WALL));
    for (int x = 10; x <= 70; ++x)
        for (int y = 10; y <= 60; ++y)
            ASSERT_NE(DNGN_ROCK_WALL, grd[x][y]);
}

TEST_F(RoomLayoutTest, WalledLotCityKeepsItsBoxAndMakesItsStairs)
{
    for (int seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE(make_stringf("seed %d", seed));
        reset_builder_state();
        seed_random(seed);
        city_level(9);
        EXPECT_EQ(" city_level [9]", dgn_Build_Method);
        EXPECT_EQ("city", dgn_Layout_Type);
        // The box is larger than that of the block city: x 8 to 72 and y 8 to 62.
        EXPECT_TRUE(dug_only_within(8, 8, 72, 62));
        expect_stair_pairs();
        for (int x = 8; x <= 72; ++x)
            for (int y = 8; y <= 62; ++y)
            {
                // Stairs are accepted here, unlike in the block city, because city_level makes its
                // own.
                const int f = grd[x][y];
                ASSERT_TRUE(f == DNGN_FLOOR || f == DNGN_CLOSED_DOOR || is_building_wall(f)
                            || (f >= DNGN_STONE_STAIRS_DOWN_I && f <= DNGN_ESCAPE_HATCH_UP))
                    << grid_picture();
            }
        EXPECT_GT(count_cells(DNGN_CLOSED_DOOR), 0);
    }
}

TEST_F(RoomLayoutTest, EntryFeatureOnFloorThroughAMapOrNotAtAll)
{
    // Nowhere to go: the attempt is vetoed and the grid is left alone.
    EXPECT_FALSE(level_vetoed);
    place_entry_feature(DNGN_STONE_STAIRS_DOWN_I, "", 3, false);
    EXPECT_TRUE(level_vetoed);
    // Still rock in every cell, so the failed attempt left no mark.
    EXPECT_EQ(GXM * GYM, count_cells(DNGN_ROCK_WALL));

    // A floor cell under a monster does not count.
    level_vetoed = false;
    // The only floor on the level is taken by the goblin, so there is again no cell to use. The
    // veto flag was cleared first, as it stays set once raised.
    grd[30][30] = DNGN_FLOOR;
    put_monster(MONS_GOBLIN, coord_def(30, 30));
    place_entry_feature(DNGN_STONE_STAIRS_DOWN_I, "", 3, false);
    EXPECT_TRUE(level_vetoed);
    EXPECT_EQ(DNGN_FLOOR, grd[30][30]);

    level_vetoed = false;
    // The goblin still holds the other floor cell, so this is the one free place and the result is
    // certain.
    grd[50][20] = DNGN_FLOOR;
    place_entry_feature(DNGN_ENTER_HELL, "", 3, false);
    EXPECT_FALSE(level_vetoed);
    EXPECT_EQ(DNGN_ENTER_HELL, grd[50][20]);

    // map_only without a map places nothing and vetoes nothing.
    grd[50][21] = DNGN_FLOOR;
    // Free floor is at hand, but with map_only it must not be used as a substitute for the map.
    place_entry_feature(DNGN_ENTER_ABYSS, "abyss_entry", 3, true);
    EXPECT_FALSE(level_vetoed);
    EXPECT_EQ(0, count_cells(DNGN_ENTER_ABYSS));

    // A map for the tag takes the entrance's place.
    floor_box(20, 20, 60, 50);
    // The map is plain floor without a gate. That makes it possible to tell its placement from an
    // entrance put directly on a cell.
    add_map("fixture_gate", MAP_FLOAT, rows({"...", "...", "..."}),
            std::string("abyss_entry ") + FIXED);
    place_entry_feature(DNGN_ENTER_ABYSS, "abyss_entry", 3, false);
    ASSERT_EQ(1u, placed_maps.size());
    EXPECT_EQ("fixture_gate", placed_maps[0].map.name);
    // The count stays 0 because the map was used in place of the bare feature and not in addition
    // to it.
    EXPECT_EQ(0, count_cells(DNGN_ENTER_ABYSS));
}
