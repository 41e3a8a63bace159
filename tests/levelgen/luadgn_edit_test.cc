// The level editing bindings of the dungeon interpreter, driven from Lua on
// a test level: fills and replacements, shapes and pillars, the builder's
// layout routines, counts, the random walk, area clouds, the stairs fix-up
// and floor halos, with their exact results and errors.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <utility>
#include <vector>

#include "config/ylua.h"
#include "dungeon_lua_eval.h"
#include "foundation/runtime_rand.h"
#include "levelgen/luadgn.h"
#include "levelgen_fixture.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/mapmark.h"

namespace
{
class DungeonEditLua : public LevelgenTest
{
protected:
    void SetUp() override
    {
        LevelgenTest::SetUp();
        init_dungeon_lua();
        ls = dungeon_lua.lua_state();
        top = lua_gettop(ls);
        solid_rock();
    }
    void TearDown() override
    {
        EXPECT_EQ(top, lua_gettop(ls));
        lua_settop(ls, top);
        lua_pushnil(ls);
        lua_setglobal(ls, "t_calls");
        LevelgenTest::TearDown();
    }

    // Runs the code; its results joined by blanks, or "error: " and the
    // message without the chunk's position prefix.
    std::string run(const std::string& code)
    {
        const int before = lua_gettop(ls);
        if (dungeon_lua.lua_execstring(code.c_str(), "t", LUA_MULTRET) != 0)
        {
            std::string error = dungeon_lua.error;
            const std::string prefix = "[string \"t\"]:1: ";
            if (error.compare(0, prefix.size(), prefix) == 0)
                error.erase(0, prefix.size());
            return "error: " + error;
        }
        std::string out;
        for (int i = before + 1; i <= lua_gettop(ls); ++i)
        {
            const char* text = lua_tostring(ls, i);
            out += (i > before + 1 ? " " : "")
                   + std::string(text                   ? text
                                 : lua_isboolean(ls, i) ? (lua_toboolean(ls, i) ? "true" : "false")
                                                        : lua_typename(ls, lua_type(ls, i)));
        }
        lua_settop(ls, before);
        return out;
    }

    static int count_cells(int feat)
    {
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += grd[x][y] == feat;
        return n;
    }

    lua_State* ls = nullptr;
    int top = 0;
};

struct code_case
{
    const char* code;
    const char* result;
};

} // namespace

TEST_F(DungeonEditLua, FillAndReplaceClampAndOrderTheirCorners)
{
    EXPECT_EQ("", run("dgn.fill_area(78, 68, 1, 1, 'floor')"));
    EXPECT_EQ(78 * 68, count_cells(DNGN_FLOOR));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[0][0]);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[79][69]);

    solid_rock();
    EXPECT_EQ("", run("dgn.fill_area(-10, 200, 300, -4, 67)"));
    EXPECT_EQ(78 * 68, count_cells(DNGN_FLOOR));

    // Only the find feature is replaced, inside the inclusive rectangle.
    grd[10][10] = DNGN_ROCK_WALL;
    grd[12][10] = DNGN_ROCK_WALL;
    EXPECT_EQ("", run("dgn.replace_area(12, 12, 5, 5, 'floor', 'shallow_water')"));
    EXPECT_EQ(8 * 8 - 2, count_cells(DNGN_SHALLOW_WATER));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[10][10]);
    EXPECT_EQ(DNGN_SHALLOW_WATER, grd[12][12]);
    EXPECT_EQ(DNGN_FLOOR, grd[13][12]);
}

