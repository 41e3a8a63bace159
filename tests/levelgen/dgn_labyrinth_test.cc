// The Labyrinth: the maze carver, the banded and translucent walls, the
// thick-wall test, and whole Labyrinth levels with and without a lair map.
#include "levelgen/dgn_labyrinth.h"

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_special.h"
#include "monsters/monster_type.h"
#include "special_level_fixture.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"

namespace
{
class LabyrinthTest : public SpecialLevelTest
{
protected:
    void SetUp() override
    {
        SpecialLevelTest::SetUp();
        grd.init(DNGN_ROCK_WALL);
        you.level_type = LEVEL_LABYRINTH;
    }

    static int floor_in(const grid_region& r)
    {
        return count_feature_in_box(r.x, r.y, r.x + r.width, r.y + r.height, DNGN_FLOOR);
    }

    static const monsters* find_monster(int type)
    {
        for (const monsters& mon : menv)
            if (mon.type == type)
                return &mon;
        return nullptr;
    }

    // The loot pile is an item on the cell.
    static bool has_treasure(const coord_def& c) { return igrd(c) != NON_ITEM; }

    static coord_def labyrinth_marker()
    {
        for (map_marker* m : env.markers.get_all_markers(MARKER_FEATURE))
            if (static_cast<map_feature_marker*>(m)->feat == DNGN_ENTER_LABYRINTH)
                return m->pos;
        return coord_def(-1, -1);
    }
};
} // namespace

TEST_F(LabyrinthTest, MazeOnSolidRockIsATreeOverTheStartParity)
{
    const grid_region region(10, 10, 21, 15);
    for (const coord_def start : {coord_def(10, 10), coord_def(19, 17), coord_def(30, 24)})
    {
        // The carver leaves its start alone; opened beforehand, as the
        // first cell of the tree, nothing joins it twice.
        grd.init(DNGN_ROCK_WALL);
        grd(start) = DNGN_FLOOR;
        carve_labyrinth_maze(start, region);
        int nodes = 0;
        for (int x = region.x; x < region.x + region.width; ++x)
            for (int y = region.y; y < region.y + region.height; ++y)
                if ((x - start.x) % 2 == 0 && (y - start.y) % 2 == 0)
                {
                    ++nodes;
                    ASSERT_EQ(DNGN_FLOOR, grd[x][y]) << x << "," << y;
                }
        // A tree of n cells has n - 1 joining cells and nothing else opens.
        EXPECT_EQ(2 * nodes - 1, floor_in(region));
        EXPECT_EQ(2 * nodes - 1, count_all(DNGN_FLOOR));
    }
}

TEST_F(LabyrinthTest, MazeSkipsCandidatesThatAreAlreadyFloor)
{
    const grid_region region(10, 10, 5, 5);
    const coord_def start(12, 12);
    for (const coord_def c :
         {coord_def(12, 10), coord_def(10, 12), coord_def(14, 12), coord_def(12, 14)})
        grd(c) = DNGN_FLOOR;
    carve_labyrinth_maze(start, region);
    // Nothing between them opened, and nothing beyond.
    EXPECT_EQ(4, count_all(DNGN_FLOOR));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[12][11]);
}

TEST_F(LabyrinthTest, DistanceBandsPickTheFirstBandThatReaches)
{
    const grid_region region(0, 0, GXM, GYM);
    const coord_def centre(30, 30);
    struct
    {
        coord_def cell;
        bool square;
        int expect;
    } cases[] = {
        {{45, 30}, false, DNGN_METAL_WALL}, // squared 225: the first band
        {{45, 31}, false, DNGN_STONE_WALL}, // 226
        {{60, 35}, false, DNGN_STONE_WALL}, // 925
        {{64, 31}, false, DNGN_ROCK_WALL},  // 1157: beyond every band
        {{45, 45}, true, DNGN_METAL_WALL},  // square distance 15
        {{64, 30}, true, DNGN_STONE_WALL},  // square distance 34
        {{66, 30}, true, DNGN_ROCK_WALL},   // square distance 36
    };
    for (const auto& c : cases)
    {
        grd.init(DNGN_FLOOR);
        grd(c.cell) = DNGN_ROCK_WALL;
        const int first = c.square ? 15 : 225, second = c.square ? 34 : 1156;
        replace_by_distance_bands(region, centre, c.square, DNGN_ROCK_WALL,
                                  {{first, DNGN_METAL_WALL}, {second, DNGN_STONE_WALL}, {0, 0}});
        EXPECT_EQ(c.expect, grd(c.cell)) << c.cell.x << "," << c.cell.y << " " << c.square;
    }

    // Walls of placed maps, other features and an empty band list stay.
    grd.init(DNGN_ROCK_WALL);
    map_mask[31][30] = MMT_VAULT;
    grd[32][30] = DNGN_STONE_WALL;
    replace_by_distance_bands(region, centre, false, DNGN_ROCK_WALL, {{0, DNGN_METAL_WALL}});
    EXPECT_EQ(DNGN_ROCK_WALL, grd[30][30]);
    replace_by_distance_bands(region, centre, false, DNGN_ROCK_WALL, {{4, DNGN_METAL_WALL}});
    EXPECT_EQ(DNGN_METAL_WALL, grd[30][30]);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[31][30]);
    EXPECT_EQ(DNGN_STONE_WALL, grd[32][30]);
}

