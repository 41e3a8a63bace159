// The Lua wrapper: calls by name and by signature, loaders, the guards of
// the user interpreter and the persistent data of a saved game.
#include "config/ylua.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <unistd.h>

#include "actions/interrupts.h"
#include "config/macro.h"
#include "config/option_line.h"
#include "config/options.h"
#include "config/ylua_call.h"
#include "foundation/coord.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "levelgen/luadgn.h"
#include "temp_files.h"
#include "time_limited_child.h"

namespace fs = std::filesystem;

namespace
{
// Runs Lua text in an interpreter and expects it to succeed.
void run(YLua& lua, const char* code)
{
    ASSERT_EQ(0, lua.lua_execstring(code, "test", 0)) << lua.error;
}

// The Lua types of the arguments a function receives, joined by commas.
const char* const kinds_fn = "function kinds(...)\n"
                             "  local t = {}\n"
                             "  for i = 1, select('#', ...) do t[i] = type((select(i, ...))) end\n"
                             "  return table.concat(t, ',')\n"
                             "end";

// Data files for the loaders live under "dat/luatest/" beside the test
// program, one of the places the data search looks.
class lua_data_files : public testing::Test
{
protected:
    void SetUp() override
    {
        char buf[4096];
        const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
        ASSERT_GT(n, 0);
        dir = fs::path(std::string(buf, n)).parent_path() / "dat" / "luatest";
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        for (const std::string& name : written)
            fs::remove(dir / name, ec);
    }
    // Writes a file and returns its name for the loaders.
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        written.push_back(name);
        return "luatest/" + name;
    }

    fs::path dir;
    std::vector<std::string> written;
};
} // namespace

TEST(YLuaSignature, EachArgumentLetterPushesItsType)
{
    run(ylua, kinds_fn);
    int object = 0;
    const int number = 7;
    const char* text = "seen";
    const coord_def where(3, -4);
    struct case_t
    {
        interrupt_argument arg;
        const char* expected;
    };
    const case_t interrupts[] = {
        {{INTERRUPT_DATA_INT, &number, ""}, "number"},
        {{INTERRUPT_DATA_STRING, text, ""}, "string"},
        {{INTERRUPT_DATA_MONSTER, &object, ""}, "userdata"},
        {{INTERRUPT_DATA_COORD, &where, ""}, "number,number"},
        {{INTERRUPT_DATA_NONE, &number, ""}, "nil"},
        {{INTERRUPT_DATA_INT, nullptr, ""}, "nil"},
    };
    for (const case_t& c : interrupts)
    {
        std::string out;
        ASSERT_TRUE(ylua.lua_call_signature("kinds", "A>s", &c.arg, &out)) << ylua.error;
        EXPECT_EQ(c.expected, out);
    }

    std::string out;
    ASSERT_TRUE(ylua.lua_call_signature("kinds", "bdLsusMD>s", 1, 2, 3, "x", &object,
                                        static_cast<const char*>(nullptr), nullptr, 9, &out));
    EXPECT_EQ("boolean,number,number,string,userdata,nil,userdata,userdata", out);

    // A letter outside the table takes nothing and pushes nothing.
    ASSERT_TRUE(ylua.lua_call_signature("kinds", "sx>s", "a", &out));
    EXPECT_EQ("string", out);
}

TEST(YLuaSignature, ValuesArriveAndResultsAreStoredByType)
{
    run(ylua, "function echo(b, d, s, u) return not b, d * 2, s .. '!', u end\n"
              "function wrong() return 1, 'twelve', {}, 5 end");
    int object = 0;
    bool b = true;
    int d = 0;
    std::string s;
    void* u = nullptr;
    ASSERT_TRUE(ylua.lua_call_signature("echo", "bdsu>bdsu", 1, 21, "hi", &object, &b, &d, &s, &u));
    EXPECT_FALSE(b);
    EXPECT_EQ(42, d);
    EXPECT_EQ("hi!", s);
    EXPECT_EQ(&object, u);

    // A result of the wrong type leaves its out-pointer as it was; a number
    // converts to a string.
    b = false;
    d = 5;
    s = "old";
    u = &object;
    ASSERT_TRUE(ylua.lua_call_signature("wrong", ">bdsu", &b, &d, &s, &u));
    EXPECT_TRUE(b);
    EXPECT_EQ(5, d);
    EXPECT_EQ("old", s);
    EXPECT_EQ(&object, u);
    run(ylua, "function numtext() return 12 end");
    ASSERT_TRUE(ylua.lua_call_signature("numtext", ">s", &s));
    EXPECT_EQ("12", s);
}

TEST(YLuaSignature, CountedSignatureLeavesResultsOnTheStack)
{
    run(ylua, "function c_interrupt_activity(a, i, x, y) return a .. i .. x .. y, 'extra' end");
    lua_State* ls = ylua.lua_state();
    const int top = lua_gettop(ls);
    const coord_def where(5, 6);
    const interrupt_argument arg{INTERRUPT_DATA_COORD, &where, ""};
    ASSERT_TRUE(ylua.lua_call_signature("c_interrupt_activity", "1:ssA", "rest", "hp", &arg));
    ASSERT_EQ(top + 1, lua_gettop(ls));
    std::string out;
    ylua.lua_fetch_results(">s", &out);
    EXPECT_EQ("resthp56", out);
    EXPECT_EQ(top, lua_gettop(ls));
}

