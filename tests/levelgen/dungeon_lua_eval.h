// Runs a chunk in the dungeon interpreter, for tests of its bindings, and
// watches it with a short limit.
#pragma once

#include <lua.hpp>
#include <string>

#include "config/ylua.h"

// Runs a chunk that returns one value and pops it: its text (the name of
// its type when it is neither a string nor a number), or "error: " and the
// interpreter's message.
inline std::string dungeon_lua_eval(const std::string& code)
{
    if (dungeon_lua.lua_execstring(code.c_str(), "test", 1) != 0)
        return "error: " + dungeon_lua.error;
    lua_State* ls = dungeon_lua.lua_state();
    const char* text = lua_tostring(ls, -1);
    std::string result = text ? text : lua_typename(ls, lua_type(ls, -1));
    lua_pop(ls, 1);
    return result;
}

// The level builder's watchdog without its clock while it lives: a script
// is stopped by its instruction count alone, so that a test that counts the
// work is not cut short by the clock when a loaded machine runs it slowly.
class clock_off
{
public:
    clock_off() : saved(dungeon_lua.run_time_limit_ms) { dungeon_lua.run_time_limit_ms = 0; }
    ~clock_off() { dungeon_lua.run_time_limit_ms = saved; }
    clock_off(const clock_off&) = delete;
    clock_off& operator=(const clock_off&) = delete;

private:
    long saved;
};

// The level builder's watchdog with a short instruction limit while it
// lives, so that the work a binding is charged for shows after little of it;
// the clock is off meanwhile, so a kill is the count's.
class short_instruction_limit
{
public:
    explicit short_instruction_limit(long limit) : saved(dungeon_lua.instruction_limit)
    {
        dungeon_lua.instruction_limit = limit;
    }
    ~short_instruction_limit() { dungeon_lua.instruction_limit = saved; }
    short_instruction_limit(const short_instruction_limit&) = delete;
    short_instruction_limit& operator=(const short_instruction_limit&) = delete;

private:
    const clock_off no_clock;
    long saved;
};

// Whether a script's outcome is the watchdog's kill.
inline bool killed(const std::string& outcome)
{
    return outcome.find(LUA_KILL_MESSAGE) != std::string::npos;
}
