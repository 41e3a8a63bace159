// The dungeon interpreter's set-up: its libraries and loaders, the module
// tables and userdata modules, the support scripts' map functions, the
// order of the dgn entries, the argument readers and the stack printer.
#include "levelgen/luadgn.h"

#include <gtest/gtest.h>

#include "player/player.h"
#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "dungeon_lua_eval.h"
#include "world/terrain.h"

namespace
{
// The tests here share the interpreter behind dungeon_lua, so a global set by one test is still
// there for the next. A test that registers functions or replaces script functions therefore has
// to put them back or clear them itself; the fixture looks after the stack height alone.
class DungeonLua : public testing::Test
{
protected:
    void SetUp() override
    {
        // Called again for each test. A repeated call does not rerun the support scripts, so it
        // does not repair a script global that an earlier test overwrote.
        init_dungeon_lua();
        ls = dungeon_lua.lua_state();
        // The height is taken after the set-up, so TearDown measures what the test body left
        // behind and nothing from the initialisation.
        top = lua_gettop(ls);
    }
    void TearDown() override
    {
        // EXPECT, not ASSERT, so that the lines below still run after a mismatch: the test that
        // leaked is reported and the stack is levelled, and the next test does not inherit the
        // leftovers.
        EXPECT_EQ(top, lua_gettop(ls));
        lua_settop(ls, top);
    }

    // Runs the code and gives its one result as text, or the error.
    std::string eval(const std::string& code) { return dungeon_lua_eval(code); }

    // Assigning nil removes a global in Lua. lua_setglobal pops the nil again, so the helper
    // leaves the stack height as it was.
    void clear_global(const char* name)
    {
        lua_pushnil(ls);
        lua_setglobal(ls, name);
    }

    // Borrowed from dungeon_lua in SetUp; the fixture does not close it.
    lua_State* ls = nullptr;
    int top = 0;
};

// A C function that calls one of the argument readers on its arguments.
static int read_feature(lua_State* ls)
{
    // A refused argument raises a Lua error inside the reader, which leaves this function at once:
    // nothing is pushed, and eval gives the message instead of a number.
    lua_pushnumber(ls, lua_feature_arg(ls, 1));
    return 1;
}
static int check_feature(lua_State* ls)
{
    lua_pushnumber(ls, check_lua_feature(ls, 1));
    return 1;
}
static int read_colour(lua_State* ls)
{
    lua_pushnumber(ls, lua_colour_arg(ls, 1, 0));
    return 1;
}
static int read_level(lua_State* ls)
{
    const level_id id = lua_level_id_arg(ls, 1);
    // The three fields are joined as branch/depth/level_type, so one text comparison covers them:
    // 'D:3' becomes "0/3/0".
    lua_pushfstring(ls, "%d/%d/%d", id.branch, id.depth, id.level_type);
    return 1;
}
static int make_level(lua_State* ls)
{
    // lua_newuserdata hands out raw memory, so the whole level_id is assigned before single fields
    // are changed; level_type keeps its default, the last 0 of "2/3/0". No metatable is attached,
    // and lua_level_id_arg is expected to take the userdata all the same.
    level_id* id = static_cast<level_id*>(lua_newuserdata(ls, sizeof(level_id)));
    *id = level_id();
    id->branch = 2;
    id->depth = 3;
    return 1;
}
} // namespace

TEST_F(DungeonLua, OpensNoIoOsOrDebugAndRefusesCompiledChunks)
{
    for (const char* name : {"io", "os", "debug", "package"})
        EXPECT_EQ("nil", eval(std::string("return type(") + name + ")")) << name;
    // string.dump stays for this run's own use, but nothing loads its output.
    EXPECT_EQ("nil attempt to load a binary chunk",
              eval("local f, e = loadstring(string.dump(function () end))"
                   " return tostring(f) .. ' ' .. e"));
    // The same refusal through load, which takes its text from a function called repeatedly: the
    // first call returns the dumped chunk and clears s, the second returns nil, which ends the
    // input.
    EXPECT_EQ("nil attempt to load a binary chunk",
              eval("local s = string.dump(function () end)"
                   " local f, e = load(function () local r = s; s = nil; return r end)"
                   " return tostring(f) .. ' ' .. e"));
    // Octal 33 is the escape character; with "Lua" after it this is the signature that opens a
    // precompiled chunk. The loader used from C has to refuse it too, and TearDown's height check
    // means it may leave no message on the stack.
    EXPECT_NE(0, dungeon_lua.lua_loadstring("\033Lua", "bin"));
}

