// Empties the map list and its companions (the loaded files, the name
// registry, the global preludes, the used-map records and the layout type)
// for one test and puts them back afterwards.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "levelgen/dungeon.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "levelgen/map_place.h"
#include "player/player.h"

class map_list_scope
{
public:
    map_list_scope()
        : maps(map_list), preludes(global_preludes), files(loaded_des_files),
          registry(map_source_registry), used_names(you.used_unique_map_names),
          used_tags(you.used_unique_map_tags), level_names(level_unique_map_names),
          level_tags(level_unique_map_tags), layout(dgn_Layout_Type)
    {
        clear();
    }
    ~map_list_scope()
    {
        map_list = maps;
        global_preludes = preludes;
        loaded_des_files = files;
        map_source_registry = registry;
        you.used_unique_map_names = used_names;
        you.used_unique_map_tags = used_tags;
        level_unique_map_names = level_names;
        level_unique_map_tags = level_tags;
        dgn_Layout_Type = layout;
    }
    map_list_scope(const map_list_scope&) = delete;
    map_list_scope& operator=(const map_list_scope&) = delete;

    // What a new start of the game begins with.
    static void clear()
    {
        map_list.clear();
        global_preludes.clear();
        loaded_des_files.clear();
        map_source_registry.clear();
        you.used_unique_map_names.clear();
        you.used_unique_map_tags.clear();
        level_unique_map_names.clear();
        level_unique_map_tags.clear();
        dgn_Layout_Type.clear();
        forget_bodies_read_again();
    }

private:
    std::vector<map_def> maps;
    std::vector<map_lua_chunk> preludes;
    std::set<std::string> files;
    std::map<std::string, map_origin> registry;
    std::set<std::string> used_names, used_tags, level_names, level_tags;
    std::string layout;
};
