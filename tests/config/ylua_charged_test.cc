// Work done in C for a user script counts against the watchdog: the game's
// bindings by the bytes they take and give, regular-expression searches by
// their steps, the charged library functions, and the watchdog's clock for
// work inside the Lua library that nothing counts.
#include "config/ylua_charged.h"

#include <chrono>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <thread>
#include <vector>

#include "config/command_line.h"
#include "config/init_file.h"
#include "config/macro.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "frontend/libgui.h"
#include "player/journal.h"
#include "chronicle/notes.h"
#include "temp_files.h"
#include "time_limited_child.h"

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
        // The clock is off unless a test sets it: a kill is then the
        // count's, the charge of the work in C that the test runs.
        ylua.run_time_limit_ms = 0;
    }
    void TearDown() override
    {
        ylua.initial_delay = saved_initial;
        ylua.max_delay = saved_max;
        ylua.run_time_limit_ms = saved_limit;
        ylua.lua_execstring("big, r, t = nil, nil, nil", "cleanup", 0);
        lua_gc(ylua.lua_state(), LUA_GCCOLLECT, 0);
    }

    // Runs the script and expects the watchdog's kill. Each script ends of
    // itself unless its work is charged, so with the clock off the kill is
    // the charge's.
    void expect_killed(const std::string& script)
    {
        EXPECT_NE(0, ylua.lua_execstring(script.c_str(), "charged", 0)) << script;
        EXPECT_NE(std::string::npos, ylua.error.find(LUA_KILL_MESSAGE))
            << script << ": " << ylua.error;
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
    // A split is charged for its pieces, each far more work than its byte.
    expect_killed("big = string.rep('|', 3000) for i = 1, 20 do yorel.split(big, '|') end");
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
        "for i = 1, 80 do string.byte(big) end",
        "for i = 1, 80 do string.format('%s', big) end",
        "for i = 1, 80 do string.lower(big) end",
        "for i = 1, 80 do string.reverse(big) end",
        // Each charged by the length of its array, each alone.
        "t = {} for i = 1, 30000 do t[i] = '' end\n"
        "for i = 1, 100 do table.concat(t) end",
        "t = {} for i = 1, 30000 do t[i] = i end\n"
        "for i = 1, 100 do table.insert(t, 1, 0) end",
        "t = {} for i = 1, 30000 do t[i] = i end\n"
        "for i = 1, 100 do table.remove(t, 1) end",
        "t = {} for i = 1, 30000 do t[i] = i end\n"
        "for i = 1, 100 do table.maxn(t) end",
        "t = {} for i = 1, 7000 do t[i] = i end\n"
        "for i = 1, 300 do unpack(t) end",
        // A C function that returns nothing, called for every element.
        "t = {} for i = 1, 30000 do t[i] = i end\n"
        "for i = 1, 100 do table.foreachi(t, math.randomseed) end",
        "t = {} for i = 1, 30000 do t[i] = i end\n"
        "for i = 1, 100 do table.foreach(t, math.randomseed) end",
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
    // 300 ms to come are left out of the time the call worked, which the
    // limit reads. The call's whole time less its worked time is at least
    // the sleeps, however fast or slow the machine.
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
    ylua.run_time_limit_ms = 0;
    const auto not_worked = [](const char* script, std::chrono::milliseconds slept)
    {
        ylua.peak_call_microseconds = 0;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(0, ylua.lua_execstring(script, "paused", 0)) << ylua.error;
        const auto whole = std::chrono::steady_clock::now() - start;
        EXPECT_GE(whole - std::chrono::microseconds(ylua.peak_call_microseconds), slept) << script;
    };
    not_worked("for i = 1, 50 * 10000 do end", std::chrono::milliseconds(500));
    not_worked("assert(yorel.getch() == 121) for i = 1, 30000 do end",
               std::chrono::milliseconds(300));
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
    EXPECT_NE(0, ylua.lua_execfile_at(path));
    EXPECT_NE(std::string::npos, ylua.error.find(LUA_KILL_MESSAGE)) << ylua.error;
}

namespace
{
// A gsub whose every match looks the capture up in a table whose __index is
// a C function over a large table: table.concat of 50,000 empty strings,
// work no byte counts, called from C for each of 100,001 matches.
const char* const GSUB_LOOKUP_ATTACK = "local big = {} for i = 1, 50000 do big[i] = '' end\n"
                                       "setmetatable(big, {__index = table.concat})\n"
                                       "local s = string.rep('x', 100000)\n"
                                       "while true do string.gsub(s, '', big) end\n";

void write_text(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, f);
    fputs(text.c_str(), f);
    fclose(f);
}
} // namespace