TEST_F(DungeonLua, RunsItsScriptsOnceAndKeepsTheStack)
{
    // The scripts defined their functions; a second set-up runs nothing.
    EXPECT_EQ("function", eval("return type(dgn_run_map)"));
    EXPECT_EQ("function", eval("return type(dgn_set_map)"));
    EXPECT_EQ("function", eval("return type(dlua_marker_method)"));
    // The 7 is a marker: if either call below ran dungeon.lua again, the script would define
    // dgn_set_map anew and the 7 would be gone.
    ASSERT_EQ(0,
              dungeon_lua.lua_execstring("dgn_test_saved = dgn_set_map; dgn_set_map = 7", "test"));
    init_dungeon_lua();
    // A script that has already run counts as success, so the result is 0 although nothing is
    // executed.
    EXPECT_EQ(0, dungeon_lua.lua_execfile("ylua/dungeon.lua", true, true));
    EXPECT_EQ("7", eval("return dgn_set_map"));
    // The real function must go back before its saved copy is cleared, because
    // RunMapTakesBothForms calls dgn_set_map in the same interpreter.
    ASSERT_EQ(0, dungeon_lua.lua_execstring("dgn_set_map = dgn_test_saved", "test"));
    clear_global("dgn_test_saved");
}

// The event and marker modules stand behind their userdata's metatables,
// which, like the map's, scripts cannot see: a collector fitted to one would
// run unwatched.
TEST_F(DungeonLua, UserdataModulesStandBehindHiddenMetatables)
{
    // Each text holds the global module's name and, after the blank, the name its metatable is
    // registered under.
    for (const char* pair : {"dgnevent dgn.devent", "mapmarker dgn.mapmark"})
    {
        const std::string names = pair;
        const std::string module = names.substr(0, names.find(' '));
        const std::string meta = names.substr(names.find(' ') + 1);
        lua_getglobal(ls, module.c_str());
        luaL_getmetatable(ls, meta.c_str());
        EXPECT_TRUE(lua_istable(ls, -1)) << meta;
        // The module table and the metatable must be two tables. Were they one, a script could
        // reach the metatable simply through the module's global name.
        EXPECT_FALSE(lua_rawequal(ls, -1, -2)) << meta;
        // The stack now holds the module at -3, the metatable at -2 and its __index at -1. With
        // __index being the module, a method called on a userdata is looked up there.
        lua_getfield(ls, -1, "__index");
        EXPECT_TRUE(lua_rawequal(ls, -1, -3)) << meta;
        // When this field is set, Lua's getmetatable returns its value instead of the table and
        // setmetatable raises an error. C code still gets the real table from the registry, as
        // luaL_getmetatable does above.
        lua_getfield(ls, -2, "__metatable");
        EXPECT_EQ(meta, lua_tostring(ls, -1));
        // Drops the module, the metatable, __index and the __metatable text, so the next round
        // starts level.
        lua_pop(ls, 4);
    }
    EXPECT_EQ("function", eval("return type(dgnevent.ticks)"));
    luaL_getmetatable(ls, "dgn.mtmap");
    EXPECT_TRUE(lua_istable(ls, -1));
    lua_getfield(ls, -1, "__metatable");
    EXPECT_STREQ("dgn.mtmap", lua_tostring(ls, -1));
    lua_pop(ls, 2);
}

TEST_F(DungeonLua, ModuleEntriesAndTheirOrder)
{
    // The file module sits beside the user-script file.write.
    EXPECT_EQ("function function function",
              eval("return type(file.write) .. ' ' .. type(file.marshall) .. ' ' .. "
                   "type(file.unmarshall_fn)"));
    // select('#', ...) counts results, so "0" means the call is accepted and returns nothing at
    // all, not even nil.
    EXPECT_EQ("0", eval("return select('#', yorel.mark_milestone('x'))"));

    // Starts below rank 0, so that the first listed entry passes the strict comparison. That
    // comparison also catches a name registered twice, since its rank would not rise.
    int last = -1;
    for (const std::string& name : registered_dgn_functions())
    {
        const int rank = dgn_registration_rank(name);
        if (rank < 0)
        {
            // Game-only helpers come after every listed entry.
            last = 1000;
            continue;
        }
        EXPECT_GT(rank, last) << name << " out of order";
        last = rank;
        lua_getglobal(ls, "dgn");
        lua_getfield(ls, -1, name.c_str());
        EXPECT_TRUE(lua_isfunction(ls, -1)) << name;
        lua_pop(ls, 2);
    }
    EXPECT_EQ(0, dgn_registration_rank("default_depth"));
    EXPECT_EQ(9, dgn_registration_rank("weight")); // the repeated entry is kept once
    EXPECT_EQ(10, dgn_registration_rank("welcome"));
    EXPECT_EQ(123, dgn_registration_rank("debug_dump_map"));
}

