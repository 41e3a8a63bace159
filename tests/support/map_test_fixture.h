// A test level for map placement: the open monster-placement level with the
// dungeon interpreter ready, the builder generating, no placed maps, an
// empty map mask, and the game-wide map sets put back afterwards. Maps are
// made in code with their grid and statements in the main chunk, as every
// placement try runs it afresh.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "levelgen/dungeon.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_float.h"
#include "levelgen/map_place.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "monsters/species.h"
#include "placement_fixture.h"

class MapPlacementTest : public PlacementTest
{
protected:
    void SetUp() override
    {
        PlacementTest::SetUp();
        init_monster_name_cache();
        init_dungeon_lua();
        saved_names = you.used_unique_map_names;
        saved_tags = you.used_unique_map_tags;
        clear_placed_maps();
        level_unique_map_names.clear();
        level_unique_map_tags.clear();
        generating_level = true;
        clear_message_history();
        seed_random(17);
    }

    void TearDown() override
    {
        generating_level = false;
        level_vetoed = false;
        failed_maps = failed_map_record();
        clear_placed_maps();
        map_anchor_points.clear();
        map_placement_check = map_fits_at;
        level_unique_map_names.clear();
        level_unique_map_tags.clear();
        you.used_unique_map_names = saved_names;
        you.used_unique_map_tags = saved_tags;
        PlacementTest::TearDown();
    }

    // A map whose main chunk is the Lua given; "fixed" maps keep their
    // orientation (no mirrors or turns).
    static map_def make_map(const std::string& name, int orient, const std::string& main,
                            const std::string& tags = "")
    {
        map_def m;
        m.name = name;
        m.orient = orient;
        m.tags = " " + tags + " ";
        m.main.set_file("test.des");
        m.main.add(1, main);
        return m;
    }

    // map('row') for each row.
    static std::string rows(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& l : lines)
            out += "map('" + l + "') ";
        return out;
    }

    // A grid of the size filled with the glyph.
    static std::string block(int w, int h, char glyph = '.')
    {
        return rows(std::vector<std::string>(h, std::string(w, glyph)));
    }

    // Every message stored since the history was cleared, one per entry,
    // prefixed with its channel number and ": ".
    static std::vector<std::string> messages()
    {
        flush_pending_message();
        int position = 0;
        std::vector<int> channels;
        std::vector<std::string> texts = get_recent_messages(position, false, &channels);
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i] = std::to_string(channels[i]) + ": " + texts[i];
        return texts;
    }

    std::set<std::string> saved_names;
    std::set<std::string> saved_tags;
};