TEST_F(DungeonEditLua, BadFeaturesAreRefusedBeforeAnythingIsWritten)
{
    static const code_case cases[] = {
        {"dgn.fill_area(1, 1, 5, 5, 208)",
         "error: bad argument #5 to 'fill_area' (Invalid dungeon feature)"},
        {"dgn.fill_area(1, 1, 5, 5, -3)",
         "error: bad argument #5 to 'fill_area' (Invalid dungeon feature)"},
        {"dgn.fill_area(1, 1, 5, 5, 'no_such')",
         "error: bad argument #5 to 'fill_area' (Invalid dungeon feature)"},
        {"dgn.replace_area(1, 1, 5, 5, 'rock_wall', {})",
         "error: bad argument #6 to 'replace_area' (Feature must be a string or a feature "
         "index.)"},
        {"dgn.make_square(5, 5, 2, 1000)",
         "error: bad argument #4 to 'make_square' (Invalid dungeon feature)"},
        {"dgn.replace_first(5, 5, 1, 0, 'rock_wall', 0)",
         "error: bad argument #6 to 'replace_first' (Invalid dungeon feature)"},
        {"dgn.octa_room(5, 5, 20, 20, 2, 300)",
         "error: bad argument #6 to 'octa_room' (Invalid dungeon feature)"},
        {"dgn.fill_disconnected_zones(1, 1, 70, 60, 208)",
         "error: bad argument #5 to 'fill_disconnected_zones' (Invalid dungeon feature)"},
        {"dgn.fill_area('x', 1, 5, 5, 'floor')",
         "error: bad argument #1 to 'fill_area' (number expected, got string)"},
    };
    for (const code_case& c : cases)
    {
        EXPECT_EQ(c.result, run(c.code)) << c.code;
        EXPECT_EQ(GXM * GYM, count_cells(DNGN_ROCK_WALL)) << c.code;
    }
}

TEST_F(DungeonEditLua, ReplaceFirstWalksFromTheClampedStart)
{
    grd[1][1] = DNGN_FLOOR;
    grd[30][20] = DNGN_FLOOR;
    grd[36][20] = DNGN_FLOOR;
    static const code_case cases[] = {
        // From (-5, -5) clamped to (1, 1), which matches.
        {"return dgn.replace_first(-5, -5, 1, 1, 'floor', 'lava')", "true"},
        {"return dgn.replace_first(20, 20, 2, 0, 'floor', 'deep_water')", "true"},
        // The step of 3 jumps over (30, 20) and meets (36, 20).
        {"return dgn.replace_first(21, 20, 3, 0, 'floor', 'shallow_water')", "true"},
        {"return dgn.replace_first(40, 20, 1, 0, 'floor', 'lava')", "false"},
        // Without a step only the start is looked at.
        {"return dgn.replace_first(30, 20, 0, 0, 'deep_water', 'floor')", "true"},
        {"return dgn.replace_first(31, 20, 0, 0, 'floor', 'lava')",
         "error: No feature 67 at (31,20) and no step to search on"},
    };
    for (const code_case& c : cases)
        EXPECT_EQ(c.result, run(c.code)) << c.code;
    EXPECT_EQ(DNGN_LAVA, grd[1][1]);
    EXPECT_EQ(DNGN_FLOOR, grd[30][20]);
    EXPECT_EQ(DNGN_SHALLOW_WATER, grd[36][20]);
    EXPECT_EQ(0, count_cells(DNGN_DEEP_WATER));
}

TEST_F(DungeonEditLua, ReplaceRandomFindsTheOnlyCellOrFails)
{
    grd[44][33] = DNGN_GRANITE_STATUE;
    EXPECT_EQ("", run("dgn.replace_random('granite_statue', 'orcish_idol')"));
    EXPECT_EQ(DNGN_ORCISH_IDOL, grd[44][33]);
    EXPECT_EQ("error: No cell with feature 21 to replace",
              run("dgn.replace_random('granite_statue', 'floor')"));
    EXPECT_EQ(0, count_cells(DNGN_FLOOR));
}