// Every entry of the registration order is registered once, in that order;
// only the game's own helpers (the fog machines' cloud maker) follow.
TEST_F(DungeonLua, TheDgnModuleIsComplete)
{
    const std::vector<std::string> names = registered_dgn_functions();
    // The ranks run from 0 to 123, which makes 124 entries. A new listed entry changes this number
    // and the last rank expected below.
    const int listed = 124;
    // ASSERT, because the loop below indexes the first 124 names and would read past the end of a
    // shorter vector.
    ASSERT_GE(names.size(), static_cast<size_t>(listed));
    for (int i = 0; i < listed; ++i)
        EXPECT_EQ(i, dgn_registration_rank(names[i])) << names[i];
    for (size_t i = listed; i < names.size(); ++i)
        EXPECT_EQ(-1, dgn_registration_rank(names[i])) << names[i];
    EXPECT_EQ(0, dgn_registration_rank("default_depth"));
    EXPECT_EQ(123, dgn_registration_rank("debug_dump_map"));
    EXPECT_EQ("weight", names[9]);
    EXPECT_EQ("welcome", names[10]); // the repeated weight is kept once
}

TEST_F(DungeonLua, RunMapTakesBothForms)
{
    // The log records the order of the chunks: the first call adds "pm", the second, without a
    // prelude, "m", and the third, without a main chunk, "p". Together that is "pmmp", so a nil
    // chunk is skipped without an error.
    ASSERT_EQ(0, dungeon_lua.lua_execstring(
                     "dgn_test_log = ''\n"
                     "dgn_test_pre = function () dgn_test_log = dgn_test_log .. 'p' end\n"
                     "dgn_test_main = function () dgn_test_log = dgn_test_log .. 'm' end\n"
                     "dgn_run_map(dgn_test_pre, dgn_test_main)\n"
                     "dgn_run_map(nil, dgn_test_main)\n"
                     "dgn_run_map(dgn_test_pre, nil)\n",
                     "test"))
        << dungeon_lua.error;
    EXPECT_EQ("pmmp", eval("return dgn_test_log"));
    // With a single function, its return value is passed back through dgn_run_map.
    EXPECT_EQ("42", eval("return dgn_run_map(function () return 42 end)"));

    // With a map current, the chunks run in the map's own environment, whose
    // statements call the dgn function with the map first.
    ASSERT_EQ(0, dungeon_lua.lua_execstring(
                     "dgn_test_tags = dgn.tags\n"
                     "dgn_test_name = dgn.name\n"
                     "dgn.name = function () return '' end\n"
                     "dgn.tags = function (map, t) dgn_test_log = map .. ':' .. t end\n"
                     "dgn_set_map('themap')\n"
                     "dgn_run_map(nil, function () tags('a b'); leaked = 1 end)\n"
                     "dgn_set_map()\n",
                     "test"))
        << dungeon_lua.error;
    // The chunk wrote tags('a b') with one argument; the stub joined the map it was handed first,
    // here the plain string 'themap', to that text.
    EXPECT_EQ("themap:a b", eval("return dgn_test_log"));
    // The assignment to leaked inside the chunk stayed in the map's environment and did not become
    // a global.
    EXPECT_EQ("nil", eval("return type(leaked)"));
    // Must come before the clearing loop, which removes the saved functions; in the other order
    // dgn.tags and dgn.name would be set to nil for the tests that follow.
    ASSERT_EQ(
        0, dungeon_lua.lua_execstring("dgn.tags = dgn_test_tags dgn.name = dgn_test_name", "test"));
    for (const char* name :
         {"dgn_test_log", "dgn_test_pre", "dgn_test_main", "dgn_test_tags", "dgn_test_name"})
        clear_global(name);
}

