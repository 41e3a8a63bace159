// Whole games' worth of levels under the level builder's interpreter: every
// level of every branch of a game, seed after seed, each game's levels
// hashed together, and the most instructions, working time and memory any
// outermost call of the interpreter reached: the instructions and the
// memory must stay far inside their limits (a tenth at most); the time,
// which a loaded machine stretches, is only reported. Run as part of the suite it builds two
// games; the environment asks for a sweep of many, written to a file a line
// a game (`<seed> <hash>`) and a last line of the figures, so two builds of
// the game can be compared:
//   YOREL_LEVEL_SWEEP_GAMES  how many games (default 2)
//   YOREL_LEVEL_SWEEP_FIRST  the first game's seed (default 1)
//   YOREL_LEVEL_SWEEP_OUT    the file the lines go to (none by default)
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "level_hash.h"
#include "shipped_levels_fixture.h"
#include "world/branch.h"

namespace
{
long environment_number(const char* name, long fallback)
{
    const char* text = getenv(name);
    return text && *text ? strtol(text, nullptr, 10) : fallback;
}
} // namespace

namespace
{
// The figures count from the reading of the map files on: what other tests
// of the process ran in the interpreter before is none of the sweep's. The
// memory is what the sweep adds to what the interpreter held at its start,
// since a test that ran before may leave its globals behind.
class LevelSweepTest : public ShippedLevelsTest
{
protected:
    void SetUp() override
    {
        dungeon_lua.peak_instructions = 0;
        dungeon_lua.peak_call_microseconds = 0;
        start_memory = dungeon_lua.memory_in_use;
        dungeon_lua.peak_memory = start_memory;
        ShippedLevelsTest::SetUp();
    }

    long start_memory = 0;
};

} // namespace

TEST_F(LevelSweepTest, ASweepOfWholeGamesBuildsEveryLevel)
{
    const long games = environment_number("YOREL_LEVEL_SWEEP_GAMES", 2);
    const long first = environment_number("YOREL_LEVEL_SWEEP_FIRST", 1);
    const char* out_name = getenv("YOREL_LEVEL_SWEEP_OUT");
    FILE* out = out_name && *out_name ? fopen(out_name, "w") : nullptr;
    for (long seed = first; seed < first + games; ++seed)
    {
        new_game(static_cast<int>(seed));
        level_hash game;
        for (int branch = 0; branch < NUM_BRANCHES; ++branch)
            for (int depth = 1; depth <= branches[branch].depth; ++depth)
            {
                ASSERT_TRUE(build(branch, depth))
                    << "seed " << seed << ", " << branches[branch].abbreviation << ":" << depth;
                game.add(static_cast<int64_t>(hash_level()));
            }
        if (out)
        {
            fprintf(out, "%ld %016llx\n", seed, static_cast<unsigned long long>(game.h));
            fflush(out);
        }
    }
    const std::string figures = make_stringf(
        "instructions %ld of %ld, working time %lld us of %ld ms, memory %ld of %ld bytes",
        dungeon_lua.peak_instructions, dungeon_lua.instruction_limit,
        dungeon_lua.peak_call_microseconds, dungeon_lua.run_time_limit_ms,
        dungeon_lua.peak_memory - start_memory, dungeon_lua.memory_cap);
    if (out)
    {
        fprintf(out, "figures: %s\n", figures.c_str());
        fclose(out);
    }
    EXPECT_LE(dungeon_lua.peak_instructions, dungeon_lua.instruction_limit / 10) << figures;
    EXPECT_LE(dungeon_lua.peak_memory - start_memory, dungeon_lua.memory_cap / 10) << figures;
}
