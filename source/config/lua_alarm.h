// The clock of the Lua watchdogs, as an alarm: while an interpreter's
// outermost call runs, a timer rings once the call has run its time, and
// the ringing sets the state's hook to fire at its very next instruction or
// function call. Work inside the Lua library that no count sees (comparing
// or joining long strings, a C function called from C for every match) is
// then stopped as soon as it hands control back, not at the next of the
// watchdog's counted events. The hook decides: the alarm only wakes it.
//
// The time a call works is counted on the monotonic clock, which stands still
// while the machine sleeps, less the time the process stands stopped.
//
// The timer is a POSIX timer signalling the thread that armed it; it runs
// only while some call is armed, and stops itself once none has been for a
// few rings. Arming and disarming are plain stores, so an outermost call
// costs no system call while the timer runs.
#pragma once

struct lua_State;
struct lua_Debug;

// How often the timer rings while a call is armed: the alarm's precision.
constexpr long LUA_ALARM_PERIOD_MS = 100;

// One armed call; -1 when none is free (the count hook's clock still
// holds). `hook` is set on `ls` with the count and call masks once
// `milliseconds` have passed.
int arm_lua_alarm(lua_State* ls, void (*hook)(lua_State*, lua_Debug*), long milliseconds);
// Moves the deadline of an armed call `milliseconds` from now, and clears
// its ringing.
void rearm_lua_alarm(int slot, long milliseconds);
void disarm_lua_alarm(int slot);
// True once the armed call's alarm has rung; the ringing is cleared.
bool take_lua_alarm(int slot);

// The nanoseconds the process has stood stopped so far (from a stop to the
// SIGCONT that ended it, or a tracer's stop), counted while the timer runs:
// a call's time is its monotonic time less the stops within it.
long long lua_stopped_nanoseconds();
// True while a ring came late and no SIGCONT has yet said whether the
// process stood stopped: the time so far is not judged until it has.
bool lua_stop_unexplained();