TEST_F(LabyrinthTest, ThickWallsLieAtTheEdgeOrBesideFloorlessCells)
{
    grd.init(DNGN_FLOOR);
    for (int x = 20; x <= 30; ++x)
        for (int y = 20; y <= 30; ++y)
            grd[x][y] = DNGN_ROCK_WALL;
    for (int x = 40; x <= 50; ++x)
        grd[x][50] = DNGN_ROCK_WALL;
    struct
    {
        coord_def cell;
        bool thick;
    } cases[] = {
        {{1, 30}, true},                                        // next to the map border
        {{40, 1}, true},   {{78, 68}, true}, {{40, 40}, false}, // open floor all round
        {{45, 50}, false}, // a thin wall: every neighbour sees floor
        {{20, 25}, true},  // the block's edge: a neighbour inside has no floor near
        {{25, 25}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.thick, is_thick_wall(c.cell)) << c.cell.x << "," << c.cell.y;
}

TEST_F(LabyrinthTest, ClearWallsSpreadOverRockAndStoneButNotPlacedMaps)
{
    const grid_region region(10, 10, 20, 20);
    // No rock or stone anywhere: the draws run out and nothing changes.
    grd.init(DNGN_FLOOR);
    for (int seed = 0; seed < 20; ++seed)
    {
        seed_random(seed);
        scatter_clear_walls(region);
    }
    EXPECT_EQ(GXM * GYM, count_all(DNGN_FLOOR));

    // A solid stone block: a spread from one cell turns stone translucent
    // and marks it, but passes over cells of placed maps.
    grd.init(DNGN_FLOOR);
    for (int x = 10; x < 20; ++x)
        for (int y = 10; y < 20; ++y)
            grd[x][y] = DNGN_STONE_WALL;
    env.remembered_map[15][14].flags |= MAP_VAULT_FLAG;
    spread_clear_walls(15, 15);
    EXPECT_EQ(DNGN_STONE_WALL, grd[15][14]);
    EXPECT_EQ(0u, env.remembered_map[15][14].flags & MAP_WIZARD_MARK);
    EXPECT_EQ(DNGN_CLEAR_STONE_WALL, grd[16][15]);
    EXPECT_NE(0u, env.remembered_map[16][15].flags & MAP_WIZARD_MARK);
    // The spread stays on the block and leaves the floor alone.
    EXPECT_GE(count_all(DNGN_CLEAR_STONE_WALL), 2);
    EXPECT_EQ(GXM * GYM - 100, count_all(DNGN_FLOOR));

    // Scattered patches keep away from placed maps.
    grd.init(DNGN_ROCK_WALL);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            map_mask[x][y] = MMT_VAULT;
    for (int seed = 0; seed < 20; ++seed)
    {
        seed_random(seed);
        scatter_clear_walls(region);
    }
    EXPECT_EQ(0, count_all(DNGN_CLEAR_ROCK_WALL));
}

TEST_F(LabyrinthTest, DefaultLairHasMinotaurLootAndHatchOnOneCell)
{
    for (int seed = 0; seed < 4; ++seed)
    {
        SCOPED_TRACE(seed);
        seed_random(seed);
        grd.init(DNGN_ROCK_WALL);
        reset_level_monsters();
        env.markers.clear();
        forget_used_maps();
        reset_level_state();

        ASSERT_EQ(-1, build_special_level_type(12, LEVEL_LABYRINTH));
        EXPECT_EQ(" labyrinth [12]", dgn_Build_Method);
        EXPECT_EQ("labyrinth", dgn_Layout_Type);

        const monsters* minotaur = find_monster(MONS_MINOTAUR);
        ASSERT_NE(nullptr, minotaur);
        const coord_def lair = minotaur->pos();
        EXPECT_EQ(DNGN_ESCAPE_HATCH_UP, grd(lair));
        EXPECT_EQ(1, count_all(DNGN_ESCAPE_HATCH_UP));
        EXPECT_TRUE(has_treasure(lair));

        // Metal near the lair and along the outer walls; the arrival marker
        // far off on floor.
        EXPECT_EQ(DNGN_METAL_WALL, grd[3][3]);
        EXPECT_EQ(DNGN_ROCK_WALL, grd[0][0]);
        const coord_def arrival = labyrinth_marker();
        ASSERT_TRUE(in_bounds(arrival));
        EXPECT_EQ(DNGN_FLOOR, grd(arrival));
        EXPECT_GT(distance_squared(arrival, lair), 783);
        // The maze stays inside its region.
        EXPECT_EQ(0, count_feature_in_box(0, 0, GXM, 4, DNGN_FLOOR));
        EXPECT_EQ(0, count_feature_in_box(76, 0, GXM, GYM, DNGN_FLOOR));
    }
}

TEST_F(LabyrinthTest, BloodTrailsOnMostLevels)
{
    int trailed = 0;
    const int levels = 30;
    for (int seed = 0; seed < levels; ++seed)
    {
        seed_random(100 + seed);
        grd.init(DNGN_ROCK_WALL);
        reset_level_monsters();
        env.markers.clear();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.remembered_map[x][y].flags = 0;
        forget_used_maps();
        reset_level_state();
        labyrinth_level(12);
        int bloody = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                const uint32_t trail = MAP_BLOODY_FLAG | MAP_WIZARD_MARK;
                bloody += (env.remembered_map[x][y].flags & trail) == trail;
            }
        // A trail marks its dead end and its next two cells bloody.
        if (bloody)
        {
            EXPECT_GE(bloody, 3);
            ++trailed;
        }
    }
    // Four levels in five are given a trail, and a trail nearly always fits.
    EXPECT_GE(trailed, levels / 2);
    EXPECT_LT(trailed, levels);
}