TEST(YLuaCalls, MissingFunctionsAreNoErrors)
{
    lua_State* ls = ylua.lua_state();
    const int top = lua_gettop(ls);
    ylua.error = "stale";
    EXPECT_FALSE(ylua.lua_call_signature("no_such_hook", "s", "x"));
    EXPECT_EQ("", ylua.error);
    EXPECT_TRUE(ylua.lua_call_boolean(true, "no_such_hook", "s", "x"));
    EXPECT_FALSE(ylua.lua_call_boolean(false, "no_such_hook", "s", "x"));
    lua_pushnumber(ls, 1);
    lua_pushnumber(ls, 2);
    EXPECT_FALSE(ylua.lua_call_function("no_such_hook", 2, 0));
    EXPECT_FALSE(ylua.lua_call_hook_list("no_such_table", "b", 1));
    EXPECT_EQ("", ylua.error);
    EXPECT_EQ(top, lua_gettop(ls));
}

TEST(YLuaCalls, FailuresCarryTheMessageAndRestoreTheStack)
{
    run(ylua, "function broken(x) error('bad ' .. x, 0) end\n"
              "function yes() return 1 end");
    lua_State* ls = ylua.lua_state();
    const int top = lua_gettop(ls);
    EXPECT_FALSE(ylua.lua_call_signature("broken", "s", "input"));
    EXPECT_EQ("bad input", ylua.error);
    EXPECT_TRUE(ylua.lua_call_boolean(true, "broken", "s", "x"));
    EXPECT_EQ("bad x", ylua.error);
    EXPECT_TRUE(ylua.lua_call_boolean(false, "yes", ""));
    EXPECT_EQ("", ylua.error);
    EXPECT_EQ(top, lua_gettop(ls));
    EXPECT_NE(0, ylua.lua_execstring("this is not lua", "test", 0));
    EXPECT_NE(std::string::npos, ylua.error.find("test"));
    EXPECT_EQ(top, lua_gettop(ls));
}

TEST(YLuaCalls, ByNameWithAndWithoutAName)
{
    run(ylua, "function add(a, b) return a + b end");
    lua_State* ls = ylua.lua_state();
    const int top = lua_gettop(ls);
    lua_pushnumber(ls, 2);
    lua_pushnumber(ls, 3);
    ASSERT_TRUE(ylua.lua_call_function("add", 2, 1));
    EXPECT_EQ(5, lua_tonumber(ls, -1));
    lua_pop(ls, 1);

    lua_getglobal(ls, "add");
    lua_pushnumber(ls, 4);
    lua_pushnumber(ls, 4);
    ASSERT_TRUE(ylua.lua_call_function(nullptr, 2, 1));
    EXPECT_EQ(8, lua_tonumber(ls, -1));
    lua_pop(ls, 1);
    EXPECT_EQ(top, lua_gettop(ls));
}

TEST(YLuaCalls, HookListCallsEachFunctionUntilTheFirstGap)
{
    run(ylua, "seen = ''\n"
              "hooks = { function(x) seen = seen .. 'a' .. x end,\n"
              "          function(x) seen = seen .. 'b' .. x; error('second', 0) end,\n"
              "          function(x) seen = seen .. 'c' .. x end,\n"
              "          'stop',\n"
              "          function(x) seen = seen .. 'never' end }");
    lua_State* ls = ylua.lua_state();
    const int top = lua_gettop(ls);
    EXPECT_TRUE(ylua.lua_call_hook_list("hooks", "s", "!"));
    // The error text tells only of the last function called.
    EXPECT_EQ("", ylua.error);
    EXPECT_EQ(top, lua_gettop(ls));
    lua_getglobal(ls, "seen");
    EXPECT_STREQ("a!b!c!", lua_tostring(ls, -1));
    lua_pop(ls, 1);

    // The start-up table exists and is empty.
    EXPECT_TRUE(ylua.lua_call_hook_list("chk_startgame", "b", 1));
}

TEST(YLuaCalls, KeyBindingNamesCountUp)
{
    lua_State* ls = ylua.lua_state();
    const int top = lua_gettop(ls);
    // The names go on from the interpreter's own count, which earlier
    // bindings of this interpreter have raised.
    const unsigned long first = ylua.bound_function_count();
    for (unsigned long n = first; n < first + 3; ++n)
    {
        run(ylua, "function bound() return 'k' end");
        lua_getglobal(ls, "bound");
        EXPECT_EQ("__cru" + std::to_string(n), ylua.bind_key_to_lua());
    }
    EXPECT_EQ(top, lua_gettop(ls));
    lua_getfield(ls, LUA_REGISTRYINDEX, ("__cru" + std::to_string(first + 1)).c_str());
    EXPECT_TRUE(lua_isfunction(ls, -1));
    lua_pop(ls, 1);
}

TEST(YLuaState, UserInterpreterOpensOnlyTheSafeLibraries)
{
    run(ylua, "assert(io == nil and os == nil and debug == nil and package == nil)\n"
              "assert(string.dump == nil and newproxy == nil)\n"
              "assert(type(string.format) == 'function' and type(table.insert) == 'function')\n"
              "assert(type(math.floor) == 'function' and type(pmatch) == 'function')\n"
              "assert(type(util.split) == 'function' and type(macro.keys) == 'function')\n"
              "assert(type(add_startgame_hook) == 'function')");
    // The dungeon interpreter has the same libraries, without the user base.
    run(dungeon_lua, "assert(io == nil and os == nil and type(string.dump) == 'function')\n"
                     "assert(add_startgame_hook == nil and type(util.trim) == 'function')");
    EXPECT_TRUE(lua_is_managed_vm(ylua.lua_state()));
    EXPECT_FALSE(lua_is_managed_vm(dungeon_lua.lua_state()));
    EXPECT_EQ(&ylua, &get_lua_owner(ylua.lua_state()));
    EXPECT_EQ(&dungeon_lua, &get_lua_owner(dungeon_lua.lua_state()));
}

