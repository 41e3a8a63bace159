// Map description files and their cache: parsed on the first start and read
// from the cache on the next, parsed again whenever the cache is older,
// foreign or damaged, bodies read on demand, and the refusals of a file or
// map name read twice.
#include "levelgen/map_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/command_line.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/map_place.h"
#include "map_list_fixture.h"
#include "monsters/species.h"
#include "temp_files.h"
#include "time_limited_child.h"

namespace fs = std::filesystem;

namespace
{
const char* const entry_des = R"(# Two maps and a line of Lua outside them.
: fixture_entry_global = (fixture_entry_global or 0) + 1
NAME: fx_alpha
TAGS: alpha shared
DEPTH: D:2-5
CHANCE: 2:30%
WEIGHT: 7
ORIENT: float
MAP
x.x
...
ENDMAP

NAME: fx_beta
TAGS: shared
PLACE: D:3
prelude{{
_G.fixture_beta_prelude = (_G.fixture_beta_prelude or 0) + 1
}}
MAP
xx
ENDMAP
)";

class MapFiles : public testing::Test
{
public:
    void SetUp() override
    {
        build_item_prop_index();
        init_monster_table();
        init_monster_name_cache();
        init_dungeon_lua();
        saved_data_dir = system_environment.yorel_dir;
        saved_save_dir = options.save_dir;
        fs::create_directories(dir.path + "data");
        fs::create_directories(dir.path + "save");
        system_environment.yorel_dir = dir.path + "data/";
        options.save_dir = dir.path + "save/";
        reset_map_cache_dir_flag();
    }
    void TearDown() override
    {
        system_environment.yorel_dir = saved_data_dir;
        options.save_dir = saved_save_dir;
        reset_map_cache_dir_flag();
        current_des_file.clear();
    }

    void write_des(const std::string& name, const std::string& text)
    {
        std::ofstream(dir.path + "data/" + name, std::ios::binary) << text;
    }
    std::string cache(const std::string& file) const { return dir.path + "save/des/" + file; }

    // A new start: nothing read yet, then the one file.
    void start_and_load(const std::string& name)
    {
        map_list_scope::clear();
        load_des_file(name);
    }

    // Moves a file's modification time by the given seconds.
    static void shift_time(const std::string& path, int seconds)
    {
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
    }

    static std::vector<unsigned char> bytes_of(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }
    static void write_bytes(const std::string& path, const std::vector<unsigned char>& data)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<long>(data.size()));
    }

    temp_directory dir;
    map_list_scope scope;
    std::string saved_data_dir, saved_save_dir;
};

TEST_F(MapFiles, ParsedFirstThenReadFromTheCache)
{
    write_des("entry.des", entry_des);
    start_and_load("entry.des");
    ASSERT_EQ(2u, map_list.size());
    const map_def parsed_alpha = map_list[0];
    const map_def parsed_beta = map_list[1];
    EXPECT_FALSE(parsed_alpha.index_only);
    EXPECT_EQ(dir.path + "data/entry.des", parsed_alpha.source_file);
    EXPECT_EQ(3, parsed_alpha.source_line);
    EXPECT_EQ("entry.des", parsed_alpha.file);
    EXPECT_EQ(7, parsed_alpha.weight);
    EXPECT_EQ(3000, parsed_alpha.chance);
    EXPECT_EQ(2, parsed_alpha.chance_priority);
    EXPECT_EQ(1u, global_preludes.size());
    for (const char* file : {"entry.idx", "entry.dsc", "entry.lux"})
        EXPECT_TRUE(fs::exists(cache(file))) << file;
    EXPECT_FALSE(fs::exists(cache("entry.idx.tmp")));

    // The same modification time counts as fresh.
    fs::last_write_time(dir.path + "data/entry.des", fs::last_write_time(cache("entry.dsc")));
    start_and_load("entry.des");
    ASSERT_EQ(2u, map_list.size());
    const map_def& alpha = map_list[0];
    EXPECT_TRUE(alpha.index_only);
    EXPECT_EQ("fx_alpha", alpha.name);
    EXPECT_EQ(parsed_alpha.tags, alpha.tags);
    EXPECT_EQ(parsed_alpha.depths, alpha.depths);
    EXPECT_EQ(parsed_alpha.orient, alpha.orient);
    EXPECT_EQ(parsed_alpha.chance, alpha.chance);
    EXPECT_EQ(parsed_alpha.chance_priority, alpha.chance_priority);
    EXPECT_EQ(parsed_alpha.weight, alpha.weight);
    EXPECT_TRUE(parsed_beta.place == map_list[1].place);
    EXPECT_EQ(parsed_beta.prelude.source, map_list[1].prelude.source);
    EXPECT_TRUE(alpha.main.empty());
    EXPECT_EQ("", alpha.source_file);
    EXPECT_EQ("entry", alpha.file);
    EXPECT_EQ(3, map_source_registry.at("fx_alpha").line);
    EXPECT_EQ(dir.path + "data/entry.des", map_source_registry.at("fx_alpha").file);
    ASSERT_EQ(1u, global_preludes.size());
    EXPECT_EQ(parsed_alpha.name, find_map_by_name("fx_alpha")->name);

    // The body comes from the cache on first use, once.
    map_list[0].load_body();
    EXPECT_FALSE(map_list[0].index_only);
    EXPECT_EQ(parsed_alpha.main.source, map_list[0].main.source);
    fs::remove(cache("entry.dsc"));
    map_list[0].load_body();
    EXPECT_EQ(parsed_alpha.main.source, map_list[0].main.source);
}