TEST_F(LabyrinthTest, LairMapGetsLootOnlyWhenTagged)
{
    const std::vector<std::string> lair = {"xxxxxxx", "x.....x", "x.<.<.x",
                                           "x..<..x", "x.....x", "xxx@xxx"};
    for (const bool loot : {false, true})
    {
        SCOPED_TRACE(loot);
        map_list_scope::clear();
        clear_placed_maps();
        add_map("fixture_lair", lair, loot ? "minotaur generate_loot" : "minotaur");
        grd.init(DNGN_ROCK_WALL);
        reset_level_monsters();
        forget_used_maps();
        reset_level_state();
        seed_random(5);

        labyrinth_level(12);
        ASSERT_TRUE(map_was_placed("fixture_lair"));
        EXPECT_EQ(nullptr, find_monster(MONS_MINOTAUR));
        // One pile on the first hatch of each of the two rows that hold one.
        const vault_placement& placed = placed_maps.front();
        const coord_def first_row = placed.pos + coord_def(2, 2);
        EXPECT_EQ(loot, has_treasure(first_row));
        EXPECT_FALSE(has_treasure(placed.pos + coord_def(4, 2)));
        EXPECT_EQ(loot, has_treasure(placed.pos + coord_def(3, 3)));
    }
}

TEST_F(LabyrinthTest, WholeLabyrinthLevelKeepsItsLayoutWithoutStairs)
{
    for (int seed = 0; seed < 3; ++seed)
    {
        SCOPED_TRACE(seed);
        seed_random(seed);
        reset_level_monsters();
        env.markers.clear();
        forget_used_maps();
        ASSERT_TRUE(generate_level(12, LEVEL_LABYRINTH));
        EXPECT_EQ("labyrinth", env.properties["layout_type_key"].get_string());
        EXPECT_EQ("labyrinth [12]", env.properties["build_method_key"].get_string());
        for (int f = DNGN_STONE_STAIRS_DOWN_I; f <= DNGN_STONE_STAIRS_UP_III; ++f)
            if (f != DNGN_ESCAPE_HATCH_UP)
            {
                EXPECT_EQ(0, count_all(f)) << f;
            }
        EXPECT_NE(nullptr, find_monster(MONS_MINOTAUR));
    }
}
