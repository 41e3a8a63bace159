// A level under construction for the special level types, the Labyrinth
// and the Shoals: the map-placement test level with an empty map list of
// its own (maps are made in the test), the builder's state reset, the
// interim call log empty, and the player's level type, tag and wizard flag
// put back afterwards.
#pragma once

#include <memory>
#include <string>

#include "levelgen/map_list.h"
#include "levelgen/maps.h"
#include "map_list_fixture.h"
#include "room_layout_fixture.h"
#include "map_test_fixture.h"

class SpecialLevelTest : public MapPlacementTest
{
protected:
    void SetUp() override
    {
        MapPlacementTest::SetUp();
        lists = std::make_unique<map_list_scope>();
        // Pandemonium and the portal fallback build room plans, which place
        // the layout maps by name.
        add_fixture_layout_maps();
        reset_level_state();
        generating_level = true;
    }

    void TearDown() override
    {
        lists.reset();
        level_type_callbacks.clear();
        you.level_type_tag.clear();
        you.level_type = LEVEL_DUNGEON;
        you.wizard = false;
        you.uniques_placed.init(false);
        reset_level_state();
        MapPlacementTest::TearDown();
    }

    // Adds a map of the glyph rows, fixed in its orientation, to the list.
    static void add_map(const std::string& name, const std::vector<std::string>& glyphs,
                        const std::string& tags, int orient = MAP_FLOAT)
    {
        add_parsed_map(
            make_map(name, orient, rows(glyphs), tags + " no_hmirror no_vmirror no_rotate"));
    }

    // Placed maps are used once a game; each level of a test is a new game.
    static void forget_used_maps()
    {
        you.used_unique_map_names.clear();
        you.used_unique_map_tags.clear();
        level_unique_map_names.clear();
        level_unique_map_tags.clear();
    }

    static bool map_was_placed(const std::string& name)
    {
        for (const vault_placement& p : placed_maps)
            if (p.map.name == name)
                return true;
        return false;
    }

    static int count_all(int feat)
    {
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += grd[x][y] == feat;
        return n;
    }

    std::unique_ptr<map_list_scope> lists;
};
