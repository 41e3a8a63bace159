/*
 * Checks helpers that edit and query the level grid: carving corridors, drawing boxes, swapping
 * features, testing masks and regions, and growing pools. They work on shared globals such as grd,
 * map_mask and env, so many tests lay solid rock, place a few cells, call a helper and then read
 * the same grids back. Where a test lays the rock again part-way, it is because a helper's changes
 * stay in place. Box limits differ from helper to helper, some including the far corner and some
 * stopping short of it.
 */
#include "levelgen/dgn_grid.h"

#include <gtest/gtest.h>

#include "levelgen/mapdef.h"
#include "levelgen_fixture.h"
#include "view/view.h"
#include "world/env.h"
#include "world/mapmark.h"

using GridToolkitTest = LevelgenTest;

TEST_F(GridToolkitTest, JoinTheDotsToItselfChangesNothing)
{
    solid_rock();
    // Equal ends count as joined without any carving, so the cell stays rock; a longer path does
    // floor its end cell.
    EXPECT_TRUE(join_the_dots(coord_def(10, 10), coord_def(10, 10), 0));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[10][10]);
}

TEST_F(GridToolkitTest, JoinTheDotsCarvesAcrossThenUp)
{
    solid_rock();
    EXPECT_TRUE(join_the_dots(coord_def(10, 10), coord_def(20, 5), 0));
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            // An L of 16 cells: 11 along row 10, then 6 up column 20, sharing the corner at (20,
            // 10). Everything else has to stay rock.
            const bool path = (y == 10 && x >= 10 && x <= 20) || (x == 20 && y >= 5 && y <= 10);
            EXPECT_EQ(path ? DNGN_FLOOR : DNGN_ROCK_WALL, grd[x][y]) << x << "," << y;
        }
}

TEST_F(GridToolkitTest, JoinTheDotsNeverCarvesPlacedMaps)
{
    // Without bit 1 in the call the walker crosses the map's cell uncarved.
    solid_rock();
    map_mask[15][10] = MMT_VAULT;
    EXPECT_TRUE(join_the_dots(coord_def(10, 10), coord_def(20, 10), 0));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[15][10]);
    EXPECT_EQ(DNGN_FLOOR, grd[16][10]);

    // With it the walker turns vertically before the cell; a wall of map
    // cells across every way leaves it stuck.
    solid_rock();
    map_mask.init(0);
    map_mask[15][10] = MMT_VAULT;
    EXPECT_TRUE(join_the_dots(coord_def(10, 10), coord_def(20, 5), MMT_VAULT));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[15][10]);
    // The walker is blocked at x 14 and the goal lies higher up, at y 5, so it steps to row 9 and
    // goes on from there.
    EXPECT_EQ(DNGN_FLOOR, grd[14][9]);

    solid_rock();
    map_mask.init(0);
    for (int y = 0; y < GYM; ++y)
        map_mask[15][y] = MMT_VAULT;
    EXPECT_FALSE(join_the_dots(coord_def(10, 10), coord_def(20, 10), MMT_VAULT));
    // Failure does not undo the carving: the cells up to the barrier stay open, so a caller that
    // gets false has a changed grid.
    EXPECT_EQ(DNGN_FLOOR, grd[14][10]);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[16][10]);
}

TEST_F(GridToolkitTest, JoinTheDotsWithEarlyExitStopsAtTheFirstOpenCell)
{
    solid_rock();
    grd[14][10] = DNGN_SHALLOW_WATER;
    EXPECT_TRUE(join_the_dots(coord_def(10, 10), coord_def(20, 10), 0, true));
    EXPECT_EQ(DNGN_SHALLOW_WATER, grd[14][10]);
    // Cells 10 to 13 are carved and the water at 14 ends the walk, so true here does not mean that
    // the end cell was reached.
    EXPECT_EQ(DNGN_FLOOR, grd[13][10]);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[15][10]);
    // The end cell is always floored, a stair there included.
    solid_rock();
    grd[20][10] = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_TRUE(join_the_dots(coord_def(10, 10), coord_def(20, 10), 0));
    EXPECT_EQ(DNGN_FLOOR, grd[20][10]);
}