TEST_F(MapFiles, AMapNeverUsedNeverNeedsItsBodies)
{
    write_des("entry.des", entry_des);
    start_and_load("entry.des");
    start_and_load("entry.des");
    ASSERT_TRUE(map_list[0].index_only);
    fs::remove(cache("entry.dsc"));
    EXPECT_EQ("fx_beta", random_map_for_place(map_list[1].place)->name);
}

// Each case spoils the cache in its own way; the next start parses the
// file again and writes a sound cache.
TEST_F(MapFiles, StaleOrDamagedCacheIsParsedAgain)
{
    struct spoil_case
    {
        const char* what;
        void (*spoil)(MapFiles& t);
    };
    const spoil_case cases[] = {
        {"file a second newer than its bodies",
         [](MapFiles& t) { shift_time(t.dir.path + "data/entry.des", 1); }},
        {"index of another version",
         [](MapFiles& t)
         {
             auto data = bytes_of(t.cache("entry.idx"));
             data[2] = 0x03, data[3] = 0xF1; // 1009
             write_bytes(t.cache("entry.idx"), data);
         }},
        {"bodies of another version",
         [](MapFiles& t)
         {
             auto data = bytes_of(t.cache("entry.dsc"));
             data[3] = 0;
             write_bytes(t.cache("entry.dsc"), data);
         }},
        {"index cut short",
         [](MapFiles& t)
         {
             auto data = bytes_of(t.cache("entry.idx"));
             data.resize(data.size() - 5);
             write_bytes(t.cache("entry.idx"), data);
         }},
        {"index with bytes left over",
         [](MapFiles& t)
         {
             auto data = bytes_of(t.cache("entry.idx"));
             data.push_back(0);
             write_bytes(t.cache("entry.idx"), data);
         }},
        {"damaged global prelude", [](MapFiles& t) { write_bytes(t.cache("entry.lux"), {7}); }},
        {"compiled global prelude",
         [](MapFiles& t)
         {
             std::vector<unsigned char> data;
             tag_writer th(&data);
             marshall_byte(th, 2);
             marshall_string(th, "\x1bLua");
             marshall_string(th, "entry.des");
             marshall_long(th, 1);
             write_bytes(t.cache("entry.lux"), data);
         }},
        {"missing bodies", [](MapFiles& t) { fs::remove(t.cache("entry.dsc")); }},
    };
    write_des("entry.des", entry_des);
    for (const spoil_case& c : cases)
    {
        start_and_load("entry.des");
        fs::last_write_time(dir.path + "data/entry.des", fs::last_write_time(cache("entry.dsc")));
        c.spoil(*this);
        start_and_load("entry.des");
        ASSERT_EQ(2u, map_list.size()) << c.what;
        EXPECT_FALSE(map_list[0].index_only) << c.what;
        EXPECT_EQ(1u, global_preludes.size()) << c.what;
        EXPECT_TRUE(verify_map_cache_file(cache("entry.idx"))) << c.what;
        EXPECT_TRUE(verify_map_cache_file(cache("entry.dsc"))) << c.what;
        fs::last_write_time(dir.path + "data/entry.des", fs::last_write_time(cache("entry.dsc")));
        start_and_load("entry.des");
        EXPECT_TRUE(map_list[0].index_only) << c.what;
    }
}