TEST(YLuaState, ForbiddenOperationsOnlyInTheUserInterpreter)
{
    auto forbidden = [](lua_State* ls) -> int
    {
        forbid_in_user_script(ls);
        lua_pushstring(ls, "done");
        return 1;
    };
    for (YLua* lua : {&ylua, &dungeon_lua})
    {
        lua_register(lua->lua_state(), "change_world", forbidden);
        run(*lua, "function try() return change_world() end");
        std::string out;
        const bool ok = lua->lua_call_signature("try", ">s", &out);
        if (lua == &ylua)
        {
            EXPECT_FALSE(ok);
            EXPECT_EQ("Operation forbidden in end-user script", ylua.error);
        }
        else
        {
            EXPECT_TRUE(ok);
            EXPECT_EQ("done", out);
        }
    }
}

TEST(YLuaState, BinaryChunksAreRefusedByEveryLoader)
{
    // The dungeon interpreter can still make bytecode; no loader takes it.
    run(dungeon_lua, "local code = string.dump(function() return 1 end)\n"
                     "local f, err = loadstring(code)\n"
                     "assert(f == nil and string.find(err, 'binary'))\n"
                     "local sent = false\n"
                     "f, err = load(function() if sent then return nil end sent = true\n"
                     "                          return code end)\n"
                     "assert(f == nil and string.find(err, 'binary'))\n"
                     "bytecode = code");
    lua_State* dls = dungeon_lua.lua_state();
    lua_getglobal(dls, "bytecode");
    size_t length = 0;
    const char* code = lua_tolstring(dls, -1, &length);
    const std::string bytecode(code, length);
    lua_pop(dls, 1);

    for (YLua* lua : {&ylua, &dungeon_lua})
    {
        const int top = lua_gettop(lua->lua_state());
        EXPECT_NE(0, lua->lua_loadbuffer(bytecode.data(), bytecode.size(), "bytes"));
        EXPECT_NE(std::string::npos, lua->error.find("binary"));
        EXPECT_EQ(top, lua_gettop(lua->lua_state()));
    }
    run(ylua, "local f, err = loadstring('\\27Lua anything')\n"
              "assert(f == nil and string.find(err, 'binary'))\n"
              "f = loadstring('return 2 + 2')\n"
              "assert(f() == 4)\n"
              "local parts = { 'return ', '3' }\n"
              "f = load(function() return table.remove(parts, 1) end)\n"
              "assert(f() == 3)");
}

TEST_F(lua_data_files, ExecfileRunsAFileOncePerInterpreter)
{
    const std::string counter = write("counter.lua", "runs = (runs or 0) + 1\n");
    const std::string broken = write("broken.lua", "runs = runs + 100\nerror('stop here', 0)\n");
    for (YLua* lua : {&ylua, &dungeon_lua})
    {
        EXPECT_EQ(0, lua->lua_execfile(counter.c_str()));
        EXPECT_EQ(0, lua->lua_execfile(counter.c_str()));
        EXPECT_NE(0, lua->lua_execfile(broken.c_str()));
        EXPECT_EQ("stop here", lua->error);
        // The second call returns 0 although the first failed.
        EXPECT_EQ(0, lua->lua_execfile(broken.c_str()));
        run(*lua, "assert(runs == 101, runs)");
    }
}

TEST_F(lua_data_files, DofileLoadfileAndRequire)
{
    const std::string pair = write("pair.lua", "#!shebang line is skipped\nreturn 'one', 'two'\n");
    const std::string once = write("once.lua", "loaded_once = (loaded_once or 0) + 1\n");
    const std::string fails = write("fails.lua", "error('required file failed', 0)\n");
    const std::string binary = write("binary.lua", "\033Lua compiled");
    const std::string script =
        "local a, b, c = dofile('" + pair + "')\n"
        + "assert(a == 'one' and b == 'two' and c == nil)\n" + "assert(select('#', dofile('" + pair
        + "')) == 2)\n" + "assert(loadfile('" + pair + "')() == 'one')\n" + "assert(require('"
        + once + "') == true)\n" + "assert(require('" + once + "') == true)\n"
        + "assert(loaded_once == 1)\n" + "local ok, err = pcall(require, '" + fails + "')\n"
        + "assert(not ok and err == 'required file failed', err)\n" + "local f, why = loadfile('"
        + binary + "')\n" + "assert(f == nil and string.find(why, 'binary'), why)\n"
        + "f, why = loadfile('luatest/absent.lua')\n"
        + "assert(f == nil and why == 'Can\\'t find \"luatest/absent.lua\"')";
    run(ylua, script.c_str());
    run(dungeon_lua, script.c_str());
}

