// A level of solid rock for the layout tests: the map-placement level with
// the builder's state reset (every cell rock, empty build notes, the level
// properties made), an empty map list that tests fill with small maps of
// their own, and counts of features over the grid.
#pragma once

#include <memory>
#include <string>

#include "levelgen/dungeon.h"
#include "levelgen/map_list.h"
#include "levelgen_fixture.h"
#include "map_list_fixture.h"
#include "map_test_fixture.h"

// The three whole-level maps the room plans place by name: open
// encompassing floor with one staircase of each kind. The main chunk may be
// given instead (a script that fails, for instance). The dungeon
// interpreter must be running, and the map list in a map_list_scope.
inline void add_fixture_layout_maps(const std::string& cross_main = "")
{
    std::string open;
    for (int y = 0; y < 20; ++y)
    {
        std::string row(40, '.');
        if (y == 5)
            row.replace(10, 3, "{([");
        if (y == 14)
            row.replace(27, 3, "})]");
        open += "map('" + row + "') ";
    }
    for (const char* name : {"layout_forbidden_donut", "layout_cross", "layout_big_octagon"})
    {
        map_def m;
        m.name = name;
        m.orient = MAP_ENCOMPASS;
        m.tags = " layout ";
        m.main.set_file("test.des");
        const bool broken = !cross_main.empty() && std::string(name) == "layout_cross";
        m.main.add(1, broken ? cross_main : open);
        add_parsed_map(m);
    }
}

class RoomLayoutTest : public MapPlacementTest
{
protected:
    void SetUp() override
    {
        MapPlacementTest::SetUp();
        scope = std::make_unique<map_list_scope>();
        reset_builder_state();
        generating_level = true;
        seed_random(31);
    }

    void TearDown() override
    {
        reset_builder_state();
        scope.reset();
        MapPlacementTest::TearDown();
    }

    static int count_cells(int low, int high = -1)
    {
        if (high < 0)
            high = low;
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += grd[x][y] >= low && grd[x][y] <= high;
        return n;
    }

    // Each staircase once, and the two hatches both or neither: what three
    // or four pairs of entry features leave on a level.
    static void expect_stair_pairs()
    {
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(1, count_cells(DNGN_STONE_STAIRS_DOWN_I + i)) << grid_picture();
            EXPECT_EQ(1, count_cells(DNGN_STONE_STAIRS_UP_I + i)) << grid_picture();
        }
        const int hatches = count_cells(DNGN_ESCAPE_HATCH_DOWN);
        EXPECT_TRUE(hatches == 0 || hatches == 1);
        EXPECT_EQ(hatches, count_cells(DNGN_ESCAPE_HATCH_UP));
    }

    static void floor_box(int x1, int y1, int x2, int y2, int feat = DNGN_FLOOR)
    {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                grd[x][y] = static_cast<dungeon_feature_type>(feat);
    }

    // Adds a map of floor with the tags to the map list.
    void add_map(const std::string& name, int orient, const std::string& main,
                 const std::string& tags)
    {
        add_parsed_map(make_map(name, orient, main, tags));
    }

    std::unique_ptr<map_list_scope> scope;
};
