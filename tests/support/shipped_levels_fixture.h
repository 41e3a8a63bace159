// The game's levels built as in play: the shipped map files read as at
// start-up, the tables the builder reads, and a failed level returning
// instead of ending the game.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/state.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "levelgen/dungeon.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "levelgen/maps.h"
#include "levelgen_fixture.h"
#include "map_list_fixture.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "temp_files.h"
#include "world/branch.h"
#include "world/place.h"

// The game's own map files read as at start-up, with their cache written
// to a directory of the test's own.
class ShippedLevelsTest : public LevelgenTest
{
protected:
    void SetUp() override
    {
        LevelgenTest::SetUp();
        build_item_prop_index();
        init_monster_table();
        init_monster_name_cache();
        init_dungeon_lua();
        saved_save_dir = options.save_dir;
        saved_stat_gen = yorel_state.map_stat_gen;
        options.save_dir = cache_dir.path;
        reset_map_cache_dir_flag();
        scope = std::make_unique<map_list_scope>();
        load_shipped_maps();
        run_map_preludes();
        // A failed level returns instead of leaving the game.
        yorel_state.map_stat_gen = true;
    }

    void TearDown() override
    {
        scope.reset();
        options.save_dir = saved_save_dir;
        yorel_state.map_stat_gen = saved_stat_gen;
        reset_map_cache_dir_flag();
        current_des_file.clear();
        you.uniques_placed.init(false);
        LevelgenTest::TearDown();
    }

    // Runs the game's list of map files. The interpreter runs a script file
    // only once a process, so its text is run here instead, as often as a
    // test needs it.
    static void load_shipped_maps()
    {
        std::ifstream in(find_data_file("ylua/loadmaps.lua", true, false, DATA_DIRS_ONLY));
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        ASSERT_EQ(0, dungeon_lua.lua_execstring(text.c_str(), "loadmaps.lua")) << dungeon_lua.error;
        dungeon_lua.lua_call_function("dgn_flush_map_environments", 0, 0);
        map_source_registry.clear();
    }

    // Generates the level of the branch at the depth within it.
    static bool build(int branch, int depth, int level_type = LEVEL_DUNGEON)
    {
        you.branch = static_cast<branch_type>(branch);
        you.level_type = static_cast<level_kind_type>(level_type);
        you.your_level = branch_absolute_depth(branch, depth);
        return generate_level(you.your_level, level_type);
    }

    // Each seed stands for a game of its own: no map used yet.
    static void new_game(int seed)
    {
        you.used_unique_map_names.clear();
        you.used_unique_map_tags.clear();
        you.uniques_placed.init(false);
        seed_random(seed);
    }

    static bool placed(const std::string& name_prefix)
    {
        return std::any_of(placed_maps.begin(), placed_maps.end(),
                           [&](const vault_placement& p)
                           { return p.map.name.compare(0, name_prefix.size(), name_prefix) == 0; });
    }

    temp_directory cache_dir{"yorel-smoke"};
    std::string saved_save_dir;
    bool saved_stat_gen = false;
    std::unique_ptr<map_list_scope> scope;
};