TEST(YLuaFiles, FileNamesThatAreRefused)
{
    struct case_t
    {
        const char* name;
        bool user_ok;
        bool dungeon_ok;
    };
    const case_t cases[] = {
        {"luatest/ok.lua", true, true}, {"ylua/util.lua", false, true},
        {"YLua/Util.lua", false, true}, {"../etc/x.lua", false, false},
        {"a;b.lua", false, false},      {"a|b", false, false},
        {"$HOME/x", false, false},      {"what?.lua", false, false},
        {"back\\slash", false, false},  {"line\nbreak", false, false},
    };
    for (const case_t& c : cases)
    {
        EXPECT_EQ(c.user_ok, valid_lua_filename(c.name, false)) << c.name;
        EXPECT_EQ(c.dungeon_ok, valid_lua_filename(c.name, true)) << c.name;
    }
    run(ylua, "local ok, err = pcall(dofile, 'ylua/util.lua')\n"
              "assert(not ok and err == 'invalid filename: ylua/util.lua', err)\n"
              "ok, err = pcall(dofile, 'dat/YLUA/macro.lua')\n"
              "assert(not ok and err == 'invalid filename: dat/YLUA/macro.lua', err)\n"
              "ok, err = pcall(require, 'ylua/other.lua')\n"
              "assert(not ok and err == 'invalid filename: ylua/other.lua', err)");
    // The dungeon interpreter finds the game's own scripts.
    run(dungeon_lua, "util = nil\n"
                     "dofile('ylua/util.lua')\n"
                     "assert(type(util.split) == 'function')\n"
                     "local ok, err = pcall(dofile, '../ylua/util.lua')\n"
                     "assert(not ok and err == 'invalid filename: ../ylua/util.lua', err)");
}

TEST(YLuaWatchdog, DelaysDoubleUpToTheMaximum)
{
    std::vector<int> delays;
    int delay = 0;
    for (int i = 0; i < 13; ++i)
        delays.push_back(delay = watchdog_next_delay(delay, 2, 800));
    const std::vector<int> expected = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 1024, 1024, 1024};
    EXPECT_EQ(expected, delays);
}

// Short pauses keep the runaway tests quick; the count of hook events is
// what stops a script.
static void quick_watchdog()
{
    ylua.initial_delay = 1;
    ylua.max_delay = 1;
}

TEST(YLuaWatchdog, RunawayLoopsAreKilledWhateverProtectsThem)
{
    quick_watchdog();
    // With the clock off, the kill is the count's: every hit spent.
    const long clock_limit = ylua.run_time_limit_ms;
    ylua.run_time_limit_ms = 0;
    const char* const loops[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "while true do xpcall(function() while true do end end, function(e) return 'no' end) end",
        "while true do\n"
        "  coroutine.resume(coroutine.create(function() while true do end end))\n"
        "end",
        "local ok = pcall(function() while true do end end)\n"
        "while true do end",
    };
    for (const char* loop : loops)
    {
        EXPECT_NE(0, ylua.lua_execstring(loop, "runaway", 0)) << loop;
        EXPECT_NE(std::string::npos, ylua.error.find("666: Killing badly-behaved Lua script."))
            << loop << ": " << ylua.error;
        EXPECT_EQ(LUA_WATCHDOG_MAX_HITS, ylua.hook_hits);
    }
    ylua.run_time_limit_ms = clock_limit;
    // The next call starts afresh.
    run(ylua, "x = 0 for i = 1, 1000 do x = x + i end");
    EXPECT_LT(ylua.hook_hits, LUA_WATCHDOG_MAX_HITS);
}

TEST(YLuaWatchdog, GuardedPcallBehavesLikePcallOtherwise)
{
    run(ylua, "local ok, a, b = pcall(function(x, y) return x + y, 'two' end, 1, 2)\n"
              "assert(ok == true and a == 3 and b == 'two')\n"
              "local ok2, err = pcall(error, 'plain', 0)\n"
              "assert(ok2 == false and err == 'plain')\n"
              "local ok3, err3 = xpcall(function() error('inner', 0) end,\n"
              "                         function(e) return 'handled ' .. e end)\n"
              "assert(ok3 == false and err3 == 'handled inner')\n"
              "assert(select(2, xpcall(function() return 5 end, print)) == 5)");
    EXPECT_NE(0, ylua.lua_execstring("pcall(error, {})", "test", 0));
    EXPECT_EQ("667: Malformed response to guarded pcall.", ylua.error);
}

// The level builder's interpreter is watched without pauses: an ordinary
// long loop runs, a runaway one is killed at its instruction limit whatever
// protects it, a binding asked for endless work in C is charged for it
// first, and a script that keeps strings stops at its memory cap.
TEST(YLuaWatchdog, TheLevelBuildersInterpreterIsWatchedWithoutPauses)
{
    run(dungeon_lua, "local n = 0 for i = 1, 3000000 do n = n + 1 end");
    EXPECT_EQ(0, dungeon_lua.hook_hits);
    EXPECT_GE(dungeon_lua.instructions_run, 3000000);
    const child_outcome outcome = run_in_time_limited_child(
        []
        {
            init_dungeon_lua();
            std::string said;
            for (const char* script :
                 {"while true do end", "while true do pcall(function() while true do end end) end",
                  "while true do\n"
                  "  coroutine.resume(coroutine.create(function() while true do end end))\n"
                  "end",
                  "dgn.fill_area(1, 1, 78, 68, 'floor')\n"
                  "dgn.spotty_level(true, 2^31 - 1, false)",
                  "local kept = {} while true do kept[#kept + 1] = string.rep(#kept .. 'k', 20) "
                  "end"})
            {
                // Each is to be stopped by the instruction limit or the
                // memory cap: the clock, which a loaded machine runs ahead
                // of the work, is kept out of it, and a kill tells whether
                // the call had run past its limit. The keeper's strings
                // differ all along their length: strings that differ only
                // at their end share a hash slot of the interpreter's string
                // table and make each new one a long search, which only the
                // clock stops.
                const long clock_limit = dungeon_lua.run_time_limit_ms;
                dungeon_lua.run_time_limit_ms = 0;
                const int status = dungeon_lua.lua_execstring(script, "runaway", 0);
                dungeon_lua.run_time_limit_ms = clock_limit;
                const bool past_limit =
                    dungeon_lua.instructions_run > dungeon_lua.instruction_limit;
                said += make_stringf("%s %s, %s\n", status != 0 ? "stopped:" : "ran",
                                     dungeon_lua.error.c_str(),
                                     past_limit ? "past the limit" : "within the limit");
                said += dungeon_lua.memory_in_use <= LEVEL_LUA_MEMORY_CAP ? "" : "past the cap\n";
                lua_gc(dungeon_lua.lua_state(), LUA_GCCOLLECT, 0);
            }
            return said;
        },
        120);
    ASSERT_TRUE(outcome.finished) << outcome.output;
    const std::string killed = std::string("stopped: ") + LUA_KILL_MESSAGE + ", past the limit\n";
    EXPECT_EQ(killed + killed + killed + killed + "stopped: not enough memory, within the limit\n",
              outcome.output);
}

