// The watchdogs' clock counts the time the process runs, busy or blocked in
// the kernel, and not the time it stands stopped: a call stopped for longer
// than its limit (a suspended job, a debugger) and continued goes on, in
// either interpreter, while a call that works past its limit is still
// stopped in time.
#include "config/lua_alarm.h"

#include <chrono>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <ctime>
#include <string>

#include "config/ylua.h"
#include "levelgen/luadgn.h"
#include "stopped_child.h"

namespace
{
int stop_point(lua_State*)
{
    wait_at_stop_point();
    return 0;
}

// Blocked in the kernel for a second, whatever signals come.
int block_a_while(lua_State*)
{
    timespec wait{1, 0};
    while (nanosleep(&wait, &wait) != 0)
    {
    }
    return 0;
}

constexpr long SHORT_LIMIT_MS = 1000;

// The script stands at the stop point, blocked in the kernel, when the
// process is stopped; once continued it works on a little.
const char* const stopped_script = "stop_point()\n"
                                   "local n = 0 for i = 1, 20000 do n = n + i end\n"
                                   "return n";

std::string run_stopped_script(YLua& lua)
{
    lua.run_time_limit_ms = SHORT_LIMIT_MS;
    lua.initial_delay = 1;
    lua.max_delay = 1;
    lua_register(lua.lua_state(), "stop_point", stop_point);
    const int status = lua.lua_execstring(stopped_script, "stopped", 0);
    return status == 0 ? std::string("ran on") : "stopped: " + lua.error;
}
} // namespace

TEST(LuaAlarm, AStopLongerThanTheLimitKillsNoCallOfEitherInterpreter)
{
    const struct
    {
        const char* what;
        YLua* lua;
    } cases[] = {{"user script", &ylua}, {"level builder", &dungeon_lua}};
    for (const auto& c : cases)
    {
        YLua* lua = c.lua;
        const stopped_child_outcome outcome = run_child_stopped_at_its_point(
            [lua]
            {
                if (lua == &dungeon_lua)
                    init_dungeon_lua();
                return run_stopped_script(*lua);
            },
            std::chrono::milliseconds(SHORT_LIMIT_MS * 2));
        ASSERT_TRUE(outcome.reached_stop_point) << c.what << ": " << outcome.child.output;
        EXPECT_TRUE(outcome.stopped) << c.what;
        ASSERT_TRUE(outcome.child.finished) << c.what;
        EXPECT_EQ("ran on", outcome.child.output) << c.what;
    }
}

// The parent waiting for its child to reach the stop point takes the alarm's
// rings meanwhile (an armed call of its own keeps the timer ringing): each
// ring interrupts the wait, and the wait goes on to see the child there.
TEST(LuaAlarm, AParentTakingTheAlarmsRingsStillSeesItsChildAtTheStopPoint)
{
    const int slot = arm_lua_alarm(
        ylua.lua_state(), [](lua_State*, lua_Debug*) {}, 60000);
    ASSERT_GE(slot, 0);
    const stopped_child_outcome outcome = run_child_stopped_at_its_point(
        []
        {
            // Several rings of the parent's timer come before the point.
            timespec wait{0, 400 * 1000 * 1000};
            while (nanosleep(&wait, &wait) != 0)
            {
            }
            wait_at_stop_point();
            return std::string("let go");
        },
        std::chrono::milliseconds(10), 20);
    disarm_lua_alarm(slot);
    EXPECT_TRUE(outcome.reached_stop_point);
    EXPECT_TRUE(outcome.stopped);
    ASSERT_TRUE(outcome.child.finished);
    EXPECT_EQ("let go", outcome.child.output);
}

// A call blocked in the kernel past its limit, never stopped, is still
// stopped as soon as it hands control back.
TEST(LuaAlarm, ACallBlockedPastItsLimitIsStillStopped)
{
    const child_outcome outcome = run_in_time_limited_child(
        []
        {
            init_dungeon_lua();
            dungeon_lua.run_time_limit_ms = 200;
            lua_register(dungeon_lua.lua_state(), "block_a_while", block_a_while);
            const int blocked = dungeon_lua.lua_execstring(
                "block_a_while() local n = 0 for i = 1, 20000 do n = n + i end", "blocked", 0);
            return blocked == 0 ? std::string("ran on") : "stopped: " + dungeon_lua.error;
        },
        60);
    ASSERT_TRUE(outcome.finished) << outcome.output;
    EXPECT_EQ(std::string("stopped: ") + LUA_KILL_MESSAGE, outcome.output);
}