TEST_F(GridToolkitTest, CountsAndBoxTests)
{
    solid_rock();
    grd[5][5] = DNGN_FLOOR;
    // The cell itself is counted along with its eight neighbours, which is why the two results add
    // up to 9.
    EXPECT_EQ(1, count_neighbours(5, 5, DNGN_FLOOR));
    EXPECT_EQ(8, count_neighbours(5, 5, DNGN_ROCK_WALL));
    EXPECT_EQ(9, count_antifeature_in_box(0, 0, 3, 3, DNGN_FLOOR));
    // Half-open: the right column and bottom row are outside.
    EXPECT_EQ(0, count_feature_in_box(0, 0, 5, 5, DNGN_FLOOR));
    EXPECT_EQ(1, count_feature_in_box(5, 5, 6, 6, DNGN_FLOOR));
    // Inclusive.
    EXPECT_TRUE(feature_in_box(0, 0, 5, 5, DNGN_FLOOR));
    grd.init(DNGN_UNSEEN);
    // Asking for DNGN_UNSEEN gives false even on a grid full of it, so that value can serve as a
    // request for no feature.
    EXPECT_FALSE(feature_in_box(0, 0, 10, 10, DNGN_UNSEEN));
}

TEST_F(GridToolkitTest, MakeBoxDrawsWallsAndFloorUnlessAvoided)
{
    solid_rock();
    grd[12][12] = DNGN_LAVA;
    // The lava is looked for before anything is drawn, so a refusal leaves even the corner as it
    // was.
    EXPECT_FALSE(make_box(10, 10, 14, 14, DNGN_FLOOR, DNGN_STONE_WALL, DNGN_LAVA));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[10][10]);
    // DNGN_UNSEEN as the feature to avoid switches the check off, and the lava is overwritten with
    // floor.
    EXPECT_TRUE(make_box(10, 10, 14, 14, DNGN_FLOOR, DNGN_STONE_WALL, DNGN_UNSEEN));
    EXPECT_EQ(DNGN_STONE_WALL, grd[10][10]);
    EXPECT_EQ(DNGN_STONE_WALL, grd[14][12]);
    EXPECT_EQ(DNGN_FLOOR, grd[12][12]);
    EXPECT_EQ(DNGN_FLOOR, grd[13][13]);
    // No wall: the outline stays.
    EXPECT_TRUE(make_box(20, 20, 24, 24, DNGN_FLOOR, DNGN_UNSEEN));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[20][22]);
    EXPECT_EQ(DNGN_FLOOR, grd[21][22]);
}

TEST_F(GridToolkitTest, ReplaceAreaSparesMaskedCellsAndUpdatesTheMap)
{
    solid_rock();
    map_mask[6][6] = MMT_NO_POOL;
    set_map_cell_object(coord_def(7, 7), DNGN_ROCK_WALL);
    // The map update below goes by this flag. (7, 7) is marked seen and (5, 5) is not, so one call
    // covers both sides of the rule.
    env.remembered_map[7][7].knowledge |= MAP_SEEN_FLAG;
    replace_area(coord_def(5, 5), coord_def(7, 7), DNGN_ROCK_WALL, DNGN_FLOOR, MMT_NO_POOL, true);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[6][6]);
    EXPECT_EQ(DNGN_FLOOR, grd[5][5]);
    EXPECT_EQ(DNGN_FLOOR, grd[7][7]);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[8][8]);
    // The remembered cell follows; one never seen does not.
    ASSERT_TRUE(cell_seen(coord_def(7, 7)));
    EXPECT_EQ(static_cast<unsigned>(DNGN_FLOOR), env.remembered_map[7][7].object);
    EXPECT_EQ(DNGN_FLOOR, static_cast<int>(env.tile_bg_memory[7][7]));
    EXPECT_EQ(0u, env.remembered_map[5][5].object);

    // Unlike replace_area, this box stops short of its far corner: with limits 5 and 7 it changes
    // columns and rows 5 and 6, so (7, 7) keeps its floor.
    replace_in_box(5, 5, 7, 7, DNGN_FLOOR, DNGN_LAVA);
    EXPECT_EQ(DNGN_LAVA, grd[5][5]);
    EXPECT_EQ(DNGN_FLOOR, grd[7][7]);

    replace_feature_everywhere(DNGN_ROCK_WALL, DNGN_STONE_WALL);
    EXPECT_EQ(DNGN_STONE_WALL, grd[0][0]);
    EXPECT_EQ(DNGN_STONE_WALL, grd[79][69]);
}

TEST_F(GridToolkitTest, ReplacingAFeatureByItselfIsAnInternalError)
{
    // The threadsafe style runs the death test in a freshly started copy of the test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is matched against the assertion's text, so renaming those parameters in the
    // helper breaks this test.
    EXPECT_DEATH(replace_feature_everywhere(DNGN_FLOOR, DNGN_FLOOR), "old_feat != new_feat");
}

