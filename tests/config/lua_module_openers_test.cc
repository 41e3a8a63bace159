// The interpreter's table of what it asks of the game's Lua modules: a new
// state gets whatever the filled entry opens, before the start-up scripts
// run; an empty entry stops the program naming it as soon as a state is
// made; a panic with no save entry saves nothing.
#include "config/ylua.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <csignal>

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// How often the stand-in opener ran, and the real one it passes on to.
int opened = 0;
void (*real_opener)(lua_State* ls) = nullptr;

class LuaModuleOpenersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = lua_module_openers;
        opened = 0;
        real_opener = saved.open_game_modules;
    }
    void TearDown() override { lua_module_openers = saved; }

    lua_module_opener_table saved;
};

TEST_F(LuaModuleOpenersTest, AFilledEntryOpensTheModulesOfEveryNewState)
{
    ASSERT_NE(real_opener, nullptr) << "the test main fills the table as the game does";
    lua_module_openers.open_game_modules = [](lua_State* ls)
    {
        ++opened;
        real_opener(ls);
        lua_pushnumber(ls, 7);
        lua_setglobal(ls, "opened_by_stand_in");
    };

    for (const bool managed : {true, false})
    {
        YLua lua(managed);
        ASSERT_EQ(0, lua.lua_execstring("assert(opened_by_stand_in == 7)\n"
                                        "assert(type(you) == 'table' and type(kills) == 'table')\n"
                                        "assert(type(yorel) == 'table' and type(mons) == 'table')",
                                        "test", 0))
            << lua.error;
    }
    EXPECT_EQ(opened, 2);
}

using LuaModuleOpenersDeathTest = LuaModuleOpenersTest;

TEST_F(LuaModuleOpenersDeathTest, AnEmptyEntryStopsTheProgramWhenAStateIsMade)
{
    lua_module_openers = lua_module_opener_table();
    EXPECT_EXIT(
        {
            YLua lua(true);
            lua.lua_state();
        },
        KilledBySignal(SIGABRT),
        HasSubstr("The Lua module openers' entry \"open_game_modules\" has no answer."));
}
} // namespace