TEST_F(MapFiles, FileWithoutMapsOrOutsideLua)
{
    write_des("entry.des", entry_des);
    start_and_load("entry.des");
    ASSERT_TRUE(fs::exists(cache("entry.lux")));

    // The new version has no Lua outside maps: the old prelude file goes.
    write_des("entry.des", "# nothing here\n\n");
    shift_time(dir.path + "data/entry.des", 2);
    start_and_load("entry.des");
    EXPECT_TRUE(map_list.empty());
    EXPECT_FALSE(fs::exists(cache("entry.lux")));
    EXPECT_EQ(6u, fs::file_size(cache("entry.idx")));
    EXPECT_EQ(4u, fs::file_size(cache("entry.dsc")));
}

TEST_F(MapFiles, FilesKeepTheirOrderInTheList)
{
    write_des("one.des", "NAME: first_one\nMAP\nx\nENDMAP\n");
    write_des("two.des", "NAME: first_two\nMAP\nx\nENDMAP\nNAME: second_two\nMAP\nx\nENDMAP\n");
    for (int start = 0; start < 2; ++start)
    {
        map_list_scope::clear();
        load_des_file("one.des");
        load_des_file("two.des");
        EXPECT_EQ((std::vector<std::string>{"first_one", "first_two", "second_two"}),
                  find_map_matches(""));
        // Neither file has Lua outside its maps.
        EXPECT_EQ(start == 0 ? 2u : 0u, global_preludes.size());
    }
}

TEST_F(MapFiles, DefaultDepthGoesToMapsWithoutTheirOwn)
{
    write_des("entry.des", "default-depth: D:4-6\nNAME: inherits\nMAP\nx\nENDMAP\n"
                           "NAME: own\nDEPTH: D:9\nMAP\nx\nENDMAP\n");
    start_and_load("entry.des");
    ASSERT_EQ(2u, map_list.size());
    EXPECT_EQ(std::vector<depth_range>{depth_range::parse("D:4-6")}, map_list[0].depths);
    EXPECT_EQ(std::vector<depth_range>{depth_range::parse("D:9")}, map_list[1].depths);
}

TEST_F(MapFiles, TheBindingParsesFromInsideLua)
{
    // The parse runs each map's Lua while the binding's own call is active.
    write_des("entry.des", entry_des);
    map_list_scope::clear();
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);
    EXPECT_EQ(0, dungeon_lua.lua_execstring("dgn.load_des_file('entry.des')", "test"))
        << dungeon_lua.error;
    EXPECT_EQ(top, lua_gettop(ls));
    ASSERT_EQ(2u, map_list.size());
    EXPECT_FALSE(map_list[0].index_only);
    EXPECT_NE(0, dungeon_lua.lua_execstring("dgn.load_des_file()", "test"));
}

using MapFilesDeathTest = MapFiles;

TEST_F(MapFilesDeathTest, ReadingANameTwiceEndsTheProgram)
{
    write_des("entry.des", entry_des);
    fs::create_directories(dir.path + "data/maps");
    write_des("maps/entry.des", "NAME: other\nMAP\nx\nENDMAP\n");
    write_des("dup.des", "NAME: fx_alpha\nMAP\nx\nENDMAP\n");
    EXPECT_EXIT(
        {
            start_and_load("entry.des");
            load_des_file("maps/entry.des");
        },
        testing::ExitedWithCode(1),
        testing::HasSubstr("Map file entry.des has already been read."));
    EXPECT_EXIT(
        {
            start_and_load("entry.des");
            load_des_file("dup.des");
        },
        testing::ExitedWithCode(1),
        testing::ContainsRegex("/data/dup.des:1: Map named 'fx_alpha' already loaded at "
                               + test_temp_base() + "[^ ]*/data/entry.des:3"));
    // The name is known from the cache on a later start as well.
    start_and_load("entry.des");
    EXPECT_EXIT(
        {
            start_and_load("entry.des");
            load_des_file("dup.des");
        },
        testing::ExitedWithCode(1),
        testing::ContainsRegex("already loaded at " + test_temp_base() + "[^ ]*/data/entry.des:3"));
}

