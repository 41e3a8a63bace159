// Levels from fixed seeds, hashed: the features, the monsters and the items
// of every Dungeon and Lair level and of every depth of the Shoals. A change
// meant only to speed the builder up must leave every hash as it was; a
// change to what the builder makes updates the table, with the reason in its
// commit.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "level_hash.h"
#include "shipped_levels_fixture.h"
#include "stopped_child.h"

TEST_F(ShippedLevelsTest, LevelsFromFixedSeedsKeepTheirHashes)
{
    struct level_case
    {
        int branch;
        int depth;
        int seed;
        uint64_t hash;
    };
    const level_case cases[] = {
#include "level_hashes.inc"
    };
    std::string table;
    int differ = 0;
    for (const level_case& c : cases)
    {
        new_game(c.seed);
        // A negative depth stands for a Labyrinth at that depth.
        ASSERT_TRUE(c.depth > 0 ? build(c.branch, c.depth)
                                : build(c.branch, -c.depth, LEVEL_LABYRINTH));
        const uint64_t h = hash_level();
        differ += h != c.hash;
        table += make_stringf("    {%d, %d, %d, 0x%016llxULL},\n", c.branch, c.depth, c.seed,
                              static_cast<unsigned long long>(h));
    }
    EXPECT_EQ(0, differ) << "levels built now:\n" << table;
}

TEST_F(ShippedLevelsTest, AMapResolvedManyTimesKeepsItsTags)
{
    int checked = 0;
    for (const map_def& shipped : map_list)
    {
        if (shipped.tags.empty())
            continue;
        SCOPED_TRACE(shipped.name);
        map_def map = shipped;
        if (map.index_only)
            map.load_body();
        // Each try starts from the parsed tags, so the chunk's own tags
        // come on top of them once, however many tries there were.
        std::string first;
        for (int round = 0; round < 30; ++round)
        {
            map.reinit();
            ASSERT_EQ("", map.run_lua(true));
            map.fixup();
            if (round == 0)
                first = map.tags;
        }
        EXPECT_EQ(first, map.tags);
        EXPECT_TRUE(map.has_tag(shipped.tag_list().front()));
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

namespace
{
std::vector<unsigned char> bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& data)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<long>(data.size()));
}

int monsters_on_level()
{
    int count = 0;
    for (const monsters& mon : menv)
        count += mon.type != -1;
    return count;
}

// Each run of map statements (the rows of a map's glyphs) in the cache
// bytes that is long enough becomes `code`, padded to the same length, as a
// hostile hand would write it: the cache carries no checksum. The count of
// runs rewritten.
int rewrite_map_rows(std::vector<unsigned char>& data, const std::string& code)
{
    std::string text(data.begin(), data.end());
    int rewritten = 0;
    for (size_t at = text.find("map(\""); at != std::string::npos;)
    {
        size_t end = text.find("\")", at);
        if (end == std::string::npos)
            break;
        end += 2;
        for (;;)
        {
            const size_t next = text.find_first_not_of(" \n", end);
            if (next == std::string::npos || text.compare(next, 5, "map(\"") != 0)
                break;
            const size_t close = text.find("\")", next);
            if (close == std::string::npos)
                break;
            end = close + 2;
        }
        if (end - at >= code.size())
        {
            text.replace(at, end - at, code + std::string(end - at - code.size(), ' '));
            ++rewritten;
        }
        at = text.find("map(\"", end);
    }
    data.assign(text.begin(), text.end());
    return rewritten;
}
} // namespace

// A cached body of the first level's arrival maps (the map cache lies in
// the save folder) that lays lava and places monsters, then fails (the
// watchdog's kill, a Lua error, the memory cap): its map file's body is
// read again, and the level comes out as its seed gives it, with nothing of
// the failed body in it.
TEST_F(ShippedLevelsTest, AFailedCachedBodyLeavesTheLevelItsSeedGives)
{
    const int seed = 7;
    new_game(seed);
    ASSERT_TRUE(build(BRANCH_MAIN_DUNGEON, 1));
    const uint64_t clean = hash_level();
    const int clean_monsters = monsters_on_level();

    // A later start reads the maps from their cache.
    map_list_scope::clear();
    load_shipped_maps();
    run_map_preludes();
    const std::string dsc = map_cache_base_path("entry.des", ".dsc");
    const std::vector<unsigned char> sound = bytes_of(dsc);

    const std::string harm = "for x = 2, 77 do dgn.grid(x, 2, 'lava') "
                             "dgn.create_monster(x, 3, 'kobold') end ";
    const struct
    {
        const char* what;
        std::string fail;
    } cases[] = {
        {"killed", "while true do end"},
        {"a Lua error", "error('broken body')"},
        {"the memory cap",
         "local t = {} while true do t[#t + 1] = string.rep(#t .. 'k', 600) end"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> hostile = sound;
        // Every arrival map of the file.
        ASSERT_EQ(3, rewrite_map_rows(hostile, harm + c.fail));
        write_bytes(dsc, hostile);
        forget_bodies_read_again();
        // The memory cap is to stop the string keeper, not the clock, which
        // a loaded machine runs ahead of the work.
        const long clock_limit = dungeon_lua.run_time_limit_ms;
        if (c.fail.find("string.rep") != std::string::npos)
            dungeon_lua.run_time_limit_ms = 0;
        new_game(seed);
        const bool built = build(BRANCH_MAIN_DUNGEON, 1);
        dungeon_lua.run_time_limit_ms = clock_limit;
        ASSERT_TRUE(built);
        EXPECT_EQ(clean, hash_level());
        EXPECT_EQ(clean_monsters, monsters_on_level());
        // The body was read again: the cache holds the map file's bodies.
        EXPECT_EQ(sound, bytes_of(dsc));
    }
}

namespace
{
int stop_point(lua_State*)
{
    wait_at_stop_point();
    return 0;
}
} // namespace

// A process stopped inside a level-builder call (a suspended job, a
// debugger) for longer than the builder's time limit, then continued, kills
// no map: the level is its seed's.
TEST_F(ShippedLevelsTest, ALevelBuiltAcrossAStopOfTheProcessIsItsSeeds)
{
    const int seed = 7;
    new_game(seed);
    ASSERT_TRUE(build(BRANCH_MAIN_DUNGEON, 1));
    const uint64_t clean = hash_level();

    const long limit_ms = 1000;
    const stopped_child_outcome outcome = run_child_stopped_at_its_point(
        [limit_ms]
        {
            // The first map chunk the builder runs stops at the point.
            lua_register(dungeon_lua.lua_state(), "stop_point", stop_point);
            dungeon_lua.lua_execstring("local run = dgn_run_map\n"
                                       "dgn_run_map = function(...)\n"
                                       "  dgn_run_map = run\n"
                                       "  stop_point()\n"
                                       "  return run(...)\n"
                                       "end",
                                       "stopping", 0);
            dungeon_lua.run_time_limit_ms = limit_ms;
            const unsigned long kills = dungeon_lua.kills;
            new_game(seed);
            const bool built = build(BRANCH_MAIN_DUNGEON, 1);
            return make_stringf("built %d, kills %lu, hash %016llx", built,
                                dungeon_lua.kills - kills,
                                static_cast<unsigned long long>(hash_level()));
        },
        std::chrono::milliseconds(2 * limit_ms));
    ASSERT_TRUE(outcome.reached_stop_point) << outcome.child.output;
    EXPECT_TRUE(outcome.stopped);
    ASSERT_TRUE(outcome.child.finished);
    EXPECT_EQ(make_stringf("built 1, kills 0, hash %016llx", static_cast<unsigned long long>(clean)),
              outcome.child.output);
}