TEST_F(DungeonEditLua, ShapesAndTheirRadii)
{
    struct shape_case
    {
        const char* shape;
        int radius;
        int cells;
    };
    static const shape_case cases[] = {
        {"make_circle", 0, 0},           {"make_circle", 1, 1},
        {"make_circle", 2, 9},           {"make_circle", -2, 9},
        {"make_square", 0, 1},           {"make_square", 2, 25},
        {"make_rounded_square", 0, 0},   {"make_rounded_square", 1, 5},
        {"make_rounded_square", -2, 21},
    };
    for (const shape_case& c : cases)
    {
        solid_rock();
        EXPECT_EQ("", run("dgn." + std::string(c.shape) + "(40, 30, " + std::to_string(c.radius)
                          + ", 'floor')"));
        EXPECT_EQ(c.cells, count_cells(DNGN_FLOOR)) << c.shape << " " << c.radius;
    }
    solid_rock();
    run("dgn.make_rounded_square(40, 30, 2, 'floor')");
    EXPECT_EQ(DNGN_ROCK_WALL, grd[42][32]);
    EXPECT_EQ(DNGN_FLOOR, grd[42][31]);

    // Shapes that reach past the map keep to it.
    solid_rock();
    EXPECT_EQ("", run("dgn.make_square(0, 0, 3, 'floor') dgn.make_circle(79, 69, 4, 'lava')"));
    EXPECT_EQ(16, count_cells(DNGN_FLOOR));
    EXPECT_EQ(DNGN_LAVA, grd[79][69]);
    EXPECT_EQ("", run("dgn.make_square(500, -500, 3, 'floor')"));
    EXPECT_EQ(16, count_cells(DNGN_FLOOR));
}

TEST_F(DungeonEditLua, PillarsCallTheFillFunctionRoundTheRing)
{
    const std::string fill = "t_calls = {} local function fill(x, y, r, f) "
                             "t_calls[#t_calls + 1] = x .. ',' .. y .. ',' .. r .. ',' .. f end ";
    EXPECT_EQ("4 50,30,1,21 40,35,1,21 30,30,1,21 40,25,1,21",
              run(fill
                  + "dgn.make_pillars(40, 30, 4, 2, 5, 1, fill, 'granite_statue') "
                    "return #t_calls, unpack(t_calls)"));
    EXPECT_EQ("0", run(fill
                       + "dgn.make_pillars(40, 30, 0, 1, 5, 1, nil, 'floor') "
                         "return #t_calls"));
    // The feature is checked before any pillar is drawn.
    EXPECT_EQ("error: bad argument #8 to 'make_pillars' (Invalid dungeon feature) 0",
              run(fill
                  + "local ok, e = pcall(function () "
                    "dgn.make_pillars(40, 30, 4, 1, 5, 1, fill, 'x') end) "
                    "return 'error: ' .. e:gsub('^.-:1: ', ''), #t_calls"));
    // An error in the fill function ends the ring; pillars drawn stay.
    EXPECT_EQ("false 2 boom",
              run("local n = 0 local ok, e = pcall(dgn.make_pillars, 40, 30, 6, 1, 8, 1, "
                  "function (x, y, r, f) n = n + 1 dgn.fill_area(x, y, x, y, f) "
                  "if n == 2 then error('boom', 0) end end, 'floor') return ok, n, e"));
    EXPECT_EQ(2, count_cells(DNGN_FLOOR));
}

