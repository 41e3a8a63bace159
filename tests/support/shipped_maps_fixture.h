// The level maps the game ships, read once per test process (the dungeon
// interpreter runs each script file only once a process, so loadmaps.lua is
// run as text) into a map cache directory that lives as long as the run.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "map_list_fixture.h"
#include "monsters/species.h"
#include "temp_files.h"

// The tables the map statements and the builder read.
inline void prepare_tables()
{
    build_item_prop_index();
    init_monster_table();
    init_monster_name_cache();
    init_dungeon_lua();
}

// Points the save directory, and so the map caches, at a fresh directory.
class save_dir_scope
{
public:
    explicit save_dir_scope(const std::string& dir) : saved(options.save_dir)
    {
        options.save_dir = dir;
        reset_map_cache_dir_flag();
    }
    ~save_dir_scope()
    {
        options.save_dir = saved;
        reset_map_cache_dir_flag();
        current_des_file.clear();
    }

private:
    std::string saved;
};

// The maps of a start that read every shipped file, and the save directory
// that holds their caches (bodies are read from there on demand), kept for
// the whole run so that each test starts from the same list.
inline std::vector<map_def> shipped_maps;
inline std::unique_ptr<temp_directory> shipped_cache;

// One start's reading of the map files: what read_map_files does, with the
// shipped loadmaps.lua run as text, since the interpreter runs each script
// file once a process and tests start many times.
inline void read_shipped_map_files()
{
    const std::string path = find_data_file("ylua/loadmaps.lua", true, false, DATA_DIRS_ONLY);
    std::ifstream in(path);
    const std::string script((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(0, dungeon_lua.lua_execstring(script.c_str(), "loadmaps", 0)) << dungeon_lua.error;
    dungeon_lua.lua_call_function("dgn_flush_map_environments", 0, 0);
    map_source_registry.clear();
}

// Reads the shipped maps once a run, into a save directory of their own
// that lives as long as the run, and puts that directory in place for the
// scope's life.
class shipped_maps_scope
{
public:
    shipped_maps_scope()
    {
        if (!shipped_cache)
        {
            shipped_cache.reset(new temp_directory);
            save_dir_scope save(shipped_cache->path);
            map_list_scope scope;
            read_shipped_map_files();
            shipped_maps = map_list;
        }
        save.reset(new save_dir_scope(shipped_cache->path));
        map_list = shipped_maps;
    }

private:
    map_list_scope list;
    std::unique_ptr<save_dir_scope> save;
};
