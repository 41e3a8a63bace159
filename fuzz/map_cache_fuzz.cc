// The map cache's bodies: the input stands as the cached ".dsc" file of a
// real map file (des/builder/entry.des) in the save directory's "des/",
// beside that file's sound index. The start reads the file through its
// cache (`load_des_file`, `load_map_cache`), and every map of it is then
// placed as level generation places a map it chose: its body read from the
// input at the index's offset (`load_body`, `read_cached_body`; a damaged
// cache rebuilt from the map file), its Lua run, resolved, checked and
// placed (`resolve_and_place_map`).
//
// The cache files are written again before each input (a rebuild rewrites
// them) and the maps and names read are forgotten after it. The map file is
// sound, so no input may end the game: one that does aborts as a finding.
#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <string>
#include <vector>

#include "config/ylua.h"
#include "foundation/safe_file.h"
#include "fuzz_support.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "levelgen/map_parser.h"
#include "levelgen/map_place.h"
#include "levelgen/mapdef.h"
#include "monsters/species.h"

namespace
{
const char* const MAP_FILE = "des/builder/entry.des";

void forget_maps()
{
    map_list.clear();
    loaded_des_files.clear();
    map_source_registry.clear();
    global_preludes.clear();
    current_des_file.clear();
    reset_map_parser();
}

std::string read_bytes(const std::string& path)
{
    std::string bytes;
    read_file_safely(path, 1 << 24, bytes);
    return bytes;
}

// The index and global prelude that reading the map file wrote; empty for
// a file that was not written.
struct sound_cache
{
    std::string base;
    std::string index;
    std::string prelude;
};

sound_cache make_sound_cache()
{
    init_dungeon_lua();
    init_monster_name_cache();
    forget_maps();
    load_des_file(MAP_FILE);
    sound_cache cache;
    cache.base = map_cache_base_path(MAP_FILE, "");
    cache.index = read_bytes(cache.base + ".idx");
    cache.prelude = read_bytes(cache.base + ".lux");
    forget_maps();
    return cache;
}

void write_or_remove(const std::string& path, const std::string& bytes)
{
    if (bytes.empty())
    {
        remove(path.c_str());
        return;
    }
    FILE* out = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static const sound_cache cache = make_sound_cache();
    write_or_remove(cache.base + ".idx", cache.index);
    write_or_remove(cache.base + ".lux", cache.prelude);
    {
        FILE* out = fopen((cache.base + ".dsc").c_str(), "wb");
        if (size)
            fwrite(data, 1, size, out);
        fclose(out);
    }

    // The map file itself is sound, so whatever the cache holds the game
    // goes on: an end of the program here is a finding, not a refusal.
    const bool went_on = fuzz::run_reader(
        [&]
        {
            load_des_file(MAP_FILE);
            for (int i = 0; i < map_count(); ++i)
            {
                vault_placement place;
                resolve_and_place_map(place, map_by_index(i), false);
            }
        });
    if (!went_on)
    {
        fprintf(stderr, "A damaged map cache ended the game instead of being rebuilt\n");
        abort();
    }
    forget_maps();
    dungeon_lua.lua_execstring("dgn_flush_map_environments()", "fuzz");
    // What the maps' Lua left is collected now: an input that ends holding
    // more than it freed costs a leak scan of the whole heap.
    lua_gc(dungeon_lua.lua_state(), LUA_GCCOLLECT, 0);
    return 0;
}