TEST_F(DungeonLua, FeatureColourAndLevelArguments)
{
    // The global names matter: Lua puts the name a function was called by into its "bad argument"
    // message, and the expected texts below contain it.
    lua_register(ls, "t_feature", read_feature);
    lua_register(ls, "t_check_feature", check_feature);
    lua_register(ls, "t_colour", read_colour);
    lua_register(ls, "t_level", read_level);
    lua_register(ls, "t_make_level", make_level);
    struct argument_case
    {
        const char* code;
        const char* result;
    };
    // An unknown feature name reads as 0 through lua_feature_arg, while an index outside the range
    // or a table is an error. The '%s%n' colour checks that a script's text enters the message as
    // data and not as a format. Bad level specs give the parser's own message, without the "bad
    // argument" prefix.
    static const argument_case cases[] = {
        {"return t_feature(6)", "6"},
        {"return t_feature('floor')", "67"},
        {"return t_feature('no_such')", "0"},
        {"return t_feature(0)", "0"},
        {"return t_feature(208)",
         "error: [string \"test\"]:1: bad argument #1 to 't_feature' (Invalid dungeon feature)"},
        {"return t_feature(-1)",
         "error: [string \"test\"]:1: bad argument #1 to 't_feature' (Invalid dungeon feature)"},
        {"return t_feature({})",
         "error: [string \"test\"]:1: bad argument #1 to 't_feature' (Feature must be a string "
         "or a feature index.)"},
        {"return t_check_feature('')",
         "error: [string \"test\"]:1: bad argument #1 to 't_check_feature' (Invalid dungeon "
         "feature)"},
        {"return t_check_feature('rock_wall')", "6"},
        {"return t_colour(12)", "12"},
        {"return t_colour('red')", "4"},
        {"return t_colour('mauve')",
         "error: [string \"test\"]:1: bad argument #1 to 't_colour' (Unknown colour: 'mauve')"},
        {"return t_colour('black')",
         "error: [string \"test\"]:1: bad argument #1 to 't_colour' (Can't set floor to black)"},
        {"return t_colour('%s%n')",
         "error: [string \"test\"]:1: bad argument #1 to 't_colour' (Unknown colour: '%s%n')"},
        {"return t_level('D:3')", "0/3/0"},
        {"return t_level('Abyss')", "0/-1/2"},
        {"return t_level(t_make_level())", "2/3/0"},
        {"return t_level(42)",
         "error: [string \"test\"]:1: bad argument #1 to 't_level' (Expected level_id)"},
        {"return t_level('Nowhere:2')",
         "error: [string \"test\"]:1: Invalid branch \"Nowhere\" in spec \"Nowhere:2\""},
        {"return t_level('D:900')", "error: [string \"test\"]:1: Invalid depth for D in spec "
                                    "\"D:900\""},
    };
    for (const argument_case& c : cases)
        EXPECT_EQ(c.result, eval(c.code)) << c.code;
    for (const char* name : {"t_feature", "t_check_feature", "t_colour", "t_level", "t_make_level"})
        clear_global(name);
}

TEST(DungeonLuaSupport, ClampToBoundsAndFlagNames)
{
    struct clamp_case
    {
        int x, y;
        bool whole;
        int cx, cy;
    };
    // Without whole the limits are 1 to 78 and 1 to 68, one cell inside the edge, so (79, 69)
    // becomes (78, 68). With whole the outermost cells count as well, 0 to 79 and 0 to 69, so (-5,
    // 99) becomes (0, 69).
    static const clamp_case cases[] = {
        {0, 0, false, 1, 1},   {79, 69, false, 78, 68}, {40, 30, false, 40, 30},
        {-5, 99, true, 0, 69}, {80, -1, true, 79, 0},
    };
    for (const clamp_case& c : cases)
    {
        // Copies, because clamp_to_bounds changes its first two arguments in place and the cases
        // are const.
        int x = c.x, y = c.y;
        clamp_to_bounds(x, y, c.whole);
        EXPECT_EQ(c.cx, x);
        EXPECT_EQ(c.cy, y);
    }
    // The position of a name in its table is part of what is checked, so reordering either table
    // fails here.
    EXPECT_STREQ("no_tele_control", level_flag_names[0]);
    EXPECT_STREQ("no_magic_map", branch_flag_names[2]);
    EXPECT_STREQ("", level_flag_names[3]);
}

