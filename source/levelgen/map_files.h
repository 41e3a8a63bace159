// Map description files and their cache: a file is read from its cache in
// the save directory's "des/" when the cache is at least as new as the file,
// else parsed and the cache written anew. A map read from the cache holds its
// index fields and prelude only; its other chunks are read on first use.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/lua_chunk.h"

struct lua_State;

// Heads the index and body files (as a long) and every body (as a short).
constexpr int MAP_CACHE_VERSION = 1010;

// Where a map's NAME line stands.
struct map_origin
{
    std::string file;
    int line = 0;
};

// The full path of the description file being read.
extern std::string current_des_file;
// Base names of the description files read in this run.
extern std::set<std::string> loaded_des_files;
// Every map named while the files are read; emptied once all are read.
extern std::map<std::string, map_origin> map_source_registry;
// The global prelude of each description file, in reading order.
extern std::vector<map_lua_chunk> global_preludes;

// Loads one description file, from the cache or by parsing it.
void load_des_file(const std::string& name);
// True when the file's maps were read from a fresh, sound cache.
bool load_map_cache(const std::string& des_path);
// Reads the ".lux" and ".idx" files of a cache base path; false, with
// nothing kept, when either is damaged or foreign.
bool load_map_index(const std::string& base);
// The file opens and begins with the long MAP_CACHE_VERSION.
bool verify_map_cache_file(const std::string& path);
void init_map_cache_dir();
std::string map_cache_base_path(const std::string& path, const std::string& extension);

// Forgets the cache directory flag (tests that change the save directory).
void reset_map_cache_dir_flag();

class tag_reader;
class map_def;
// The index file's content: the version, the count and the records, read
// into `maps`. False when the version is foreign or anything is damaged,
// short or left over.
bool read_map_index(tag_reader& th, std::vector<map_def>& maps);