TEST_F(DungeonEditLua, BuilderRoutinesThroughTheirWrappers)
{
    EXPECT_EQ("", run("dgn.octa_room(10, 10, 30, 25, 3, 'floor')"));
    EXPECT_GT(count_cells(DNGN_FLOOR), 200);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[10][10]); // the cut corner
    EXPECT_EQ(DNGN_FLOOR, grd[20][17]);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[30][17]); // the right column is outside

    // Counts: half-open boxes and the 3 x 3 block.
    static const code_case counts[] = {
        {"return dgn.count_feature_in_box(10, 10, 31, 26, 'floor')", nullptr},
        {"return dgn.count_feature_in_box(19, 16, 22, 19, 'floor')", "9"},
        {"return dgn.count_antifeature_in_box(19, 16, 22, 19, 'floor')", "0"},
        {"return dgn.count_antifeature_in_box(0, 0, 4, 5, 'floor')", "20"},
        {"return dgn.count_neighbours(20, 17, 'floor')", "9"},
        {"return dgn.count_neighbours(1, 1, 'rock_wall')", "9"},
        {"return dgn.count_feature_in_box(5, 5, 5, 9, 'floor')", "0"},
        {"return dgn.count_feature_in_box(70, 60, 81, 70, 'floor')",
         "error: Point (80,69) is out of bounds"},
        {"return dgn.count_neighbours(0, 5, 'floor')", "error: Point (0,5) is out of bounds"},
        {"dgn.octa_room(70, 60, 85, 69, 2, 'floor')", "error: Point (84,68) is out of bounds"},
        {"dgn.octa_room(10, 1, 20, 10, -3, 'floor')", "error: Point (10,-2) is out of bounds"},
        {"return dgn.join_the_dots(5, 5, 90, 5)", "error: Point (90,5) is out of bounds"},
    };
    const std::string all = std::to_string(count_cells(DNGN_FLOOR));
    for (const code_case& c : counts)
        EXPECT_EQ(c.result ? c.result : all.c_str(), run(c.code)) << c.code;

    // A corridor joins the room to a cell outside.
    EXPECT_EQ("true", run("return dgn.join_the_dots(20, 17, 50, 40)"));
    EXPECT_EQ(DNGN_FLOOR, grd[50][40]);
    EXPECT_EQ(DNGN_FLOOR, grd[40][17]);
}

TEST_F(DungeonEditLua, DisconnectedZonesWithoutStairsAreFilled)
{
    floor_box(5, 5, 10, 10);
    floor_box(20, 5, 25, 10);
    grd[22][7] = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ("", run("dgn.fill_disconnected_zones(1, 1, 78, 68, 'deep_water')"));
    EXPECT_EQ(36, count_cells(DNGN_DEEP_WATER));
    EXPECT_EQ(DNGN_DEEP_WATER, grd[5][5]);
    EXPECT_EQ(DNGN_FLOOR, grd[20][5]);
}

TEST_F(DungeonEditLua, CavesAndSmearsChangeTheLevel)
{
    floor_box(30, 30, 32, 32);
    const int before = count_cells(DNGN_FLOOR);
    EXPECT_EQ("", run("dgn.spotty_level(true, 200, false)"));
    EXPECT_GT(count_cells(DNGN_FLOOR), before);

    solid_rock();
    floor_box(10, 10, 20, 20);
    // Corners beyond the map are clamped to it.
    EXPECT_EQ("", run("dgn.smear_feature(30, false, 'floor', -20, -20, 200, 200)"));
    EXPECT_GT(count_cells(DNGN_FLOOR), 121);
}

TEST_F(DungeonEditLua, RandomWalkStepsAndThresholds)
{
    // Walled in: the walk stays where it starts.
    EXPECT_EQ("40 30", run("return dgn.random_walk(40, 30, 5)"));

    // A distance of 1 can end on a diagonal neighbour; never farther.
    floor_box(39, 29, 41, 31);
    bool diagonal = false;
    for (int i = 0; i < 60; ++i)
    {
        const std::string at = run("return dgn.random_walk(40, 30, 1)");
        const int x = std::stoi(at.substr(0, at.find(' ')));
        const int y = std::stoi(at.substr(at.find(' ') + 1));
        EXPECT_LE(std::abs(x - 40), 1);
        EXPECT_LE(std::abs(y - 30), 1);
        diagonal |= x != 40 && y != 30;
    }
    EXPECT_TRUE(diagonal);

    // Statues count as enterable unless the fourth argument is an explicit
    // nil.
    solid_rock();
    grd[41][30] = DNGN_GRANITE_STATUE;
    bool moved = false;
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ("40 30", run("return dgn.random_walk(40, 30, 1, nil)"));
        moved |= run("return dgn.random_walk(40, 30, 1)") == "41 30";
        moved |= run("return dgn.random_walk(40, 30, 1, true)") == "41 30";
    }
    EXPECT_TRUE(moved);

    static const code_case errors[] = {
        {"return dgn.random_walk(0, 30, 5)",
         "error: bad argument #1 to 'random_walk' (Point (0,30) isn't in bounds.)"},
        {"return dgn.random_walk(40, 30, 0)",
         "error: bad argument #3 to 'random_walk' (Distance must be positive.)"},
    };
    for (const code_case& c : errors)
        EXPECT_EQ(c.result, run(c.code)) << c.code;
}

