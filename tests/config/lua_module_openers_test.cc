// The interpreter's interface of what it asks of the game's Lua modules: a
// new state gets whatever the installed answer opens, before the start-up
// scripts run; without an answer the program stops naming the interface as
// soon as a state is made.
#include "config/ylua.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <csignal>

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// A stand-in opener that counts its states and passes on to the real one.
struct counting_opener : lua_module_openers_interface
{
    lua_module_openers_interface* real = nullptr;
    int opened = 0;
    void open_game_modules(lua_State* ls) override
    {
        ++opened;
        real->open_game_modules(ls);
        lua_pushnumber(ls, 7);
        lua_setglobal(ls, "opened_by_stand_in");
    }
    void save_game_on_panic() override { real->save_game_on_panic(); }
};

class LuaModuleOpenersTest : public testing::Test
{
protected:
    void SetUp() override { saved = lua_module_openers.get(); }
    void TearDown() override { lua_module_openers.install(saved); }

    lua_module_openers_interface* saved = nullptr;
};

TEST_F(LuaModuleOpenersTest, AFilledEntryOpensTheModulesOfEveryNewState)
{
    ASSERT_NE(saved, nullptr) << "the test main installs the openers as the game does";
    counting_opener stand_in;
    stand_in.real = saved;
    lua_module_openers.install(&stand_in);
    int& opened = stand_in.opened;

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
    lua_module_openers.install(nullptr);
    EXPECT_EXIT(
        {
            YLua lua(true);
            lua.lua_state();
        },
        KilledBySignal(SIGABRT),
        HasSubstr("lua_module_openers was used before start-up installed it"));
}
} // namespace