// The lookups and calls of a replacement are charged as they happen: the
// attack is stopped whether an init file or a save's .lua side file runs
// it, and the init file is read on past it.
TEST_F(ChargedWork, AGsubWhoseLookupsRunCWorkIsStoppedFromAnInitFileAndASideFile)
{
    temp_directory dir("yorel-gsub");
    const std::string side = dir.path + "hero.lua";
    const std::string init = dir.path + "init.txt";
    write_text(side, GSUB_LOOKUP_ATTACK);
    write_text(init, std::string("{\n") + GSUB_LOOKUP_ATTACK + "}\nhp_warning = 21\n");
    const child_outcome outcome = run_in_time_limited_child(
        [&]
        {
            std::string said;
            const int status = ylua.lua_execfile_at(side);
            said += make_stringf("side file: %s%s\n", status != 0 ? "stopped: " : "ran",
                                 ylua.error.c_str());
            system_environment.init_file = init;
            options.hp_warning = 0;
            load_init_file(true);
            said += make_stringf("init file read on: %d\n", options.hp_warning);
            return said;
        },
        120);
    ASSERT_TRUE(outcome.finished) << outcome.output;
    EXPECT_THAT(outcome.output,
                testing::HasSubstr(std::string("side file: stopped: ") + LUA_KILL_MESSAGE + "\n"));
    EXPECT_THAT(outcome.output, testing::HasSubstr(LUA_KILL_MESSAGE));
    EXPECT_THAT(outcome.output, testing::EndsWith("init file read on: 21\n"));
}

// The clock stops work that no count sees: with the instruction count out
// of reach, the alarm makes the hook fire at the next instruction once the
// call has run its time, in a Lua loop and in a loop of long comparisons.
// The loops never end of themselves, so the kill is the clock's, and it
// comes once the call has worked its time, not before.
TEST_F(ChargedWork, TheClockStopsWorkThatNoCountSees)
{
    const child_outcome outcome = run_in_time_limited_child(
        []
        {
            ylua.hook_instruction_count = 1000000000;
            ylua.run_time_limit_ms = 200;
            std::string said;
            for (const char* script : {"while true do end", "local a = string.rep('x', 2^20)\n"
                                                            "local b = string.rep('x', 2^20)\n"
                                                            "while true do local c = a < b end"})
            {
                ylua.peak_call_microseconds = 0;
                const int status = ylua.lua_execstring(script, "uncounted", 0);
                said +=
                    make_stringf("%s%s\n", status != 0 ? "stopped: " : "ran", ylua.error.c_str());
                said += ylua.peak_call_microseconds >= 200 * 1000 ? "after its time\n"
                                                                  : "too early\n";
            }
            return said;
        },
        60);
    ASSERT_TRUE(outcome.finished) << outcome.output;
    const std::string stopped = std::string("stopped: ") + LUA_KILL_MESSAGE + "\nafter its time\n";
    EXPECT_EQ(stopped + stopped, outcome.output);
}

// An include set by a script in play is charged by the bytes it reads, and
// every include of the game shares one total: the second script's include
// adds to the first's.
TEST_F(ChargedWork, IncludesFromAScriptInPlayAreChargedAndShareTheGamesTotal)
{
    temp_directory dir("yorel-includes");
    const std::string line = "# " + std::string(1000, 'c') + "\n";
    std::string big;
    for (int i = 0; i < 4096; ++i)
        big += line;
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i)
    {
        files.push_back(make_stringf("%sopts%d.txt", dir.path.c_str(), i));
        write_text(files.back(), big);
    }
    const uintmax_t before = options.included_bytes;
    ASSERT_EQ(0, ylua.lua_execstring(("yorel.setopt('include = " + files[0] + "')").c_str(),
                                     "include", 0))
        << ylua.error;
    ASSERT_EQ(0, ylua.lua_execstring(("yorel.setopt('include = " + files[1] + "')").c_str(),
                                     "include", 0))
        << ylua.error;
    EXPECT_EQ(before + 2 * big.size(), options.included_bytes);
    std::string loop = "local files = {";
    for (size_t i = 2; i < files.size(); ++i)
        loop += "'" + files[i] + "',";
    loop += "}\nfor _, f in ipairs(files) do yorel.setopt('include = ' .. f) end\n";
    expect_killed(loop);
    EXPECT_LT(options.included_bytes, before + 10 * big.size());
}

// A hook that adds 4 KB notes without end: the journal holds no more than
// its memory bound, and the notes past it are dropped.
TEST_F(ChargedWork, NotesAHookAddsAreHeldToTheJournalsMemoryBound)
{
    journal_notes.clear();
    const bool were_active = notes_active();
    set_notes_active(true);
    for (int call = 0; call < 2000; ++call)
        ASSERT_EQ(0, ylua.lua_execstring("yorel.take_note(string.rep('n', 4000))", "hook", 0))
            << ylua.error;
    set_notes_active(were_active);
    EXPECT_LE(journal_memory_bytes(), MAX_NOTES_MEMORY_BYTES);
    EXPECT_GT(journal_notes.size(), 500u);
    EXPECT_LT(journal_notes.size(), 2000u);
    journal_notes.clear();
}