TEST_F(GridToolkitTest, MaskTests)
{
    map_mask[10][10] = MMT_VAULT | MMT_NO_ITEM;
    EXPECT_TRUE(map_mask_allows(coord_def(10, 10), 0));
    EXPECT_TRUE(map_mask_allows(coord_def(10, 10), MMT_NO_MONS));
    EXPECT_FALSE(map_mask_allows(coord_def(10, 10), MMT_NO_ITEM | MMT_NO_MONS));
    // Distance is the larger of the two axis gaps: (12, 12) is 2 away from (10, 10) on both, while
    // (13, 12) is 3 columns off.
    EXPECT_TRUE(masked_cell_within(coord_def(12, 12), 2, MMT_VAULT));
    EXPECT_FALSE(masked_cell_within(coord_def(13, 12), 2, MMT_VAULT));
    // Masked cells outside the playable area do not count.
    map_mask[0][0] = MMT_VAULT;
    EXPECT_FALSE(masked_cell_within(coord_def(1, 1), 1, MMT_NO_ITEM));
    EXPECT_FALSE(masked_cell_within(coord_def(1, 1), 1, MMT_NO_DOOR));
}

TEST_F(GridToolkitTest, MaskPlacedMapSkipsBlankGlyphs)
{
    vault_placement place;
    place.pos = coord_def(20, 30);
    place.size = coord_def(3, 2);
    place.map.map.add_line("x x");
    // Glyph (1, 1) of the map lands on (21, 31). This row has two glyphs in a map three wide, so
    // its third column has nothing to mask.
    place.map.map.add_line(" .");
    mask_placed_map(place, MMT_VAULT | MMT_NO_DOOR);
    EXPECT_EQ(MMT_VAULT | MMT_NO_DOOR, map_mask[20][30]);
    EXPECT_EQ(0, map_mask[21][30]);
    EXPECT_EQ(MMT_VAULT | MMT_NO_DOOR, map_mask[22][30]);
    EXPECT_EQ(0, map_mask[20][31]);
    EXPECT_EQ(MMT_VAULT | MMT_NO_DOOR, map_mask[21][31]);
    EXPECT_EQ(0, map_mask[22][31]); // beyond the shorter row
}

TEST_F(GridToolkitTest, CellColoursRememberTheirFeature)
{
    // Colour 0 on a level without colours does not create the colour grid; the first other colour
    // does.
    set_cell_colour(coord_def(3, 3), 0);
    EXPECT_FALSE(map_colour_grid);
    EXPECT_EQ(0, env.grid_colours[3][3]);

    // The feature has to be in place first, because the colour is stored together with what the
    // cell holds at that moment.
    grd[3][3] = DNGN_LAVA;
    set_cell_colour(coord_def(3, 3), 4);
    ASSERT_TRUE(map_colour_grid);
    EXPECT_EQ(4, env.grid_colours[3][3]);
    EXPECT_EQ(DNGN_LAVA, (*map_colour_grid)[3][3].feat);
    EXPECT_EQ(4, (*map_colour_grid)[3][3].colour);
    EXPECT_EQ(0, (*map_colour_grid)[4][4].colour);
}

