// The string library's pattern functions for the user-script interpreter:
// string.find, string.match, string.gmatch and string.gsub over a matcher of
// our own for the Lua 5.1 pattern language that counts its steps. A search
// whose work passes its budget raises "pattern too complex"; the work is also
// charged to the interpreter's watchdog, so a script that repeats costly
// searches is stopped like any other runaway script. string.rep refuses a
// result past the memory cap before building it.
#pragma once

struct lua_State;

// Steps one call of a pattern function may take before it gives up: a base
// and a share for every byte of the subject, so that searches whose work
// grows with the subject alone always finish.
constexpr long LUA_PATTERN_STEP_BUDGET = 2000000;
constexpr long LUA_PATTERN_STEPS_PER_BYTE = 16;
// Deepest nesting of the matcher (pattern items waiting on a later part).
constexpr int LUA_PATTERN_MAX_DEPTH = 200;
// Matcher steps that count as one Lua instruction for the watchdog.
constexpr long LUA_PATTERN_STEPS_PER_INSTRUCTION = 200;
// A running search charges its steps each time this many have gathered.
constexpr long LUA_PATTERN_CHARGE_STEPS = 100 * LUA_PATTERN_STEPS_PER_INSTRUCTION;

// Replaces find, match, gmatch, gsub and rep in the string table of the state.
void install_bounded_string_functions(lua_State* ls);