// A data folder named by `yorel_dir` is outside input like the init file
// that names it: a dungeon.lua of its that loops, or that keeps strings,
// ends the start-up by name instead of hanging or growing it.
TEST(YLuaWatchdogDeathTest, ADataFolderNamedFromOutsideCannotHangTheLevelBuilder)
{
    temp_directory dir("yorel-data-folder");
    std::filesystem::create_directories(dir.path + "ylua");
    const struct
    {
        const char* script;
        const char* message;
    } cases[] = {
        {"while true do end", LUA_KILL_MESSAGE},
        {"local kept = {}\n"
         "while true do pcall(function()\n"
         "  kept[#kept + 1] = string.rep(#kept .. 'k', 600) end) end",
         "not enough memory"},
    };
    for (const auto& [script, message] : cases)
    {
        std::ofstream(dir.path + "ylua/dungeon.lua") << script;
        const child_outcome outcome = run_in_time_limited_child(
            [&]
            {
                apply_option_line(options, "yorel_dir = " + dir.path, false);
                YLua level_builder(false);
                // A script to be stopped by the memory cap runs without the
                // clock, which a loaded machine runs ahead of its work (its
                // strings differ all along their length, as above).
                if (strcmp(message, LUA_KILL_MESSAGE) != 0)
                    level_builder.run_time_limit_ms = 0;
                level_builder.lua_execfile("ylua/dungeon.lua", true, true);
                return std::string("ran on");
            },
            120);
        ASSERT_TRUE(outcome.finished) << script << ": " << outcome.output;
        EXPECT_EQ(EXIT_DATA_ERROR, outcome.exit_code) << script;
        EXPECT_NE(
            std::string::npos,
            outcome.output.find(std::string("Lua execfile error (ylua/dungeon.lua): ") + message))
            << script << ": " << outcome.output;
    }
}

TEST(YLuaMemory, AllocationBombStopsAtTheCap)
{
    quick_watchdog();
    // A script that swallows its memory errors runs on until the watchdog,
    // or until an allocation outside its pcall fails.
    const char* const bombs[] = {
        "local t = {} while true do t[#t + 1] = string.rep('x', 1000) .. #t end",
        "local s = 'x' while true do s = s .. s end",
        "local t = {}\n"
        "local function add() t[#t + 1] = {1, 2, 3, 4} end\n"
        "while true do pcall(add) end",
    };
    for (const char* bomb : bombs)
    {
        EXPECT_NE(0, ylua.lua_execstring(bomb, "bomb", 0)) << bomb;
        EXPECT_TRUE(ylua.error.find("not enough memory") != std::string::npos
                    || ylua.error.find(LUA_KILL_MESSAGE) != std::string::npos)
            << ylua.error;
        EXPECT_LE(ylua.memory_in_use, LUA_MEMORY_CAP);
        lua_gc(ylua.lua_state(), LUA_GCCOLLECT, 0);
    }
    // The interpreter goes on working.
    run(ylua, "after = string.rep('y', 1000)");
}