TEST_F(GridToolkitTest, RegionOverlaps)
{
    struct
    {
        // The far edge is exclusive: a region at 10 with width 5 covers 10 to 14, so one starting
        // at 15 merely touches it.
        grid_region a, b;
        bool overlap;
    } const cases[] = {
        {{10, 10, 5, 5}, {12, 12, 5, 5}, true},
        {{10, 10, 5, 5}, {15, 10, 5, 5}, false}, // touching edges only
        {{10, 10, 5, 5}, {14, 14, 1, 1}, true},
        // A region spanning the other on an axis with neither edge inside
        // it fails that axis.
        {{10, 10, 10, 10}, {12, 12, 2, 2}, false},
        {{12, 12, 2, 2}, {10, 10, 10, 10}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.overlap, region_overlaps(c.a, c.b)) << c.a.x << " " << c.b.x;

    const std::vector<grid_region> list = {{0, 0, 2, 2}, {30, 30, 4, 4}};
    EXPECT_TRUE(overlaps_any_region(grid_region(31, 29, 2, 2), list));
    EXPECT_FALSE(overlaps_any_region(grid_region(5, 5, 2, 2), list));
    map_mask_grid marks(0);
    EXPECT_FALSE(overlaps_marked_region(grid_region(5, 5, 2, 2), list, marks));
    marks[6][6] = 1;
    EXPECT_TRUE(covers_marked_cell(grid_region(5, 5, 2, 2), marks));
    EXPECT_FALSE(covers_marked_cell(grid_region(5, 5, 1, 2), marks));
    EXPECT_TRUE(overlaps_marked_region(grid_region(5, 5, 2, 2), list, marks));
}

TEST_F(GridToolkitTest, FeatureMarkerLookup)
{
    // (0, 0) is the answer for no match, both before markers are added and, below, when the ones
    // present have other features.
    EXPECT_EQ(coord_def(0, 0), find_feature_marker(DNGN_STONE_STAIRS_UP_I));
    env.markers.add_marker(new map_feature_marker(coord_def(8, 9), DNGN_ENTER_LAIR));
    env.markers.add_marker(new map_feature_marker(coord_def(4, 5), DNGN_STONE_STAIRS_UP_I));
    EXPECT_EQ(coord_def(4, 5), find_feature_marker(DNGN_STONE_STAIRS_UP_I));
    EXPECT_EQ(coord_def(0, 0), find_feature_marker(DNGN_FLOOR));
}

TEST_F(GridToolkitTest, CellPredicates)
{
    solid_rock();
    grd[5][5] = DNGN_CLOSED_DOOR;
    grd[6][5] = DNGN_SECRET_DOOR;
    grd[7][5] = DNGN_FLOOR;
    grd[8][5] = DNGN_UNDISCOVERED_TRAP;
    EXPECT_TRUE(is_open_or_door(5, 5) && is_open_or_door(6, 5) && is_open_or_door(7, 5));
    EXPECT_FALSE(is_open_or_door(9, 5));
    EXPECT_TRUE(connectable_cell(coord_def(6, 5)));
    EXPECT_TRUE(connectable_cell(coord_def(7, 5)));
    EXPECT_FALSE(connectable_cell(coord_def(9, 5)));

    struct
    {
        int feat;
        bool monster, item, free;
    } const water_cases[] = {
        {DNGN_FLOOR, false, false, true},       {DNGN_FLOOR, true, false, false},
        {DNGN_FLOOR, false, true, false},       {DNGN_EXIT_HELL, false, false, false},
        {DNGN_ENTER_SHOP, false, false, false}, {DNGN_EXIT_PORTAL_VAULT, false, false, false},
        {DNGN_ALTAR_ZIN, false, false, true},
    };
    for (const auto& c : water_cases)
    {
        grd[20][20] = static_cast<dungeon_feature_type>(c.feat);
        mgrd[20][20] = c.monster ? 3 : NON_MONSTER;
        igrd[20][20] = c.item ? 4 : NON_ITEM;
        EXPECT_EQ(c.free, is_free_for_water(20, 20)) << c.feat;
    }
}

TEST_F(GridToolkitTest, SmearGrowsFromTheFeature)
{
    solid_rock();
    floor_box(10, 10, 30, 30);
    grd[20][20] = DNGN_DEEP_WATER;
    EXPECT_TRUE(smear_feature(40, true, DNGN_DEEP_WATER, 10, 10, 30, 30));
    EXPECT_EQ(41, count_feature_in_box(0, 0, GXM, GYM, DNGN_DEEP_WATER));
    // Boxy growth is orthogonal: every water cell has a water neighbour on
    // a side, and none lies on the box's edge.
    for (int x = 10; x <= 30; ++x)
        for (int y = 10; y <= 30; ++y)
            if (grd[x][y] == DNGN_DEEP_WATER)
            {
                EXPECT_TRUE(x > 10 && x < 30 && y > 10 && y < 30);
                EXPECT_TRUE(grd[x - 1][y] == DNGN_DEEP_WATER || grd[x + 1][y] == DNGN_DEEP_WATER
                            || grd[x][y - 1] == DNGN_DEEP_WATER
                            || grd[x][y + 1] == DNGN_DEEP_WATER);
            }
}

TEST_F(GridToolkitTest, SmearWithNowhereToGrowLeavesTheGridAsItWas)
{
    solid_rock();
    // No cell of the box touches the feature.
    grd[40][40] = DNGN_LAVA;
    const std::string before = grid_picture();
    EXPECT_FALSE(smear_feature(3, true, DNGN_LAVA, 10, 10, 20, 20));
    EXPECT_EQ(before, grid_picture());

    // A smear that runs out part-way takes back what it did.
    solid_rock();
    grd[11][11] = DNGN_LAVA;
    // Growth keeps off the box's edge, which leaves the 2 by 2 inside, 11 to 12 both ways. One of
    // those four is the lava, so at most 3 of the 10 cells asked for fit.
    EXPECT_FALSE(smear_feature(10, true, DNGN_LAVA, 10, 10, 13, 13));
    EXPECT_EQ(1, count_feature_in_box(0, 0, GXM, GYM, DNGN_LAVA));
}
