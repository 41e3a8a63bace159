#include "levelgen/map_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <lua.hpp>

#include "config/files.h"
#include "foundation/debug.h"
#include "foundation/safe_file.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "levelgen/map_list.h"
#include "levelgen/map_parser.h"
#include "levelgen/mapdef.h"
#include "world/level_id.h"

REVISION("$Rev: 1 $");

std::string current_des_file;
std::set<std::string> loaded_des_files;
std::map<std::string, map_origin> map_source_registry;
std::vector<map_lua_chunk> global_preludes;

static bool cache_dir_made = false;

// Where each description file read in this run was found, by its base name:
// the source a damaged body is parsed again from. The maps' own `file` keeps
// the base name only.
static std::map<std::string, std::string> des_file_paths;

// Map files and their cache files are read through the bounded open: a
// FIFO or a device planted in the cache folder is refused, never waited on.
static constexpr uintmax_t MAP_FILE_MAX_BYTES = 64 * 1024 * 1024;

static FILE* open_map_input(const std::string& path)
{
    return open_file_safely(path, MAP_FILE_MAX_BYTES);
}

void reset_map_cache_dir_flag() { cache_dir_made = false; }

std::string map_cache_base_path(const std::string& path, const std::string& extension)
{
    return save_dir_file_name("des/" + change_file_extension(get_base_filename(path), extension));
}

void init_map_cache_dir()
{
    if (cache_dir_made)
        return;
    std::string dir = save_dir_file_name("des");
    if (!make_directory_path("Data file cache", dir, true))
        end_program(EXIT_DATA_ERROR, true, "Can't create data file cache: %s", dir.c_str());
    cache_dir_made = true;
}

bool verify_map_cache_file(const std::string& path)
{
    FILE* file = open_map_input(path);
    if (!file)
        return false;
    tag_reader th(file);
    const int32_t version = unmarshall_long(th);
    const bool ok = !th.damaged() && version == MAP_CACHE_VERSION;
    fclose(file);
    return ok;
}

// ---------------------------------------------------------------------------
// The cache record of a Lua chunk

// The kinds of the cache record. Kind 2, a compiled chunk, is never written
// and refused on reading.
enum chunk_record_kind
{
    CHUNK_EMPTY = 0,
    CHUNK_SOURCE = 1,
    CHUNK_COMPILED = 2,
};

void map_lua_chunk::write(tag_writer& th) const
{
    // A chunk made from a dumped function has no source to carry: it is
    // written as empty.
    if (!has_source_text())
    {
        marshall_byte(th, CHUNK_EMPTY);
        return;
    }
    marshall_byte(th, CHUNK_SOURCE);
    marshall_string(th, source);
    marshall_string(th, file);
    marshall_long(th, first_line);
}

bool map_lua_chunk::read(tag_reader& th)
{
    clear();
    const int kind = unmarshall_raw_byte(th);
    if (kind == CHUNK_EMPTY)
        return true;
    if (kind != CHUNK_SOURCE && kind != CHUNK_COMPILED)
    {
        th.mark_damaged();
        error = "Unknown kind of Lua chunk record: " + std::to_string(kind);
        return false;
    }
    const std::string text = unmarshall_string(th);
    const std::string name = unmarshall_string(th);
    const int32_t first = unmarshall_long(th);
    if (kind == CHUNK_COMPILED)
    {
        // Lua does not check compiled code: a record carrying some is never
        // loaded, whoever wrote it.
        error = "Refused a compiled Lua chunk record";
        return false;
    }
    source = text;
    file = name;
    first_line = first;
    // The cache lies in the save folder: what it holds is outside input.
    mark_from_save_folder();
    return true;
}

// ---------------------------------------------------------------------------
// The records of one map

void map_def::set_file(const std::string& path)
{
    prelude.set_file(path);
    main.set_file(path);
    validate.set_file(path);
    veto.set_file(path);
    file = get_base_filename(path);
}

void map_def::write_depth_ranges(tag_writer& th) const
{
    marshall_short(th, static_cast<int>(depths.size()));
    for (const depth_range& range : depths)
        range.write(th);
}

void map_def::read_depth_ranges(tag_reader& th)
{
    depths.clear();
    const int count = unmarshall_short(th);
    if (count < 0)
    {
        th.mark_damaged();
        return;
    }
    for (int i = 0; i < count && !th.damaged(); ++i)
    {
        depth_range range;
        range.read(th);
        depths.push_back(range);
    }
}

void map_def::write_index(tag_writer& th) const
{
    if (cache_offset == 0)
    {
        end_program(EXIT_DATA_ERROR, false, "Map %s: can't write index - cache offset not set!",
                    name.c_str());
    }
    marshall_string(th, name);
    marshall_string(th, source_file);
    marshall_long(th, source_line);
    marshall_short(th, orient);
    marshall_long(th, chance_priority);
    marshall_long(th, chance);
    marshall_long(th, weight);
    marshall_long(th, cache_offset);
    marshall_string(th, tags);
    marshall_level_id(th, place);
    write_depth_ranges(th);
    prelude.write(th);
}