// A damaged map cache is dropped and built again from the map file, the
// body comes from the source and play goes on; nothing is saved.
TEST_F(MapFiles, ADamagedBodyCacheIsRebuiltFromTheMapFile)
{
    write_des("entry.des", entry_des);
    start_and_load("entry.des");
    const map_def parsed_alpha = map_list[0];
    const map_def parsed_beta = map_list[1];
    const std::vector<unsigned char> sound = bytes_of(cache("entry.dsc"));
    ASSERT_EQ('f', sound.at(10));

    const struct
    {
        const char* what;
        void (*damage)(std::vector<unsigned char>& data);
    } cases[] = {
        {"the first body's name no longer matches its index record",
         [](std::vector<unsigned char>& data) { data[10] = 'X'; }},
        {"cut short", [](std::vector<unsigned char>& data) { data.resize(12); }},
        {"only the version", [](std::vector<unsigned char>& data) { data.resize(4); }},
        {"garbage", [](std::vector<unsigned char>& data)
         { std::fill(data.begin() + 4, data.end(), 0xFF); }},
        {"missing", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        start_and_load("entry.des");
        ASSERT_TRUE(map_list[0].index_only);
        if (c.damage)
        {
            std::vector<unsigned char> data = sound;
            c.damage(data);
            write_bytes(cache("entry.dsc"), data);
        }
        else
            fs::remove(cache("entry.dsc"));

        map_list[0].load_body();
        EXPECT_FALSE(map_list[0].index_only);
        EXPECT_EQ(parsed_alpha.main.source, map_list[0].main.source);
        EXPECT_EQ(2u, map_list.size());
        // The cache is whole again, and the other map's body comes from it.
        EXPECT_EQ(sound, bytes_of(cache("entry.dsc")));
        map_list[1].load_body();
        EXPECT_FALSE(map_list[1].index_only);
        EXPECT_EQ(parsed_beta.main.source, map_list[1].main.source);
        EXPECT_EQ(parsed_beta.prelude.source, map_list[1].prelude.source);
        // No save of any character was written.
        for (const auto& entry : fs::directory_iterator(dir.path + "save"))
            EXPECT_EQ("des", entry.path().filename().string());
    }
}

// The shipped maps stand in sub-folders of dat/ (des/builder/ and its
// siblings), the cache under the base name alone: a damaged body is parsed
// again from the file this run read, after start-up has forgotten the maps'
// sources, and the cache is whole again.
TEST_F(MapFiles, ADamagedBodyOfAShippedMapFileIsRebuiltFromItsFolder)
{
    fs::create_directories(dir.path + "data/dat/des/builder");
    write_des("dat/des/builder/entry.des", entry_des);
    start_and_load("des/builder/entry.des");
    const std::string alpha_main = map_list[0].main.source;
    const std::vector<unsigned char> sound = bytes_of(cache("entry.dsc"));
    start_and_load("des/builder/entry.des");
    map_source_registry.clear();
    ASSERT_TRUE(map_list[0].index_only);
    EXPECT_EQ("entry", map_list[0].file);
    std::vector<unsigned char> cut = sound;
    cut.resize(12);
    write_bytes(cache("entry.dsc"), cut);

    map_list[0].load_body();
    EXPECT_FALSE(map_list[0].index_only);
    EXPECT_EQ(alpha_main, map_list[0].main.source);
    EXPECT_EQ(sound, bytes_of(cache("entry.dsc")));
}

// A cache that no longer matches a map file without that map ends the
// program without saving: the last save stays as it was.
TEST_F(MapFilesDeathTest, ABodyWhoseMapLeftTheFileEndsWithoutSaving)
{
    write_des("entry.des", entry_des);
    start_and_load("entry.des");
    start_and_load("entry.des");
    ASSERT_TRUE(map_list[0].index_only);
    auto data = bytes_of(cache("entry.dsc"));
    data[10] = 'X';
    write_bytes(cache("entry.dsc"), data);
    std::string text = entry_des;
    text.replace(text.find("fx_alpha"), 8, "fx_gamma");
    write_des("entry.des", text);
    EXPECT_EXIT(map_list[0].load_body(), testing::ExitedWithCode(1),
                testing::HasSubstr("Level file cache for entry is out-of-sync"));
}

// A FIFO planted in the cache folder is never waited on: the start ends
// naming it instead of hanging before the first level.
TEST_F(MapFilesDeathTest, AFifoInTheCacheIsRefusedByNameNotWaitedOn)
{
    write_des("entry.des", entry_des);
    start_and_load("entry.des");
    fs::remove(cache("entry.idx"));
    ASSERT_EQ(0, mkfifo(cache("entry.idx").c_str(), 0600));
    EXPECT_EXIT(
        {
            alarm(20); // a wait would never end
            start_and_load("entry.des");
            exit(0);
        },
        testing::ExitedWithCode(1), testing::HasSubstr("entry.idx is a FIFO, not a regular file"));
}

TEST_F(MapFilesDeathTest, MissingFileEndsTheProgram)
{
    EXPECT_EXIT(start_and_load("absent.des"), testing::ExitedWithCode(1), "");
}

TEST_F(MapFiles, StartUpReadsEveryFileAndRunsThePreludes)
{
    write_des("entry.des", entry_des);
    fs::create_directories(dir.path + "data/ylua");
    write_des("ylua/loadmaps.lua", "dgn.load_des_file('entry.des')\n");
    lua_State* ls = dungeon_lua.lua_state();
    // The first start parses; this one reads the cache, so only the
    // preludes run the Lua.
    start_and_load("entry.des");
    dungeon_lua.lua_execstring("fixture_entry_global = nil fixture_beta_prelude = nil", "test");

    map_list_scope::clear();
    read_map_files();
    ASSERT_EQ(2u, map_list.size());
    EXPECT_TRUE(map_list[1].index_only);
    EXPECT_TRUE(map_source_registry.empty());

    run_map_preludes();
    dungeon_lua.lua_execstring("return fixture_entry_global, fixture_beta_prelude", "test", 2);
    EXPECT_EQ(1, lua_tointeger(ls, -2));
    EXPECT_EQ(1, lua_tointeger(ls, -1));
    lua_pop(ls, 2);
    dungeon_lua.lua_execstring("fixture_entry_global = nil fixture_beta_prelude = nil", "test");
}
} // namespace

