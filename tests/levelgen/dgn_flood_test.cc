/*
 * Runs floods over small hand-carved grids and checks which cell, if any, they report. Most tests
 * fill the shared grd first and then call flood_for, which sets up a new flood, names the wanted
 * features and searches outwards from a start. A miss comes back as a coordinate with x of 0.
 * Later tests drive the origin and pathfind steps by hand, or ask about needed points instead of
 * features.
 */
#include "levelgen/dgn_flood.h"

#include <gtest/gtest.h>

#include "levelgen_fixture.h"
#include "travel/travel_pathfind.h"
#include "world/env.h"

using FeatureFloodTest = LevelgenTest;

// A new flood for each call keeps features wanted by an earlier search from leaking into the next.
// Callers can read x of 0 as a miss because a hit has to lie inside the map's outer ring.
static coord_def flood_for(const coord_def& start, std::initializer_list<int> feats)
{
    feature_grid_flood flood(grd, flood_bound_in_bounds);
    for (int f : feats)
        flood.add_feat(f);
    return flood.find_first_from(start, map_mask);
}

TEST_F(FeatureFloodTest, EnclosedStartFindsNothing)
{
    solid_rock();
    grd[20][20] = DNGN_FLOOR;
    grd[30][30] = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ(0, flood_for(coord_def(20, 20), {DNGN_STONE_STAIRS_DOWN_I}).x);
}

TEST_F(FeatureFloodTest, PassesWhatTravelCrosses)
{
    struct
    {
        int between;
        bool found;
    } const cases[] = {
        {DNGN_FLOOR, true},
        {DNGN_SECRET_DOOR, true},
        {DNGN_UNDISCOVERED_TRAP, true},
        {DNGN_TRAP_MECHANICAL, true},
        {DNGN_CLOSED_DOOR, true},
        {DNGN_SHALLOW_WATER, true},
        {DNGN_DEEP_WATER, false},
        {DNGN_LAVA, false},
        {DNGN_ROCK_WALL, false},
        {DNGN_GRANITE_STATUE, false},
        {DNGN_CLEAR_STONE_WALL, false},
    };
    for (const auto& c : cases)
    {
        // Row 10 is the sole link between start and hatch, so the cell at x 15 alone decides the
        // result. The rock has to be laid again for each case, or the last case's cells would
        // remain.
        solid_rock();
        floor_box(10, 10, 20, 10);
        grd[15][10] = static_cast<dungeon_feature_type>(c.between);
        grd[20][10] = DNGN_ESCAPE_HATCH_DOWN;
        const coord_def found = flood_for(coord_def(10, 10), {DNGN_ESCAPE_HATCH_DOWN});
        EXPECT_EQ(c.found, found.x != 0) << c.between;
        if (c.found)
        {
            EXPECT_EQ(coord_def(20, 10), found);
        }
    }
}

TEST_F(FeatureFloodTest, FindsTheNearestWantedFeatureFirst)
{
    floor_box(1, 1, 78, 68);
    grd[30][30] = DNGN_STONE_STAIRS_DOWN_II;
    // Two cells from the start, against twenty for the other wanted stair; the up stair touches
    // the start and must still be passed over.
    grd[12][10] = DNGN_STONE_STAIRS_DOWN_III;
    grd[11][11] = DNGN_STONE_STAIRS_UP_I; // not wanted
    EXPECT_EQ(coord_def(12, 10), flood_for(coord_def(10, 10), {DNGN_STONE_STAIRS_DOWN_II,
                                                               DNGN_STONE_STAIRS_DOWN_III}));
    // Values above 280 are ignored.
    feature_grid_flood flood(grd, flood_bound_in_bounds);
    flood.add_feat(NUM_FEATURES);
    flood.add_feat(5000);
    EXPECT_EQ(0, flood.find_first_from(coord_def(10, 10), map_mask).x);
}

TEST_F(FeatureFloodTest, OuterRingIsNeverFound)
{
    floor_box(1, 1, 78, 68);
    // Both stairs touch the open floor, which spans x 1 to 78, so the miss comes from the bounds
    // check and not from a wall in between.
    grd[0][10] = DNGN_STONE_STAIRS_DOWN_I;
    grd[79][10] = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ(0, flood_for(coord_def(10, 10), {DNGN_STONE_STAIRS_DOWN_I}).x);
}