void map_def::read_index(tag_reader& th)
{
    name = unmarshall_string(th);
    source_file = unmarshall_string(th);
    source_line = unmarshall_long(th);
    orient = unmarshall_short(th);
    chance_priority = unmarshall_long(th);
    chance = unmarshall_long(th);
    weight = unmarshall_long(th);
    cache_offset = unmarshall_long(th);
    tags = unmarshall_string(th);
    place = unmarshall_level_id(th);
    read_depth_ranges(th);
    // A refused chunk (compiled code) makes the whole index untrusted.
    if (!prelude.read(th))
        th.mark_damaged();
    index_only = true;
}

void map_def::write_cached_body(tag_writer& th)
{
    cache_offset = static_cast<int32_t>(th.tell());
    marshall_short(th, MAP_CACHE_VERSION);
    marshall_string(th, name);
    prelude.write(th);
    main.write(th);
    validate.write(th);
    veto.write(th);
}

bool map_def::read_cached_body(tag_reader& th)
{
    const int version = unmarshall_short(th);
    const std::string body_name = unmarshall_string(th);
    bool sound = !th.damaged() && version == MAP_CACHE_VERSION && body_name == name;
    if (sound)
    {
        // Each chunk is read even after a refusal, so that all four end empty
        // or sound; a refused or short one makes the cache rebuilt.
        const bool p = prelude.read(th);
        const bool m = main.read(th);
        const bool v = validate.read(th);
        const bool t = veto.read(th);
        sound = p && m && v && t && !th.damaged();
    }
    return sound;
}

static void write_map_cache(const std::string& des_path, size_t first);

// Parses the map file again from its source, writes its cache afresh and
// takes this map's body from the parse; the other maps of the file learn
// where their bodies now are. False when the source no longer has the map.
bool map_def::rebuild_body_from_source()
{
    // The source is the file this run read the map from, wherever under the
    // data directories it stands (dat/des/builder/, dat/des/branches/, ...),
    // and nothing outside them.
    const auto found_path = des_file_paths.find(change_file_extension(file, ".des"));
    if (found_path == des_file_paths.end() || !is_inside_data_directories(found_path->second))
        return false;
    const std::string des = found_path->second;
    FILE* in = open_map_input(des);
    if (!in)
        return false;
    // The parse fills a list of its own: this map may be one of map_list's.
    std::vector<map_def> kept;
    kept.swap(map_list);
    const std::string kept_des_file = current_des_file;
    const map_lua_chunk kept_prelude = global_prelude_chunk;
    // The maps of this reading are known already: only the parse's own
    // names are checked for doubles.
    std::map<std::string, map_origin> kept_sources;
    kept_sources.swap(map_source_registry);
    current_des_file = des;
    reset_map_parser();
    yyin = in;
    yyparse();
    yyin = nullptr;
    fclose(in);
    write_map_cache(des, 0);
    std::vector<map_def> fresh;
    fresh.swap(map_list);
    map_list.swap(kept);
    current_des_file = kept_des_file;
    global_prelude_chunk = kept_prelude;
    map_source_registry.swap(kept_sources);

    bool found = false;
    for (const map_def& parsed : fresh)
    {
        for (map_def& listed : map_list)
            if (listed.index_only && listed.file == file && listed.name == parsed.name)
                listed.cache_offset = parsed.cache_offset;
        if (parsed.name != name)
            continue;
        prelude = parsed.prelude;
        main = parsed.main;
        validate = parsed.validate;
        veto = parsed.veto;
        cache_offset = parsed.cache_offset;
        body_from_cache = false;
        found = true;
    }
    return found;
}

void map_def::load_body()
{
    if (!index_only)
        return;
    const std::string base = map_cache_base_path(file, "");
    file_lock lock(base + ".lk", "rb");
    const std::string path = base + ".dsc";
    bool sound = false;
    if (FILE* in = open_map_input(path))
    {
        tag_reader th(in);
        sound = cache_offset > 0 && fseek(in, cache_offset, SEEK_SET) == 0 && !th.damaged()
                && read_cached_body(th);
        fclose(in);
    }
    body_from_cache = sound;
    // A missing, damaged or out-of-step cache is dropped and built again
    // from the map file; the game goes on with the body from the source.
    if (!sound && !rebuild_body_from_source())
    {
        end_program(EXIT_DATA_ERROR, false,
                    "Level file cache for %s is out-of-sync, and its map file has no map %s.",
                    file.c_str(), name.c_str());
    }
    index_only = false;
}

// ---------------------------------------------------------------------------
// Reading the cache

bool read_map_index(tag_reader& th, std::vector<map_def>& maps)
{
    const int32_t version = unmarshall_long(th);
    if (th.damaged() || version != MAP_CACHE_VERSION)
        return false;
    const int count = unmarshall_short(th);
    if (th.damaged() || count < 0)
        return false;
    for (int i = 0; i < count; ++i)
    {
        map_def map;
        map.read_index(th);
        if (th.damaged())
            return false;
        maps.push_back(map);
    }
    return !th.damaged() && th.at_end();
}