// Hostile scripts: each ends in an error, and the interpreter runs the next
// script. The clock is off, so what ends each is its own error, the count or
// a binding's charge, not the machine's speed.
TEST(YLuaHostile, EachScriptEndsInAnErrorAndTheNextOneRuns)
{
    const int saved_initial = ylua.initial_delay;
    const int saved_max = ylua.max_delay;
    quick_watchdog();
    struct case_t
    {
        const char* script;
        const char* message;
    };
    const case_t cases[] = {
        // The metatable of game userdata stays the game's.
        {"local m = yorel.regex('a').__index\n"
         "m.__gc = function() while true do end end",
         "attempt to index local 'm' (a nil value)"},
        {"yorel.regex('a').__gc = function() while true do end end",
         "attempt to index a userdata value"},
        {"getmetatable(yorel.message_filter('x')).__gc = error", "attempt to index a string value"},
        {"rawset(getmetatable(yorel.regex('a')), '__gc', error)", "table expected, got string"},
        {"setmetatable(yorel.regex('a'), {__gc = function() while true do end end})",
         "table expected, got userdata"},
        {"local p = newproxy(true)", "attempt to call global 'newproxy'"},
        // Searches the watchdog cannot see.
        {"string.find(string.rep('a', 30), string.rep('a*', 30) .. 'b')", "pattern too complex"},
        {"while true do pcall(string.match, string.rep('a', 25), string.rep('.-', 25) .. 'x') end",
         LUA_KILL_MESSAGE},
        {"while true do local s = string.rep('x', 200000) end", LUA_KILL_MESSAGE},
        // Strings past the cap.
        {"local s = string.rep('x', 2^40)", "result too large"},
        {"local s = string.rep('x', 2^20) s = s .. s .. s", "not enough memory"},
        {"local t = {} for i = 1, 3000 do t[i] = string.rep('x', 1000) end\n"
         "local s = table.concat(t)",
         "not enough memory"},
        // Readers for load.
        {"assert(load(collectgarbage))", "reader function must return a string"},
        {"assert(load(function() return ' ' end))", "too many reader calls"},
        {"local s = string.rep(' ', 1000) assert(load(function() return s end))",
         "chunk too large"},
        {"assert(load(coroutine.wrap(function() while true do coroutine.yield('--x\\n') end "
         "end)))",
         "too many reader calls"},
        {"local n = 0 assert(load(function() n = n + 1 return n % 2 == 0 and ' ' or nil end))",
         nullptr},
        {"assert(load(function() return 5 end))", "reader function must return a string"},
        // The collector's settings are kept near the defaults.
        {"collectgarbage('setpause', 1e9)\n"
         "assert(collectgarbage('setpause', 150) == 200)\n"
         "assert(collectgarbage('setstepmul', 0) == 200)\n"
         "assert(collectgarbage('setstepmul', 0/0) == 100)\n"
         "assert(collectgarbage('setpause', -5) == 150)\n"
         "collectgarbage('setpause', 200) collectgarbage('setstepmul', 200)\n"
         "error('clamped', 0)",
         "clamped"},
        {"collectgarbage('stop') error('stopped', 0)", "stopped"},
        // A kill is never swallowed: not through a script's own trace
        // function, nor through game functions that run Lua of their own.
        {"debug = {traceback = function() return 'swallowed' end}\n"
         "while true do pcall(yorel.err_trace, function() while true do end end) end",
         LUA_KILL_MESSAGE},
        {"while true do pcall(yorel.err_trace, function() while true do end end) end",
         LUA_KILL_MESSAGE},
        {"while true do yorel.setopt(': while true do end') end", LUA_KILL_MESSAGE},
        {"while true do pcall(yorel.setopt, ': local x = 1') end", LUA_KILL_MESSAGE},
        // Bindings charge their own work and bound what they fill: a table
        // of ten copies of itself is 10^16 visits deep, 1 MB texts would
        // grow the key buffer and the journal without end.
        {"local t = {} for i = 1, 10 do t[i] = t end yorel.sendkeys(t)", LUA_KILL_MESSAGE},
        {"local s = string.rep('x', 2^20) while true do yorel.sendkeys(s) end",
         "the key buffer would pass 65536 keys"},
        {"local s = string.rep('x', 2^20) while true do yorel.take_note(s) end",
         "a note may hold at most 4096 bytes"},
    };
    const long clock_limit = ylua.run_time_limit_ms;
    ylua.run_time_limit_ms = 0;
    for (const case_t& c : cases)
    {
        const int status = ylua.lua_execstring(c.script, "hostile", 0);
        if (c.message)
        {
            EXPECT_NE(0, status) << c.script;
            EXPECT_NE(std::string::npos, ylua.error.find(c.message))
                << c.script << ": " << ylua.error;
        }
        else
            EXPECT_EQ(0, status) << c.script << ": " << ylua.error;
        lua_gc(ylua.lua_state(), LUA_GCCOLLECT, 0);
        // The next script runs, and the collector runs for it (10 MB of
        // garbage in all, never more than the cap at once).
        run(ylua, "for i = 1, 100 do local s = string.rep('y', 100000) end\n"
                  "assert(yorel.regex('^b'):matches('bat'))");
    }
    reset_key_buffer();
    // A killed script could not clear the global it defined.
    run(ylua, "debug = nil");
    ylua.initial_delay = saved_initial;
    ylua.max_delay = saved_max;
    ylua.run_time_limit_ms = clock_limit;
}

TEST(YLuaSignature, NumbersWithoutAnIntBecomeZero)
{
    run(ylua, "function number_of(s) return loadstring('return ' .. s)() end");
    struct case_t
    {
        const char* expression;
        int expected;
    };
    const case_t cases[] = {
        {"0/0", 0},         {"1/0", 0},    {"-1/0", 0},      {"1e300", 0},
        {"-1e300", 0},      {"2^31", 0},   {"-2^31 - 1", 0}, {"2^31 - 1", 2147483647},
        {"-2^31", INT_MIN}, {"-2.75", -2}, {"41.9", 41},
    };
    for (const case_t& c : cases)
    {
        int out = 99;
        ASSERT_TRUE(ylua.lua_call_signature("number_of", "s>d", c.expression, &out)) << ylua.error;
        EXPECT_EQ(c.expected, out) << c.expression;
    }
    EXPECT_EQ(0, lua_number_to_int(std::nan("")));
}