TEST_F(FeatureFloodTest, TheMapMaskDoesNotLimitTheFlood)
{
    solid_rock();
    floor_box(10, 10, 20, 10);
    grd[20][10] = DNGN_STONE_STAIRS_DOWN_I;
    map_mask.init(MMT_VAULT | MMT_OPAQUE);
    EXPECT_EQ(coord_def(20, 10), flood_for(coord_def(10, 10), {DNGN_STONE_STAIRS_DOWN_I}));
}

// A grid of the flood's other kind: a small map view where 281 means "not
// part of the map", with the want-exit switch and wanted points open.
namespace
{
struct tiny_map
{
    int width = 5, height = 3;
    const char* rows[3] = {"#####", "#...x", "#####"};
    int operator()(const coord_def& c) const
    {
        if (c.x < 0 || c.y < 0 || c.x >= width || c.y >= height)
            return NUM_FEATURES;
        return rows[c.y][c.x] == '.'   ? DNGN_FLOOR
               : rows[c.y][c.x] == 'x' ? NUM_FEATURES
                                       : DNGN_ROCK_WALL;
    }
};

// Repeats the 5 by 3 size of tiny_map, so the two must change together. The x glyph at (4, 1) is
// inside these bounds, which lets the flood look at it.
bool tiny_bounds(const coord_def& c) { return c.x >= 0 && c.y >= 0 && c.x < 5 && c.y < 3; }

class exit_flood : public flood_find<tiny_map, flood_bound_fn>
{
public:
    exit_flood(const tiny_map& m) : flood_find(m, tiny_bounds) {}
    coord_def exit_place(const coord_def& start, bool want)
    {
        want_exit = want;
        // Switch and origin go in before pathfind; the answer is read from item_square afterwards,
        // not from pathfind's return value.
        set_flood_origin(start);
        pathfind(-2);
        return item_square;
    }
    int exit_distance() const { return item_dist; }
};
} // namespace

TEST_F(FeatureFloodTest, NoFeatureCountsAsAStepOutWhenAnExitIsWanted)
{
    const tiny_map m;
    exit_flood flood(m);
    EXPECT_EQ(coord_def(-1, -1), flood.exit_place(coord_def(1, 1), true));
    EXPECT_EQ(100, flood.exit_distance());
    // The same flood object runs again, so this also shows that the earlier (-1, -1) does not
    // linger.
    EXPECT_EQ(coord_def(0, 0), flood.exit_place(coord_def(1, 1), false));
}

TEST_F(FeatureFloodTest, BaseFloodEntersOpenCells)
{
    solid_rock();
    floor_box(10, 10, 12, 12);
    // The plain flood finds nothing: it only spreads.
    travel_pathfind flood;
    flood.set_flood_origin(coord_def(11, 11));
    EXPECT_EQ(coord_def(0, 0), flood.pathfind(0));
}

// The flood steps back onto its start from the start's neighbours: the start
// is then looked at like any other cell, as a needed point and as a wanted
// feature, though it is never entered twice.
TEST_F(FeatureFloodTest, TheStartCountsWhenTheFloodStepsBackOntoIt)
{
    solid_rock();
    floor_box(10, 10, 14, 10);

    feature_grid_flood all(grd, flood_bound_in_bounds);
    all.add_needed_point(coord_def(10, 10));
    all.add_needed_point(coord_def(14, 10));
    EXPECT_TRUE(all.points_connected(coord_def(10, 10)));

    feature_grid_flood only_start(grd, flood_bound_in_bounds);
    only_start.add_needed_point(coord_def(10, 10));
    only_start.add_needed_point(coord_def(40, 40)); // walled off
    // With the other point out of reach, a true answer can come only from the start itself.
    EXPECT_TRUE(only_start.any_point_connected(coord_def(10, 10)));

    grd[10][10] = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ(coord_def(10, 10), flood_for(coord_def(10, 10), {DNGN_STONE_STAIRS_DOWN_I}));

    // A start without an open neighbour is never stepped back onto.
    solid_rock();
    grd[20][20] = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ(0, flood_for(coord_def(20, 20), {DNGN_STONE_STAIRS_DOWN_I}).x);
}
