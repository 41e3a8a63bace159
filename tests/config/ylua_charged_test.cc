// Work done in C for a user script counts against the watchdog: the game's
// bindings by the bytes they take and give, regular-expression searches by
// their steps, the charged library functions, and the watchdog's clock for
// work inside the Lua library that nothing counts.
#include "config/ylua_charged.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <thread>

#include "config/macro.h"
#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "frontend/libgui.h"
#include "temp_files.h"

#if defined(__SANITIZE_ADDRESS__)
static const auto CHARGED_SCRIPT_GUARD = std::chrono::seconds(60);
#else
static const auto CHARGED_SCRIPT_GUARD = std::chrono::seconds(10);
#endif

namespace
{
// Short pauses and a short clock, put back afterwards.
class ChargedWork : public testing::Test
{
protected:
    void SetUp() override
    {
        saved_initial = ylua.initial_delay;
        saved_max = ylua.max_delay;
        saved_limit = ylua.run_time_limit_ms;
        ylua.initial_delay = 1;
        ylua.max_delay = 1;
    }
    void TearDown() override
    {
        ylua.initial_delay = saved_initial;
        ylua.max_delay = saved_max;
        ylua.run_time_limit_ms = saved_limit;
        ylua.lua_execstring("big, r, t = nil, nil, nil", "cleanup", 0);
        lua_gc(ylua.lua_state(), LUA_GCCOLLECT, 0);
    }

    // Runs the script and expects the watchdog's kill within the guard.
    void expect_killed(const std::string& script)
    {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_NE(0, ylua.lua_execstring(script.c_str(), "charged", 0)) << script;
        EXPECT_NE(std::string::npos, ylua.error.find(LUA_KILL_MESSAGE))
            << script << ": " << ylua.error;
        EXPECT_LT(std::chrono::steady_clock::now() - start, CHARGED_SCRIPT_GUARD) << script;
        lua_gc(ylua.lua_state(), LUA_GCCOLLECT, 0);
        // The interpreter runs the next script.
        EXPECT_EQ(0, ylua.lua_execstring("local x = yorel.trim(' y ')", "next", 0)) << ylua.error;
    }

    int saved_initial = 0;
    int saved_max = 0;
    long saved_limit = 0;
};

// 256 KB of text: each loop below does 20 MB or more of work in C in a
// few hundred instructions, which the count alone lets through.
const char* const BIG_TEXT = "big = ' ' .. string.rep('x', 256 * 1024 - 2) .. ' '\n";
} // namespace

TEST_F(ChargedWork, BindingsAreChargedByTheBytesTheyTakeAndGive)
{
    const char* const loops[] = {
        "for i = 1, 80 do yorel.trim(big) end",
        "for i = 1, 80 do yorel.split(big, '|') end",
        "for i = 1, 80 do yorel.grammar(big) end",
        "for i = 1, 80 do yorel.article_a(big) end",
        "for i = 1, 80 do yorel.msgch_num(big) end",
        "for i = 1, 80 do yorel.playsound(big) end",
        "for i = 1, 80 do yorel.read_options(big) end",
        "for i = 1, 80 do pmatch('q', big) end",
        "local r = yorel.regex('q') for i = 1, 80 do r:matches(big) end",
        "for i = 1, 80 do local r = options[big] end",
    };
    for (const char* loop : loops)
        expect_killed(std::string(BIG_TEXT) + loop);
}

TEST_F(ChargedWork, CountsAndTablesAreChargedByTheirSize)
{
    expect_killed("for i = 1, 20 do yorel.roll_dice(1000000, 6) end");
    expect_killed("for i = 1, 20 do yorel.random2avg(6, 1000000) end");
    expect_killed("for i = 1, 20 do yorel.random_range(1, 6, 1000000) end");
    expect_killed("t = {} for i = 1, 20000 do t[i] = 1 end\n"
                  "for i = 1, 100 do yorel.random_element(t) end");
}

TEST_F(ChargedWork, RegularExpressionsChargeTheirStepsAndWeighTheirPatterns)
{
    // Each search spends its match limit (about 230,000 steps) on 41 bytes.
    expect_killed("local r = yorel.regex('(a|aa)*[bc]')\n"
                  "for i = 1, 150 do r:matches(string.rep('a', 40) .. 'd') end");
    expect_killed("local f = yorel.message_filter('(a|aa)*[bc]')\n"
                  "for i = 1, 150 do f:matches(string.rep('a', 40) .. 'd', 0) end");
    // The compiled patterns held by a script count against its memory.
    EXPECT_NE(0, ylua.lua_execstring("t = {}\n"
                                     "for i = 1, 2000 do\n"
                                     "  t[i] = yorel.regex(string.rep('[ab]', 250) .. i)\n"
                                     "end",
                                     "patterns", 0));
    EXPECT_NE(std::string::npos, ylua.error.find("not enough memory")) << ylua.error;
    // What a pattern finds stays the same.
    ylua.lua_execstring("t = nil", "patterns", 0);
    lua_gc(ylua.lua_state(), LUA_GCCOLLECT, 0);
    EXPECT_EQ(0, ylua.lua_execstring("assert(yorel.regex('^b.t$'):matches('bat'))\n"
                                     "assert(not yorel.regex('^b.t$'):matches('bats'))\n"
                                     "assert(pmatch('BAT', 'a bat', false))\n"
                                     "assert(not pmatch('(', 'a bat'))",
                                     "patterns", 0))
        << ylua.error;
}