TEST(YLuaMemory, GrowthOutsideACallIsNotRefused)
{
    lua_State* ls = ylua.lua_state();
    const std::string big(3 * 1024 * 1024, 'z');
    lua_pushlstring(ls, big.data(), big.size());
    EXPECT_GT(ylua.memory_in_use, LUA_MEMORY_CAP);
    lua_setglobal(ls, "big");
    // The same growth inside a call fails.
    EXPECT_NE(0, ylua.lua_execstring("big = nil collectgarbage() local s = ('z'):rep(1024)\n"
                                     "s = s:rep(1024) .. s:rep(1024) .. s:rep(1024)",
                                     "test", 0));
    EXPECT_NE(std::string::npos, ylua.error.find("not enough memory")) << ylua.error;
}

// In both kinds of interpreter a script may stop the collector: the stop
// holds for the rest of its call, and the next outermost call runs with the
// collector again. A refused option is named as the library names it. Fresh
// interpreters, so that what other tests left in the shared ones does not
// count against the small cap.
TEST(YLuaCollector, AStopHoldsForItsCallOnly)
{
    for (const bool managed : {true, false})
    {
        YLua lua(managed);
        lua.lua_state();
        lua_gc(lua.lua_state(), LUA_GCCOLLECT, 0);
        lua.memory_cap = lua.memory_in_use + 2L * 1024 * 1024;
        // 10 MB of garbage, 100 KB at a time (each text its own).
        const char* const garbage = "for i = 1, 100 do local s = string.rep('y', 100000) .. i end";
        const std::string stopped = std::string("collectgarbage('stop') ") + garbage;
        EXPECT_NE(0, lua.lua_execstring(stopped.c_str(), "test", 0)) << managed;
        EXPECT_NE(std::string::npos, lua.error.find("not enough memory")) << lua.error;
        lua_gc(lua.lua_state(), LUA_GCCOLLECT, 0);
        run(lua, "collectgarbage('stop')");
        run(lua, garbage);
        run(lua, "assert(type(collectgarbage('count')) == 'number')\n"
                 "assert(collectgarbage() == 0)");
        EXPECT_NE(0, lua.lua_execstring("collectgarbage('bogus')", "test", 0));
        EXPECT_NE(std::string::npos, lua.error.find("invalid option 'bogus'")) << lua.error;
        if (!managed)
        {
            EXPECT_NE(std::string::npos, lua.error.find("to 'collectgarbage'")) << lua.error;
            EXPECT_NE(0, lua.lua_execstring("collectgarbage('step', {})", "test", 0));
            EXPECT_NE(std::string::npos,
                      lua.error.find("bad argument #2 to 'collectgarbage' (number expected"))
                << lua.error;
        }
    }
}

TEST(YLuaDatum, KeepsItsValueUntilCleanup)
{
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);
    run(dungeon_lua, "function kept() return 'kept' end");
    lua_getglobal(ls, "kept");
    lua_pushnumber(ls, 1);
    lua_datum datum(dungeon_lua, -2, true);
    EXPECT_EQ(top, lua_gettop(ls));
    run(dungeon_lua, "kept = nil collectgarbage()");
    EXPECT_TRUE(datum.lua_datum_is_function());

    lua_datum copy(datum);
    datum.lua_datum_cleanup();
    datum.lua_datum_push();
    EXPECT_TRUE(lua_isnil(ls, -1));
    lua_pop(ls, 1);
    copy.lua_datum_push();
    ASSERT_TRUE(dungeon_lua.lua_call_function(nullptr, 0, 1));
    EXPECT_STREQ("kept", lua_tostring(ls, -1));
    lua_pop(ls, 1);
    EXPECT_EQ(top, lua_gettop(ls));
}

namespace
{
// A datum that counts the shutdowns it is told of, and those after which
// its value is gone from the interpreter's registry.
struct counted_datum : lua_datum
{
    counted_datum(YLua& owner, int& told, int& released)
        : lua_datum(owner), told(told), released(released)
    {
    }
    counted_datum(const counted_datum& other)
        : lua_datum(other), told(other.told), released(other.released)
    {
    }
    void shutdown(YLua& owner) override
    {
        ++told;
        lua_datum::shutdown(owner);
        lua_datum_push();
        released += lua_isnil(owner.lua_state(), -1);
        lua_pop(owner.lua_state(), 1);
    }
    int& told;
    int& released;
};
} // namespace

TEST(YLuaDatum, ShutdownReleasesEveryDatumOnce)
{
    int told = 0, released = 0;
    {
        auto* lua = new YLua(false);
        lua_State* ls = lua->lua_state();
        lua_pushstring(ls, "value");
        counted_datum first(*lua, told, released);
        counted_datum second(first);
        {
            // A datum gone before the shutdown is not told of it.
            lua_pushstring(ls, "gone");
            counted_datum gone(*lua, told, released);
        }
        for (const counted_datum* d : {&first, &second})
        {
            d->lua_datum_push();
            EXPECT_STREQ("value", lua_tostring(ls, -1));
            lua_pop(ls, 1);
        }
        delete lua;
        EXPECT_EQ(2, told);
        EXPECT_EQ(2, released);
        // Both have cleaned up: destroying them now tells and touches nothing.
    }
    EXPECT_EQ(2, told);
}