TEST_F(DungeonLua, StackPrinterReadsTheStackFromC)
{
    // Called with no Lua function running, the printer has no frames to list and writes its two
    // line ends only.
    testing::internal::CaptureStderr();
    print_dungeon_lua_stack();
    EXPECT_EQ("\n\n", testing::internal::GetCapturedStderr());

    // A lambda without captures converts to a plain C function pointer, which lua_register needs.
    // Called from the script, it is itself the innermost frame, so the printout includes a C
    // function.
    lua_register(ls, "t_print_stack",
                 [](lua_State*) -> int
                 {
                     print_dungeon_lua_stack();
                     return 0;
                 });
    testing::internal::CaptureStderr();
    ASSERT_EQ(0, dungeon_lua.lua_execstring("local function inner()\n t_print_stack()\nend\n"
                                            "inner()\n",
                                            "maps/deep/stack.des"));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, printed.find("\n")) << printed;
    // Lua reports -1 as the current line of a C function, as it has no source lines.
    EXPECT_NE(std::string::npos, printed.find(", function t_print_stack, line -1\n")) << printed;
    // Only the end of the chunk name is matched, so the test leaves open how much of the leading
    // path is printed.
    EXPECT_NE(std::string::npos, printed.find("stack.des\"], function inner, line 2\n")) << printed;
    clear_global("t_print_stack");
}

TEST_F(DungeonLua, OnlyAPortalVaultsScriptNamesTheVault)
{
    you.level_type = LEVEL_DUNGEON;
    // The setter raises its error before the chunk reaches "return 1", so eval gives the message.
    EXPECT_NE(std::string::npos, eval("dgn.set_level_type_name('Sewer') return 1")
                                     .find("Can only set level type name on portal vaults"));
    EXPECT_NE(std::string::npos,
              eval("dgn.set_level_type_name_abbrev('Sew') return 1")
                  .find("Can only set level type name abbreviation on portal vaults"));
    EXPECT_NE(std::string::npos, eval("dgn.set_level_type_origin('in a sewer') return 1")
                                     .find("Can only set level type origin on portal vaults"));
    // A refused call must not have stored the name on its way to the error.
    EXPECT_EQ("", you.level_type_name);

    you.level_type = LEVEL_PORTAL_VAULT;
    // The number 7 is accepted where a text is expected, since Lua converts numbers to strings,
    // and is stored as "7". A table has no such conversion and is refused below.
    EXPECT_EQ("1", eval("dgn.set_level_type_name('Sewer') dgn.set_level_type_name_abbrev(7) "
                        "dgn.set_level_type_origin('in a sewer') return 1"));
    EXPECT_EQ("Sewer", you.level_type_name);
    EXPECT_EQ("7", you.level_type_name_abbrev);
    EXPECT_EQ("in a sewer", you.level_type_origin);
    EXPECT_NE(
        std::string::npos,
        eval("dgn.set_level_type_name({}) return 1").find("Expected string for level type name"));
}

// Every binding of the level builder is charged the bytes of its texts, an
// instruction a byte: a text of megabytes handed to one passes a short
// limit.
TEST_F(DungeonLua, EveryBindingIsChargedTheBytesOfItsTexts)
{
    // Stays in force to the end of the test, so the short text at the end runs under it too.
    const short_instruction_limit limit(100000);
    for (const char* call : {"dgn.feature_number(s)", "yorel.trim(s)", "dgn.level_name(s)"})
    {
        // At a byte an instruction, 4000000 bytes cost forty times the limit. The outcome is
        // printed on failure, so that an ordinary error, such as a level name that cannot be
        // parsed, can be told from a kill.
        const std::string outcome =
            eval(std::string("local s = string.rep('x', 4000000) ") + call + " return ''");
        EXPECT_TRUE(killed(outcome)) << call << ": " << outcome;
    }
    // The counterpart: 20000 bytes are a fifth of the limit, so the call finishes and gives 0 for
    // an unknown feature name. The charge follows the length and does not forbid long texts as
    // such.
    EXPECT_EQ("0", eval("return dgn.feature_number(string.rep('x', 20000))"));
}