bool load_map_index(const std::string& base)
{
    // Everything is read and checked before anything joins the lists, so a
    // damaged index leaves no trace and the file is parsed instead.
    map_lua_chunk prelude("global_prelude");
    bool has_prelude = false;
    if (FILE* lux = open_map_input(base + ".lux"))
    {
        tag_reader th(lux);
        const bool ok = prelude.read(th) && !th.damaged() && th.at_end();
        fclose(lux);
        if (!ok)
            return false;
        has_prelude = true;
    }

    const std::string path = base + ".idx";
    safe_read_result opened;
    FILE* in = open_file_safely(path, MAP_FILE_MAX_BYTES, &opened);
    if (!in)
        end_program(EXIT_DATA_ERROR, false, "Unable to read %s: %s", path.c_str(),
                    opened.error.c_str());
    std::vector<map_def> maps;
    tag_reader th(in);
    const bool ok = read_map_index(th, maps);
    fclose(in);
    if (!ok)
        return false;

    if (has_prelude)
    {
        global_prelude_chunk = prelude;
        global_preludes.push_back(prelude);
    }
    for (map_def& map : maps)
    {
        map.set_file(base);
        map_source_registry[map.name] = map_origin{map.source_file, map.source_line};
        map.source_file.clear();
        map.source_line = 0;
        map.keep_parsed_tags();
        map_list.push_back(map);
    }
    return true;
}

bool load_map_cache(const std::string& des_path)
{
    init_map_cache_dir();
    const std::string base = map_cache_base_path(des_path, "");
    file_lock lock(base + ".lk", "rb");
    if (is_newer_file(des_path, base + ".idx") || is_newer_file(des_path, base + ".dsc"))
        return false;
    if (!verify_map_cache_file(base + ".idx") || !verify_map_cache_file(base + ".dsc"))
        return false;
    return load_map_index(base);
}

// ---------------------------------------------------------------------------
// Writing the cache

// Each cache file is written through a fresh temporary renamed into place
// once it is complete, so that a reader never meets half a file and a link
// planted at a temporary's name is never written through. Nothing is
// synced: a cache a crash leaves damaged is parsed again from its map file
// and rewritten, and waiting for the disk at each of the hundred files of a
// first start would cost more than all their parsing.
static void finish_cache_file(SafeFileWriter& out)
{
    if (!out.commit_unsynced())
        end_program(EXIT_DATA_ERROR, false, "Unable to open %s for writing: %s", out.path().c_str(),
                    out.error().c_str());
}

static FILE* cache_stream(SafeFileWriter& out)
{
    if (!out.is_open())
        finish_cache_file(out);
    return out.file();
}

static void write_map_cache(const std::string& des_path, size_t first)
{
    init_map_cache_dir();
    const std::string base = map_cache_base_path(des_path, "");
    file_lock lock(base + ".lk", "wb");

    const std::string lux = base + ".lux";
    if (global_prelude_chunk.empty())
    {
        if (file_exists(lux))
            remove(lux.c_str());
    }
    else
    {
        SafeFileWriter out(lux);
        {
            tag_writer th(cache_stream(out));
            global_prelude_chunk.write(th);
        }
        finish_cache_file(out);
    }

    const std::string dsc = base + ".dsc";
    SafeFileWriter bodies(dsc);
    {
        tag_writer th(cache_stream(bodies));
        marshall_long(th, MAP_CACHE_VERSION);
        for (size_t i = first; i < map_list.size(); ++i)
            map_list[i].write_cached_body(th);
    }
    finish_cache_file(bodies);

    const std::string idx = base + ".idx";
    SafeFileWriter index(idx);
    {
        tag_writer th(cache_stream(index));
        marshall_long(th, MAP_CACHE_VERSION);
        marshall_short(th, static_cast<int>(map_list.size() - first));
        for (size_t i = first; i < map_list.size(); ++i)
            map_list[i].write_index(th);
    }
    finish_cache_file(index);
}

void load_des_file(const std::string& name)
{
    // Map files hold code: they come from the data directories only.
    const std::string path = find_data_file(name, true, false, DATA_DIRS_ONLY);
    current_des_file = path;

    const std::string base_name = get_base_filename(path);
    if (loaded_des_files.count(base_name))
        end_program(EXIT_DATA_ERROR, false, "Map file %s has already been read.",
                    base_name.c_str());
    loaded_des_files.insert(base_name);
    des_file_paths[base_name] = path;

    if (load_map_cache(path))
        return;

    safe_read_result opened;
    FILE* in = open_file_safely(path, MAP_FILE_MAX_BYTES, &opened);
    if (!in)
        end_program(EXIT_DATA_ERROR, false, "Failed to open %s for reading: %s", path.c_str(),
                    opened.error.c_str());
    reset_map_parser();
    const size_t first = map_list.size();
    yyin = in;
    yyparse();
    yyin = nullptr;
    fclose(in);

    global_preludes.push_back(global_prelude_chunk);
    write_map_cache(path, first);
}