// A statement that refuses its value names the map file's own line, not
// the support script that passes the statement on.
TEST_F(MapFilesDeathTest, AStatementsErrorNamesTheMapFilesLine)
{
    write_des("entry.des", entry_des);
    write_des("bad.des", "NAME: fx_bad\n\nORIENT: sideways\nMAP\nx\nENDMAP\n");
    EXPECT_EXIT(
        {
            start_and_load("entry.des");
            load_des_file("bad.des");
        },
        testing::ExitedWithCode(1),
        testing::ContainsRegex("/data/bad.des:3: Bad orient: sideways\n"));
}

namespace
{
// Every `map("...")` statement of the cache bytes rewritten as a loop of
// the same length, as a hostile hand would: the cache carries no checksum.
void rewrite_map_lines_as_loops(std::vector<unsigned char>& data)
{
    const std::string loop = "while true do end";
    std::string text(data.begin(), data.end());
    for (size_t at = text.find("map(\""); at != std::string::npos; at = text.find("map(\"", at))
    {
        const size_t end = text.find("\")", at);
        ASSERT_NE(std::string::npos, end);
        const size_t length = end + 2 - at;
        ASSERT_GE(length, loop.size());
        text.replace(at, length, loop + std::string(length - loop.size(), ' '));
    }
    data.assign(text.begin(), text.end());
}
} // namespace