TEST_F(DungeonEditLua, AreaCloudsCheckEverythingBeforeTheFirstCloud)
{
    floor_box(30, 20, 50, 40);
    static const code_case errors[] = {
        {"dgn.apply_area_cloud(0, 30, 1, 5, 1, 3, 'steam')",
         "error: bad argument #1 to 'apply_area_cloud' (Point (0,30) isn't in bounds.)"},
        {"dgn.apply_area_cloud(40, 30, -1, 5, 1, 3, 'steam')",
         "error: bad argument #3 to 'apply_area_cloud' (pow_min must be non-negative)"},
        {"dgn.apply_area_cloud(40, 30, 6, 5, 1, 3, 'steam')",
         "error: bad argument #4 to 'apply_area_cloud' (pow_max must not be less than pow_min)"},
        {"dgn.apply_area_cloud(40, 30, 0, 0, 1, 3, 'steam')",
         "error: bad argument #4 to 'apply_area_cloud' (pow_max must be positive)"},
        {"dgn.apply_area_cloud(40, 30, 1, 5, 0, 3, 'steam')",
         "error: bad argument #5 to 'apply_area_cloud' (pow_rolls must be positive)"},
        {"dgn.apply_area_cloud(40, 30, 1, 5, 1, 0, 'steam')",
         "error: bad argument #6 to 'apply_area_cloud' (size must be positive.)"},
        {"dgn.apply_area_cloud(40, 30, 1, 5, 1, 3, 'Fog of %s')",
         "error: bad argument #7 to 'apply_area_cloud' (Invalid cloud type 'Fog of %s')"},
        {"dgn.apply_area_cloud(40, 30, 1, 5, 1, 3, 'buggy goodness')",
         "error: bad argument #7 to 'apply_area_cloud' (Invalid cloud type 'buggy goodness')"},
        {"dgn.apply_area_cloud(40, 30, 1, 5, 1, 3, 'steam', 'Enemy')",
         "error: bad argument #8 to 'apply_area_cloud' (Invalid kill category 'Enemy')"},
        {"dgn.apply_area_cloud(40, 30, 1, 5, 1, 3, 'steam', 7)",
         "error: bad argument #8 to 'apply_area_cloud' (Invalid kill category '7')"},
        {"dgn.apply_area_cloud(40, 30, 1, 5, 1, 3, 'steam', 'you', 101)",
         "error: bad argument #9 to 'apply_area_cloud' (spread_rate must be between -1 and "
         "100,inclusive)"},
        {"dgn.apply_area_cloud(40, 30, 1, 5, 1, 3, 'steam', nil, -2)",
         "error: bad argument #9 to 'apply_area_cloud' (spread_rate must be between -1 and "
         "100,inclusive)"},
    };
    for (const code_case& c : errors)
    {
        EXPECT_EQ(c.result, run(c.code)) << c.code;
        EXPECT_EQ(0, env.cloud_no) << c.code;
    }

    // Five clouds from a free centre in open floor: the centre and its four
    // straight neighbours, credited to the player, strengths in range.
    EXPECT_EQ("", run("dgn.apply_area_cloud(40, 30, 2, 4, 1, 5, 'STEAM', 'You', -1)"));
    EXPECT_EQ(5, env.cloud_no);
    for (const coord_def c : {coord_def(40, 30), coord_def(41, 30), coord_def(39, 30),
                              coord_def(40, 29), coord_def(40, 31)})
    {
        ASSERT_NE(NO_CLOUD, cgrid(c)) << c.x << "," << c.y;
        const cloud_record& cloud = env.cloud[cgrid(c)];
        EXPECT_EQ(CLOUD_STEAM, cloud.type);
        EXPECT_EQ(KC_YOU, cloud.whose);
        EXPECT_GE(cloud.decay, 20);
        EXPECT_LE(cloud.decay, 40);
    }
    EXPECT_EQ("", run("dgn.apply_area_cloud(45, 35, 1, 1, 1, 1, 'flame', 'friendly', 0)"));
    EXPECT_EQ(KC_FRIENDLY, env.cloud[cgrid(coord_def(45, 35))].whose);
    EXPECT_EQ(0, env.cloud[cgrid(coord_def(45, 35))].spread_rate);
}