// The hook's temporary is a fresh file: a link planted at a fixed
// temporary's name is never written through, nor committed in its place.
TEST(YLuaSave, SaveHookFollowsNoPlantedLink)
{
    const own_test_directory own;
    const fs::path dir = own.path;
    const std::string path = (dir / "hero.lua.pending").string();
    const std::string victim = (dir / "victim").string();
    std::ofstream(victim) << "victim";
    fs::create_symlink(victim, path + ".tmp");

    run(ylua, "function c_save(h) file.write(h, 'saved = 1\\n') end");
    EXPECT_TRUE(ylua.call_save_hook(path));
    run(ylua, "c_save = nil");
    std::ifstream in(victim);
    EXPECT_EQ("victim", std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_FALSE(fs::is_symlink(path));
    std::ifstream saved(path);
    EXPECT_EQ("saved = 1\n", std::string(std::istreambuf_iterator<char>(saved), {}));
    fs::remove_all(dir);
}

TEST(YLuaSave, SaveHookWritesTheSideFileWhole)
{
    const own_test_directory own;
    const fs::path dir = own.path;
    const std::string path = (dir / "hero.lua").string();
    auto contents = [&]
    {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };

    // No hook and a hook that writes nothing leave no file.
    EXPECT_TRUE(ylua.call_save_hook(path));
    run(ylua, "function c_save(h) end");
    EXPECT_TRUE(ylua.call_save_hook(path));
    EXPECT_FALSE(fs::exists(path));

    run(ylua, "function c_save(h) file.write(h, 'saved = ') file.write(h, '42\\n') kept = h end");
    EXPECT_TRUE(ylua.call_save_hook(path));
    EXPECT_EQ("saved = 42\n", contents());
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // A handle kept past its call is refused.
    EXPECT_NE(0, ylua.lua_execstring("file.write(kept, 'late')", "test", 0));
    EXPECT_NE(std::string::npos, ylua.error.find("Expected filehandle at arg 1")) << ylua.error;
    EXPECT_NE(0, ylua.lua_execstring("file.write('x', 'y')", "test", 0));
    EXPECT_NE(std::string::npos, ylua.error.find("Expected filehandle at arg 1"));

    // A hook that fails part-way leaves the old file as it was.
    run(ylua, "function c_save(h) file.write(h, 'half') error('broke', 0) end");
    EXPECT_FALSE(ylua.call_save_hook(path));
    EXPECT_EQ("broke", ylua.error);
    EXPECT_EQ("saved = 42\n", contents());
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // A hook may write up to the cap and no more: a write past it fails, even
    // when the hook swallows the error, and the old file is kept.
    run(ylua, "function c_save(h) local s = string.rep('x', 1024)\n"
              "  for i = 1, 1024 do file.write(h, s) end end");
    EXPECT_TRUE(ylua.call_save_hook(path));
    EXPECT_EQ(LUA_SAVE_FILE_MAX_BYTES, fs::file_size(path));
    run(ylua, "function c_save(h) file.write(h, 'saved = 42\\n')\n"
              "  local s = string.rep('x', 65536)\n"
              "  while true do file.write(h, s) end end");
    EXPECT_FALSE(ylua.call_save_hook(path));
    EXPECT_NE(std::string::npos, ylua.error.find("side file would pass 1048576 bytes"))
        << ylua.error;
    run(ylua, "function c_save(h) file.write(h, 'saved = 42\\n')\n"
              "  local s = string.rep('x', 65536)\n"
              "  while pcall(file.write, h, s) do end end");
    EXPECT_FALSE(ylua.call_save_hook(path));
    EXPECT_EQ(LUA_SAVE_FILE_MAX_BYTES, fs::file_size(path));
    run(ylua, "function c_save(h) file.write(h, 'saved = 42\\n') end");
    EXPECT_TRUE(ylua.call_save_hook(path));

    // What was written reads back as Lua source in the user interpreter.
    lua_State* ls = ylua.lua_state();
    EXPECT_EQ(0, luaL_loadfile(ls, path.c_str()));
    lua_pop(ls, 1);
    fs::remove_all(dir);
}

TEST(YLuaHelpers, QuoteLuaString)
{
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"back\\slash", "back\\\\slash"},
        {"\\\"", "\\\\\\\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, quote_lua_string(c.first));
    const std::string quoted = "return \"" + quote_lua_string("a \\\" b") + "\"";
    run(dungeon_lua,
        ("assert((loadstring('" + quote_lua_string(quoted) + "'))() == 'a \\\\\" b')").c_str());
}

TEST(YLuaHelpers, RegisterMetatableLeavesTheStack)
{
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);
    register_lua_metatable(ls, "test.meta");
    register_lua_metatable(ls, "test.meta");
    EXPECT_EQ(top, lua_gettop(ls));
    // The methods are a table of their own, kept when the name is
    // registered again.
    static const luaL_Reg methods[] = {{"probe", [](lua_State*) { return 0; }}, {nullptr, nullptr}};
    register_lua_metatable(ls, "test.meta", methods);
    luaL_getmetatable(ls, "test.meta");
    lua_getfield(ls, -1, "__index");
    ASSERT_TRUE(lua_istable(ls, -1));
    EXPECT_FALSE(lua_rawequal(ls, -1, -2));
    lua_getfield(ls, -1, "probe");
    EXPECT_TRUE(lua_isfunction(ls, -1));
    lua_pop(ls, 3);
    EXPECT_EQ(top, lua_gettop(ls));
}

TEST(YLuaDeathTest, StateWithoutOwnerEndsTheProgram)
{
    EXPECT_EXIT(
        {
            lua_State* stray = luaL_newstate();
            get_lua_owner(stray);
        },
        testing::ExitedWithCode(1), "Failed to find YLua for lua state");
}

TEST(YLuaDeathTest, FatalExecfileOfAMissingFile)
{
    EXPECT_EXIT(ylua.lua_execfile("luatest/never-there.lua", false, true),
                testing::ExitedWithCode(1), "Cannot find data file 'luatest/never-there.lua'");
}