TEST_F(ChargedWork, LibraryFunctionsThatHideWorkAreCharged)
{
    const char* const loops[] = {
        "local s = string.rep('7', 256 * 1024) for i = 1, 80 do tonumber(s) end",
        "for i = 1, 80 do string.upper(big) end",
        "for i = 1, 80 do big:sub(2) end",
        "for i = 1, 80 do tostring(big) end",
        "local chunk = '--' .. big for i = 1, 80 do loadstring(chunk) end",
        "local t = {big, big} for i = 1, 80 do table.concat(t) end",
        "t = {} for i = 1, 30000 do t[i] = i end\n"
        "for i = 1, 100 do table.insert(t, 1, 0) table.remove(t, 1) end",
        // A sort of 30,000 numbers makes about a million comparisons.
        "t = {} for i = 1, 30000 do t[i] = (i * 7919) % 30000 end\n"
        "for i = 1, 20 do table.sort(t) end",
    };
    for (const char* loop : loops)
        expect_killed(std::string(BIG_TEXT) + loop);
}

TEST_F(ChargedWork, TheSortOrdersAsTheLibraryDoes)
{
    EXPECT_EQ(0, ylua.lua_execstring(
                     "local function same(a, b)\n"
                     "  if #a ~= #b then return false end\n"
                     "  for i = 1, #a do if a[i] ~= b[i] then return false end end\n"
                     "  return true\n"
                     "end\n"
                     "local cases = {\n"
                     "  {{}, {}}, {{1}, {1}}, {{2, 1}, {1, 2}}, {{3, 1, 2, 1}, {1, 1, 2, 3}},\n"
                     "  {{'b', 'a', 'c'}, {'a', 'b', 'c'}},\n"
                     "  {{5, 4, 3, 2, 1, 0, -1}, {-1, 0, 1, 2, 3, 4, 5}},\n"
                     "}\n"
                     "for _, c in ipairs(cases) do\n"
                     "  table.sort(c[1]) assert(same(c[1], c[2]))\n"
                     "end\n"
                     "local t = {1, 3, 2, 5, 4}\n"
                     "table.sort(t, function(a, b) return a > b end)\n"
                     "assert(same(t, {5, 4, 3, 2, 1}))\n"
                     "local big = {} for i = 1, 1000 do big[i] = (i * 37) % 1000 end\n"
                     "table.sort(big) for i = 1, 1000 do assert(big[i] == i - 1) end\n"
                     "assert(not pcall(table.sort, {1, 'a'}))\n"
                     "assert(not pcall(table.sort, {2, 1}, 5))\n"
                     "assert(select(2, pcall(table.sort, {2, 1}, function() error('cmp', 0) end))"
                     " == 'cmp')\n"
                     "assert(tonumber('0x10') == 16 and tonumber('z', 36) == 35)\n"
                     "assert(tonumber('x') == nil and table.concat({1, 2}, '-') == '1-2')",
                     "sort", 0))
        << ylua.error;
}

TEST_F(ChargedWork, TheClockStopsWorkThatNothingCounts)
{
    // Comparing two equal 900 KB strings is one instruction each time.
    ylua.run_time_limit_ms = 200;
    expect_killed("local a = string.rep('x', 900000)\n"
                  "local b = a\n"
                  "for i = 1, 50000 do local c = a < b end");
    // The watchdog's own pauses and the waits for a key are no work: with a
    // console that really sleeps, 50 pauses of 10 ms and a key that takes
    // 300 ms to come pass the limit, the work between them does not.
    struct sleeping_console : region_text_console
    {
        void delay_ms(int ms) override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
        int get_key() override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return static_cast<int>('y');
        }
    } sleeping;
    auto* const saved_console = text_console.install(&sleeping);
    reset_key_buffer();
    ylua.initial_delay = 10;
    ylua.max_delay = 10;
    ylua.run_time_limit_ms = 100;
    EXPECT_EQ(0, ylua.lua_execstring("for i = 1, 50 * 10000 do end", "paused", 0)) << ylua.error;
    EXPECT_EQ(0, ylua.lua_execstring("assert(yorel.getch() == 121) for i = 1, 30000 do end",
                                     "waiting", 0))
        << ylua.error;
    text_console.install(saved_console);
}

TEST_F(ChargedWork, ASavesLuaDataIsWatchedAsItLoads)
{
    temp_directory dir("yorel-lua-side");
    const std::string path = dir.path + "game.lua";
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, f);
    fputs("local t = {} for i = 1, 30000 do t[i] = (i * 7919) % 30000 end\n"
          "for i = 1, 20 do table.sort(t) end\n",
          f);
    fclose(f);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(0, ylua.lua_execfile_at(path));
    EXPECT_NE(std::string::npos, ylua.error.find(LUA_KILL_MESSAGE)) << ylua.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, CHARGED_SCRIPT_GUARD);
}