TEST_F(DungeonEditLua, FixupStairsTurnsStairsIntoFeaturesWithMarkers)
{
    floor_box(10, 10, 20, 20);
    grd[11][11] = DNGN_STONE_STAIRS_DOWN_II;
    grd[12][11] = DNGN_ESCAPE_HATCH_DOWN;
    grd[13][11] = DNGN_STONE_STAIRS_UP_I;
    grd[14][11] = DNGN_ESCAPE_HATCH_UP;
    grd[15][11] = DNGN_ENTER_LAIR;

    EXPECT_EQ("", run("dgn.fixup_stairs('no_such', 'nor_this')"));
    EXPECT_EQ(0u, env.markers.size());
    EXPECT_EQ(DNGN_STONE_STAIRS_DOWN_II, grd[11][11]);

    // Only a down feature: the up staircases stay.
    EXPECT_EQ("", run("dgn.fixup_stairs('', 'stone_arch')"));
    EXPECT_EQ(DNGN_STONE_ARCH, grd[11][11]);
    EXPECT_EQ(DNGN_STONE_ARCH, grd[12][11]);
    EXPECT_EQ(DNGN_STONE_STAIRS_UP_I, grd[13][11]);
    EXPECT_EQ(DNGN_ENTER_LAIR, grd[15][11]);
    ASSERT_EQ(2u, env.markers.size());
    for (const map_marker* marker : env.markers.get_all_markers())
    {
        ASSERT_EQ(MARKER_FEATURE, marker->type);
        EXPECT_TRUE(marker->pos == coord_def(11, 11) || marker->pos == coord_def(12, 11));
        EXPECT_EQ(DNGN_STONE_ARCH, static_cast<const map_feature_marker*>(marker)->feat);
    }

    EXPECT_EQ("", run("dgn.fixup_stairs('fountain_blue', 'floor')"));
    EXPECT_EQ(DNGN_FOUNTAIN_BLUE, grd[13][11]);
    EXPECT_EQ(DNGN_FOUNTAIN_BLUE, grd[14][11]);
    EXPECT_EQ(4u, env.markers.size());
}