// A map cache body stands in the save folder and is Lua source read as it
// stands: one that loops is stopped by the level builder's watchdog, named
// with its map file, and read again from that file once; the map is then
// placed. A map parsed in this run whose Lua loops in play is stopped once,
// not at every try.
TEST_F(MapFiles, ARunawayCachedBodyIsStoppedAndReadAgainFromTheMapFile)
{
    const std::string lines = "xxxxxxxxxxxxxxxxxxxx\nx..................x\nxxxxxxxxxxxxxxxxxxxx\n";
    write_des("hostile.des", "NAME: fx_runaway\nORIENT: float\nMAP\n" + lines + "ENDMAP\n");
    write_des("loops.des", "NAME: fx_loops\nORIENT: float\n"
                           ": if fx_loop_now then while true do end end\nMAP\n"
                               + lines + "ENDMAP\n");
    start_and_load("hostile.des");
    start_and_load("hostile.des");
    ASSERT_TRUE(map_list[0].index_only);
    std::vector<unsigned char> data = bytes_of(cache("hostile.dsc"));
    rewrite_map_lines_as_loops(data);
    write_bytes(cache("hostile.dsc"), data);

    const child_outcome outcome = run_in_time_limited_child(
        []
        {
            std::string said;
            const auto place = [&said](const map_def& map)
            {
                // Stopped once, not at every try: the watchdog's kills
                // are counted, the clock left out of them.
                vault_placement placement;
                const unsigned long kills = dungeon_lua.kills;
                const long clock_limit = dungeon_lua.run_time_limit_ms;
                dungeon_lua.run_time_limit_ms = 0;
                const int orient = resolve_and_place_map(placement, &map, false);
                dungeon_lua.run_time_limit_ms = clock_limit;
                said += make_stringf("%s: %s after %lu kill(s)\n", map.name.c_str(),
                                     orient == -1 ? "not placed" : "placed",
                                     dungeon_lua.kills - kills);
            };
            place(map_list[0]);
            load_des_file("loops.des");
            dungeon_lua.lua_execstring("fx_loop_now = true", "test");
            place(map_list[1]);
            return said;
        },
        120);
    ASSERT_TRUE(outcome.finished) << outcome.output;
    const std::string kill = "Lua error: 666: Killing badly-behaved Lua script.\n";
    // The messages, then what the child said.
    EXPECT_EQ(kill
                  + "Map \"fx_runaway\" of hostile.des ran past the level builder's limits; its "
                    "cached body is read again from the map file.\n"
                  + kill + "Map \"fx_loops\" of loops.des ran past the level builder's limits.\n"
                  + "fx_runaway: placed after 1 kill(s)\nfx_loops: not placed after 1 kill(s)\n",
              outcome.output);
    // The cache holds the map file's body again.
    const std::vector<unsigned char> rebuilt = bytes_of(cache("hostile.dsc"));
    EXPECT_EQ(std::string::npos, std::string(rebuilt.begin(), rebuilt.end()).find("while true"));
}

// The map cache lies in the save folder: its Lua writes no file. A cached
// body that dumps the level's map, straight or inside a coroutine, or
// that leaves a function behind that dumps when shipped code calls it
// later, is refused, and nothing lands in the morgue.
TEST_F(MapFiles, ACachedBodyCannotDumpTheMap)
{
    const std::string row = "map(\"xxxxxxxxxxxxxxxxxxxx\")";
    std::string lines;
    for (int i = 0; i < 8; ++i)
        lines += "xxxxxxxxxxxxxxxxxxxx\n";
    write_des("dumper.des", "NAME: fx_dumper\nORIENT: float\nMAP\n" + lines + "ENDMAP\n");
    start_and_load("dumper.des");
    start_and_load("dumper.des");
    ASSERT_TRUE(map_list[0].index_only);

    std::vector<unsigned char> data = bytes_of(cache("dumper.dsc"));
    std::string text(data.begin(), data.end());
    const size_t first = text.find(row);
    const size_t last = text.rfind(row);
    ASSERT_NE(std::string::npos, first);
    const std::string code = "_G.fx_later = function() dgn.debug_dump_map('later.map') end "
                             "coroutine.wrap(function() dgn.debug_dump_map('wrapped.map') end)() "
                             "dgn.debug_dump_map('straight.map')";
    const size_t span = last + row.size() - first;
    ASSERT_GE(span, code.size());
    text.replace(first, span, code + std::string(span - code.size(), ' '));
    write_bytes(cache("dumper.dsc"), std::vector<unsigned char>(text.begin(), text.end()));

    const std::string morgue = dir.path + "morgue/";
    fs::create_directories(morgue);
    const std::string saved_morgue = options.morgue_dir;
    options.morgue_dir = morgue;
    vault_placement placement;
    testing::internal::CaptureStderr();
    EXPECT_NE(-1, resolve_and_place_map(placement, &map_list[0], false));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find("Lua from the save folder cannot dump maps")) << said;
    EXPECT_NE(std::string::npos, said.find("its cached body is read again")) << said;

    // The function left behind, called by other code.
    EXPECT_NE(0, dungeon_lua.lua_execstring("fx_later()", "shipped", 0));
    EXPECT_NE(std::string::npos, dungeon_lua.error.find("cannot dump maps")) << dungeon_lua.error;
    dungeon_lua.lua_execstring("fx_later = nil", "test", 0);
    options.morgue_dir = saved_morgue;
    EXPECT_TRUE(fs::is_empty(morgue));
}