TEST_F(DungeonEditLua, FloorHaloColoursThenTiles)
{
    floor_box(10, 10, 20, 20);
    grd[15][15] = DNGN_FOUNTAIN_BLUE;
    grd[16][16] = DNGN_UNDISCOVERED_TRAP;
    grd[14][14] = DNGN_SHALLOW_WATER;
    grd[0][0] = DNGN_FOUNTAIN_BLUE; // the border corner: its block reaches off the map

    static const code_case errors[] = {
        {"dgn.floor_halo('no_fountain', 'mauve', 'halo_grass')",
         "error: bad argument #2 to 'floor_halo' (No such dungeon feature as 'no_fountain'.  No "
         "such colour as 'mauve'.)"},
        {"dgn.floor_halo('fountain_blue', 'black', 'halo_grass')",
         "error: bad argument #2 to 'floor_halo' (Can't set floor colour to black.)"},
        {"dgn.floor_halo('%d', 'green', 'halo_grass')",
         "error: bad argument #2 to 'floor_halo' (No such dungeon feature as '%d'.  )"},
    };
    for (const code_case& c : errors)
        EXPECT_EQ(c.result, run(c.code)) << c.code;
    EXPECT_EQ(0, env.grid_colours[15][14]);

    // A tile with the wrong number of variants fails after the colours.
    EXPECT_EQ("error: bad argument #3 to 'floor_halo' ('floor_grass' is not a valid halo tile. "
              "It has "
                  + std::to_string(dngn_tile_variant_count(TILE_FLOOR_GRASS))
                  + " variations, but needs exactly 9.)",
              run("dgn.floor_halo('fountain_blue', 'green', 'floor_grass')"));
    EXPECT_EQ(GREEN, env.grid_colours[15][14]);
    EXPECT_EQ(GREEN, env.grid_colours[16][16]); // an undiscovered trap
    EXPECT_EQ(0, env.grid_colours[14][14]);     // water keeps its colour
    EXPECT_EQ(0, env.grid_colours[15][15]);     // the fountain itself
    EXPECT_EQ(0, env.grid_colours[17][15]);
    EXPECT_EQ("error: bad argument #3 to 'floor_halo' (Couldn't find tile 'no_tile')",
              run("dgn.floor_halo('fountain_blue', 'red', 'no_tile')"));
    EXPECT_EQ(RED, env.grid_colours[15][14]);

    // Tile 0 only colours; a nine-variant set tiles the floor round it.
    env.tile_flavours[15][14].floor = 1;
    EXPECT_EQ("", run("dgn.floor_halo('fountain_blue', 'blue', 'dngn_unseen')"));
    EXPECT_EQ(1, env.tile_flavours[15][14].floor);
    EXPECT_EQ("", run("dgn.floor_halo('fountain_blue', 'blue', 'halo_grass')"));
    const unsigned k = env.tile_flavours[15][14].floor - TILE_HALO_GRASS;
    EXPECT_LE(k, 8u);
}

// A shape's radius may be any int: only the offsets that land on the map are
// visited, so a radius far past the map draws what one that covers it does,
// at once. Each case is asserted in turn: a radius of -2^31 has no int
// magnitude and once drew nothing.
TEST_F(DungeonEditLua, ShapesFarPastTheMapVisitOnlyTheMap)
{
    static const code_case cases[] = {
        {"make_square(40, 35, -2^31", nullptr},
        {"make_circle(40, 35, -2^31", nullptr},
        {"make_rounded_square(40, 35, -2^31", nullptr},
        {"make_square(40, 35, 2^31 - 1", nullptr},
        {"make_circle(40, 35, 2^31 - 1", nullptr},
        {"make_rounded_square(40, 35, 2^31 - 1", nullptr},
        {"make_circle(40, 35, 1e9", nullptr},
        // From a centre far to the west, the columns the shape reaches: the
        // circle's edge stops one column short of the square's.
        {"make_square(-1000000, 35, 1000010", "770"},
        {"make_rounded_square(-1000000, 35, 1000010", "770"},
        {"make_circle(-1000000, 35, 1000010", "700"},
        {"make_circle(40, -2147483648, 2^31 - 1", "0"},
    };
    const std::string whole_map = std::to_string(GXM * GYM);
    for (const code_case& c : cases)
    {
        solid_rock();
        ASSERT_EQ("", run("dgn." + std::string(c.code) + ", 'floor')")) << c.code;
        ASSERT_EQ(c.result ? c.result : whole_map, std::to_string(count_cells(DNGN_FLOOR)))
            << c.code;
    }
}

// Each cloud's rolls are charged to the watchdog before they are drawn.
TEST_F(DungeonEditLua, AreaCloudRollsAreChargedAsEachCloudIsPlaced)
{
    floor_box(30, 20, 50, 40);
    const short_instruction_limit limit(100000);
    EXPECT_EQ("", run("dgn.apply_area_cloud(40, 30, 1, 5, 1000, 5, 'steam')"));
    EXPECT_EQ(5, env.cloud_no);
    const std::string outcome = run("dgn.apply_area_cloud(45, 35, 1, 5, 1000000, 1, 'steam')");
    EXPECT_TRUE(killed(outcome)) << outcome;
    EXPECT_EQ(5, env.cloud_no);
}

// A spread places at most as many clouds as the level holds: past that each
// cloud would take the place of one placed before it, on and on. From the
// same start, any larger size leaves the clouds, and the random numbers
// after them, that the level's size leaves.
TEST_F(DungeonEditLua, AnAreaCloudPlacesNoMoreCloudsThanTheLevelHolds)
{
    floor_box(1, 1, 78, 68);
    auto spread = [&](const std::string& size)
    {
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            delete_cloud(i);
        // A full table of clouds along the top rows.
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            place_cloud_by_whose(CLOUD_STEAM, coord_def(1 + i % 78, 1 + i / 78), 5, KC_OTHER, -1);
        seed_random(7);
        seed_runtime_rand(7);
        const std::string outcome =
            run("dgn.apply_area_cloud(40, 40, 1, 5, 1, " + size + ", 'flame')");
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            if (env.cloud[i].type != CLOUD_NONE)
                cells.emplace_back(env.cloud[i].pos.x * 100 + env.cloud[i].pos.y,
                                   env.cloud[i].type);
        return std::make_pair(outcome + " " + std::to_string(random_u32()), cells);
    };
    const auto held = spread(std::to_string(MAX_LEVEL_CLOUDS));
    EXPECT_EQ(MAX_LEVEL_CLOUDS, env.cloud_no);
    ASSERT_EQ(held, spread("20000"));
    ASSERT_EQ(held, spread("2^31 - 1"));
}

// The octagon's builder walks every column of its box, whether or not the
// rows hold a cell: the columns must lie on the map. A cut larger than the
// map leaves no cell.
TEST_F(DungeonEditLua, AnOctagonWhoseColumnsLeaveTheMapIsRefused)
{
    static const code_case cases[] = {
        {"dgn.octa_room(-2^31, 5, 2^31 - 1, 5, 0, 'floor')",
         "error: Point (-2147483648,5) is out of bounds"},
        {"dgn.octa_room(10, 5, 200, 5, 3, 'floor')", "error: Point (199,5) is out of bounds"},
        {"dgn.octa_room(10, 10, 30, 25, 2^31 - 1, 'floor')", ""},
        {"dgn.octa_room(10, 10, 30, 10, 2^31 - 1, 'floor')", ""},
        {"dgn.octa_room(10, 10, 30, 25, -2^31, 'floor')",
         "error: Point (10,-2147483638) is out of bounds"},
    };
    for (const code_case& c : cases)
    {
        EXPECT_EQ(c.result, run(c.code)) << c.code;
        EXPECT_EQ(0, count_cells(DNGN_FLOOR)) << c.code;
    }
}

// The zones of a box that reaches past the map are those of the map: the
// cells off it are never visited.
TEST_F(DungeonEditLua, DisconnectedZonesOfABoxPastTheMapAreTheMapsOwn)
{
    floor_box(5, 5, 10, 10);
    floor_box(20, 5, 25, 10);
    grd[22][7] = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ("", run("dgn.fill_disconnected_zones(-2^31, -2^31, 2^31 - 1, 2^31 - 1, 'lava')"));
    EXPECT_EQ(36, count_cells(DNGN_LAVA));
    EXPECT_EQ(DNGN_FLOOR, grd[20][5]);
}

// A random replacement draws up to 100,000 cells; its draws are charged.
TEST_F(DungeonEditLua, RandomReplacementsAreChargedTheirDraws)
{
    const short_instruction_limit limit(100000);
    const std::string outcome = run("for i = 1, 100 do\n"
                                    "  dgn.grid(44, 33, 'granite_statue')\n"
                                    "  dgn.replace_random('granite_statue', 'floor')\n"
                                    "end");
    EXPECT_TRUE(killed(outcome)) << outcome;
}
