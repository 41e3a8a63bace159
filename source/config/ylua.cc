// The Lua interpreter wrapper: creating the states, the guards of the user
// interpreter (counting allocator, watchdog, guarded pcall) and loading chunks
// from text and data files. The calling operations are in ylua_call.cc.
#include "config/ylua.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <map>

#include "config/files.h"
#include "config/lua_alarm.h"
#include "config/textpattern.h"
#include "config/ylua_call.h"
#include "config/ylua_charged.h"
#include "config/ylua_pattern.h"
#include "foundation/debug.h"
#include "foundation/safe_file.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "items/item_record.h"

REVISION("$Rev: 10455 $");

installed_interface<lua_module_openers_interface> lua_module_openers("lua_module_openers");

const char* const LUA_KILL_MESSAGE = "666: Killing badly-behaved Lua script.";
const char* const LUA_FORBIDDEN_MESSAGE = "Operation forbidden in end-user script";
static const char* const LUA_MALFORMED_PCALL = "667: Malformed response to guarded pcall.";
static const char* const LUA_BINARY_REFUSED = "attempt to load a binary chunk";

// Bounds of load with a reader function in the user interpreter.
static const long LUA_LOAD_MAX_READER_CALLS = 100000;
static const size_t LUA_LOAD_MAX_BYTES = 1024 * 1024;

// The collector's pause and step multiplier a user script may set (the
// defaults are 200 and 200).
static const lua_Number LUA_GC_PAUSE_MIN = 100;
static const lua_Number LUA_GC_PAUSE_MAX = 200;
static const lua_Number LUA_GC_STEPMUL_MIN = 100;
static const lua_Number LUA_GC_STEPMUL_MAX = 400;

// The interpreters inside an outermost call through the wrapper; never
// destroyed, so that it outlives the interpreters, whichever file builds
// them.
static std::map<lua_State*, YLua*>& running_lua_calls_map()
{
    static std::map<lua_State*, YLua*>* calls = new std::map<lua_State*, YLua*>;
    return *calls;
}

// ---------------------------------------------------------------------------
// Throttled calls

class lua_call_throttle
{
public:
    explicit lua_call_throttle(YLua* lua) : lua(lua)
    {
        lua->arm_lua_watchdog();
        if (lua->throttle_nesting++ == 0)
            running_lua_calls_map()[lua->state] = lua;
    }
    ~lua_call_throttle()
    {
        if (--lua->throttle_nesting == 0)
        {
            running_lua_calls_map().erase(lua->state);
            lua->disarm_lua_watchdog();
        }
    }
    lua_call_throttle(const lua_call_throttle&) = delete;
    lua_call_throttle& operator=(const lua_call_throttle&) = delete;

private:
    YLua* lua;
};

int watchdog_next_delay(int current, int initial, int maximum)
{
    if (current == 0)
        return initial;
    if (current < maximum)
        return current * 2;
    return current;
}

static void watchdog_hook(lua_State* ls, lua_Debug*);

// Once killed, the script stops at its very next instruction or function
// call, with no more pauses, until the outermost call has ended: a script
// that swallows the kill (through a game function that runs Lua of its own,
// or a C function the library calls for it) gets no further.
[[noreturn]] static void kill_script(lua_State* ls, YLua& lua)
{
    lua.killed = true;
    ++lua.kills;
    lua_sethook(lua.lua_state(), watchdog_hook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
    lua_pushstring(ls, LUA_KILL_MESSAGE);
    lua_error(ls);
    abort(); // not reached: lua_error does not return
}

bool YLua::run_time_exceeded() const
{
    if (run_time_limit_ms <= 0)
        return false;
    // A late ring not yet explained may be a stop: the call is judged once
    // the SIGCONT has been counted, or the grace has passed without one.
    return working_microseconds() > static_cast<long long>(run_time_limit_ms) * 1000
           && !lua_stop_unexplained();
}

long long YLua::working_microseconds() const
{
    const long long elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - run_started)
                                  .count();
    const long long stopped = (lua_stopped_nanoseconds() - stopped_at_start) / 1000;
    return elapsed - (console_wait_microseconds() - waited_at_start) - stopped;
}

// The alarm rang for the call: past its time it is killed; otherwise the
// waits for the player or a stop of the process made the clock run ahead
// of the work (or a late ring waits to be explained), and the alarm is set
// again for the time left.
static void answer_alarm(lua_State* ls, YLua& lua)
{
    if (lua.run_time_exceeded())
    {
        if (lua.managed)
            lua.hook_hits = LUA_WATCHDOG_MAX_HITS;
        kill_script(ls, lua);
    }
    if (!lua.killed)
        lua.restore_watchdog_hook();
    const long long left_us =
        static_cast<long long>(lua.run_time_limit_ms) * 1000 - lua.working_microseconds();
    lua.rearm_alarm(left_us / 1000 + 1);
}

// One event of the watchdog. The user interpreter's: a pause that grows with
// every event, and the kill once there have been too many, or once the call
// has worked longer than its time. The level builder's: no pause, and the
// kill once the call has run more instructions than its limit or worked
// longer than its time.
static void watchdog_tick(lua_State* ls, YLua& lua)
{
    if (lua.killed)
    {
        lua_pushstring(ls, LUA_KILL_MESSAGE);
        lua_error(ls);
    }
    if (lua.take_alarm())
        answer_alarm(ls, lua);
    if (lua.run_time_exceeded())
    {
        if (lua.managed)
            lua.hook_hits = LUA_WATCHDOG_MAX_HITS;
        kill_script(ls, lua);
    }
    if (!lua.managed)
    {
        lua.instructions_run += lua.hook_instruction_count;
        if (lua.instructions_run > lua.peak_instructions)
            lua.peak_instructions = lua.instructions_run;
        if (lua.instruction_limit > 0 && lua.instructions_run > lua.instruction_limit)
            kill_script(ls, lua);
        return;
    }
    lua.current_delay = watchdog_next_delay(lua.current_delay, lua.initial_delay, lua.max_delay);
    ++lua.hook_hits;
    delay_ms(lua.current_delay);
    if (lua.hook_hits > LUA_WATCHDOG_MAX_HITS)
    {
        lua.hook_hits = LUA_WATCHDOG_MAX_HITS;
        kill_script(ls, lua);
    }
}

static YLua& hooked_interpreter(lua_State* ls)
{
    // A coroutine is a state of its own and has no entry: it belongs to the
    // interpreter whose registry it shares.
    auto found = running_lua_calls_map().find(ls);
    return found != running_lua_calls_map().end() ? *found->second : get_lua_owner(ls);
}

static void watchdog_hook(lua_State* ls, lua_Debug* event)
{
    YLua& lua = hooked_interpreter(ls);
    // Outside a call (a collector run between calls) nothing is watched.
    if (lua.throttle_nesting == 0)
    {
        lua.restore_watchdog_hook();
        return;
    }
    // An event the alarm or the kill asked for, not one of the count's.
    if (event->event != LUA_HOOKCOUNT || lua.hook_rings_early())
    {
        if (lua.killed)
        {
            lua_pushstring(ls, LUA_KILL_MESSAGE);
            lua_error(ls);
        }
        if (lua.take_alarm())
            answer_alarm(ls, lua);
        return;
    }
    watchdog_tick(ls, lua);
}

void YLua::charge_watchdog(lua_State* ls, long instructions)
{
    if (throttle_nesting == 0 || instructions <= 0)
        return;
    if (killed)
    {
        lua_pushstring(ls, LUA_KILL_MESSAGE);
        lua_error(ls);
    }
    if (take_alarm())
        answer_alarm(ls, *this);
    const long period = hook_instruction_count > 0 ? hook_instruction_count : 1;
    charged_instructions += instructions;
    while (charged_instructions >= period)
    {
        charged_instructions -= period;
        watchdog_tick(ls, *this);
    }
}

void YLua::charge_watchdog_bytes(lua_State* ls, size_t bytes)
{
    if (throttle_nesting == 0 || bytes == 0)
        return;
    // What is left below one instruction is kept for the next charge, so
    // that many small texts add up as one large one does.
    const size_t total = charged_bytes + bytes;
    charged_bytes = total % bytes_per_instruction;
    const size_t instructions = total / bytes_per_instruction;
    charge_watchdog(ls, instructions > LONG_MAX ? LONG_MAX : static_cast<long>(instructions));
}

void YLua::restore_watchdog_hook()
{
    if (state)
        lua_sethook(state, watchdog_hook, LUA_MASKCOUNT, hook_instruction_count);
}

bool YLua::hook_rings_early() const
{
    return state && hook_instruction_count != 1 && lua_gethookcount(state) == 1;
}

bool YLua::take_alarm() { return take_lua_alarm(alarm_slot); }

void YLua::rearm_alarm(long long milliseconds)
{
    rearm_lua_alarm(alarm_slot, milliseconds > 0 ? static_cast<long>(milliseconds) : 1);
}

void YLua::arm_lua_watchdog()
{
    if (hook_instruction_count <= 0)
        hook_instruction_count = managed ? 500 : LEVEL_LUA_HOOK_INSTRUCTIONS;
    if (initial_delay <= 0)
        initial_delay = 1;
    if (max_delay < initial_delay)
        max_delay = initial_delay;
    if (throttle_nesting == 0)
    {
        lua_sethook(state, watchdog_hook, LUA_MASKCOUNT, hook_instruction_count);
        current_delay = 0;
        hook_hits = 0;
        killed = false;
        charged_instructions = 0;
        charged_bytes = 0;
        instructions_run = 0;
        run_started = std::chrono::steady_clock::now();
        waited_at_start = console_wait_microseconds();
        stopped_at_start = lua_stopped_nanoseconds();
        alarm_slot = arm_lua_alarm(state, watchdog_hook, run_time_limit_ms);
        // A collector that an earlier script stopped runs again. With half
        // the cap in use its next step comes at once, as the pause could
        // otherwise let garbage reach the cap before the next cycle starts;
        // elsewhere it keeps its pace (a restart makes the call's first
        // allocation run a collector step, which walks the whole heap).
        if (collector_stopped || memory_in_use > memory_cap / 2)
        {
            collector_stopped = false;
            lua_gc(state, LUA_GCRESTART, 0);
        }
    }
}

void YLua::disarm_lua_watchdog()
{
    disarm_lua_alarm(alarm_slot);
    alarm_slot = -1;
    const long long worked = working_microseconds();
    if (worked > peak_call_microseconds)
        peak_call_microseconds = worked;
    // The kill's and the alarm's hook at every instruction end with the call.
    restore_watchdog_hook();
}

int YLua::protected_call(int nargs, int nret)
{
    lua_call_throttle throttle(this);
    if (killed)
    {
        // A call nested in a killed script runs nothing and fails with the
        // kill, which its caller passes on.
        lua_pop(state, nargs + 1);
        lua_pushstring(state, LUA_KILL_MESSAGE);
        return LUA_ERRRUN;
    }
    return lua_pcall(state, nargs, nret, 0);
}

void* managed_lua_alloc(void* ud, void* block, size_t old_size, size_t new_size)
{
    YLua* lua = static_cast<YLua*>(ud);
    // A growth inside a call that would pass the cap is refused before any
    // memory is taken; the sizes are compared before they are added, so no
    // size overflows the count.
    if (new_size > old_size && lua->throttle_nesting > 0
        && (new_size > static_cast<size_t>(lua->memory_cap)
            || lua->memory_in_use + static_cast<long>(new_size - old_size) > lua->memory_cap))
    {
        return nullptr;
    }
    const long before = lua->memory_in_use;
    lua->memory_in_use += static_cast<long>(new_size) - static_cast<long>(old_size);
    if (new_size == 0)
    {
        free(block);
        return nullptr;
    }
    void* grown = realloc(block, new_size);
    if (!grown)
        lua->memory_in_use = before;
    else if (lua->memory_in_use > lua->peak_memory)
        lua->peak_memory = lua->memory_in_use;
    return grown;
}

// ---------------------------------------------------------------------------
// The guards of the user interpreter: no script may swallow the watchdog's
// kill, whichever of the protected calls of the base library it uses.

static bool is_kill_message(lua_State* ls, int index)
{
    const char* text = lua_isstring(ls, index) ? lua_tostring(ls, index) : nullptr;
    return text && strstr(text, LUA_KILL_MESSAGE);
}

static int guarded_pcall(lua_State* ls)
{
    luaL_checkany(ls, 1);
    const int status = lua_pcall(ls, lua_gettop(ls) - 1, LUA_MULTRET, 0);
    if (status != 0)
    {
        if (!lua_isstring(ls, 1))
        {
            lua_pushstring(ls, LUA_MALFORMED_PCALL);
            return lua_error(ls);
        }
        if (is_kill_message(ls, 1))
            return lua_error(ls);
    }
    lua_pushboolean(ls, status == 0);
    lua_insert(ls, 1);
    return lua_gettop(ls);
}

// xpcall(f, handler): the handler sees the message after the call has
// unwound (the user interpreter has no debug library to trace with anyway).
static int guarded_xpcall(lua_State* ls)
{
    luaL_checkany(ls, 2);
    lua_settop(ls, 2);
    lua_pushvalue(ls, 1);
    if (lua_pcall(ls, 0, LUA_MULTRET, 0) == 0)
    {
        lua_pushboolean(ls, 1);
        lua_replace(ls, 1);
        lua_remove(ls, 2);
        return lua_gettop(ls);
    }
    if (is_kill_message(ls, -1))
        return lua_error(ls);
    lua_pushvalue(ls, 2);
    lua_insert(ls, -2);
    lua_pcall(ls, 1, 1, 0);
    if (is_kill_message(ls, -1))
        return lua_error(ls);
    lua_pushboolean(ls, 0);
    lua_insert(ls, -2);
    return 2;
}

// coroutine.resume, with the library's own resume as its upvalue.
static int guarded_resume(lua_State* ls)
{
    lua_pushvalue(ls, lua_upvalueindex(1));
    lua_insert(ls, 1);
    lua_call(ls, lua_gettop(ls) - 1, LUA_MULTRET);
    if (!lua_toboolean(ls, 1) && lua_gettop(ls) >= 2 && is_kill_message(ls, 2))
    {
        lua_settop(ls, 2);
        return lua_error(ls);
    }
    return lua_gettop(ls);
}

static void install_user_guards(lua_State* ls)
{
    lua_register(ls, "pcall", guarded_pcall);
    lua_register(ls, "xpcall", guarded_xpcall);

    lua_getglobal(ls, "coroutine");
    if (lua_istable(ls, -1))
    {
        lua_getfield(ls, -1, "resume");
        lua_pushcclosure(ls, guarded_resume, 1);
        lua_setfield(ls, -2, "resume");
    }
    lua_pop(ls, 1);
}

// collectgarbage, with the library's own as its first upvalue and the
// interpreter as its second. A stop is noted, so that the next outermost
// call restarts the collector (and only then: a restart makes the next
// allocation run a collector step over the whole heap). In the user
// interpreter the collector's pause and step multiplier are kept near their
// defaults: a long pause lets garbage reach the memory cap, and either
// setting stretches the time the watchdog needs to stop a runaway script.
static int guarded_collectgarbage(lua_State* ls)
{
    YLua* lua = static_cast<YLua*>(lua_touserdata(ls, lua_upvalueindex(2)));
    if (!lua->managed)
    {
        // The library's own checks, made here so that a refusal names
        // collectgarbage as the library's would; then the library's own.
        static const char* const options[] = {"stop", "restart",  "collect",    "count",
                                              "step", "setpause", "setstepmul", nullptr};
        if (luaL_checkoption(ls, 1, "collect", options) == 0)
            lua->collector_stopped = true;
        luaL_optint(ls, 2, 0);
        lua_pushvalue(ls, lua_upvalueindex(1));
        lua_insert(ls, 1);
        lua_call(ls, lua_gettop(ls) - 1, LUA_MULTRET);
        return lua_gettop(ls);
    }
    const char* option = luaL_optstring(ls, 1, "collect");
    if (strcmp(option, "stop") == 0)
        lua->collector_stopped = true;
    if (strcmp(option, "setpause") == 0 || strcmp(option, "setstepmul") == 0)
    {
        const bool pause = option[3] == 'p';
        const lua_Number low = pause ? LUA_GC_PAUSE_MIN : LUA_GC_STEPMUL_MIN;
        const lua_Number high = pause ? LUA_GC_PAUSE_MAX : LUA_GC_STEPMUL_MAX;
        lua_Number value = luaL_optnumber(ls, 2, 0);
        if (!(value >= low)) // NaN too
            value = low;
        else if (value > high)
            value = high;
        lua_settop(ls, 1);
        lua_pushnumber(ls, value);
    }
    else if (lua_type(ls, 2) == LUA_TNUMBER)
    {
        // The library turns the number into an int: keep it defined.
        const lua_Number value = lua_tonumber(ls, 2);
        lua_settop(ls, 1);
        lua_pushnumber(ls, lua_number_to_int(value));
    }
    lua_pushvalue(ls, lua_upvalueindex(1));
    lua_insert(ls, 1);
    lua_call(ls, lua_gettop(ls) - 1, LUA_MULTRET);
    return lua_gettop(ls);
}

static int lua_panic_handler(lua_State*)
{
    if (yorel_state.need_save && !yorel_state.saving_game && !yorel_state.updating_scores
        && lua_module_openers.installed())
        lua_module_openers->save_game_on_panic();
    // Returning lets the Lua library end the program.
    return 0;
}

// ---------------------------------------------------------------------------
// Loading chunks. Lua 5.1 does not verify compiled chunks, so no loader ever
// accepts one: a chunk whose first byte is the escape of the bytecode
// signature is refused before Lua sees it.

static int load_text_chunk(lua_State* ls, const char* text, size_t length, const char* chunk_name)
{
    if (length > 0 && text[0] == '\033')
    {
        lua_pushstring(ls, LUA_BINARY_REFUSED);
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(ls, text, length, chunk_name);
}

// The Lua source file at `path` as its read gave it (within
// LUA_FILE_MAX_BYTES), loaded as a chunk.
static int load_lua_source_text(lua_State* ls, const std::string& path,
                                const safe_read_result& got, std::string& text)
{
    if (got.status == safe_read_status::missing)
    {
        lua_pushfstring(ls, "cannot open %s", path.c_str());
        return LUA_ERRFILE;
    }
    if (!got.ok())
    {
        lua_pushstring(ls, got.error.c_str());
        return LUA_ERRFILE;
    }
    // A first line starting with '#' is skipped, its line end kept so that
    // line numbers stay right.
    if (!text.empty() && text[0] == '#')
        text.erase(0, std::min(text.find('\n'), text.size()));
    const std::string chunk_name = "@" + path;
    return load_text_chunk(ls, text.data(), text.size(), chunk_name.c_str());
}

static int load_lua_source_file(lua_State* ls, const std::string& path)
{
    // A regular file only, opened without blocking and read within the
    // bound: a FIFO or a giant file in a side file's place is refused.
    std::string text;
    const safe_read_result got = read_file_safely(path, LUA_FILE_MAX_BYTES, text);
    return load_lua_source_text(ls, path, got, text);
}

bool valid_lua_filename(const std::string& name, bool trusted)
{
    const std::string lower = lowercase_string(name);
    if (lower.find("..") != std::string::npos)
        return false;
    if (lower.find_first_of("\\`$*?|><&\n!;") != std::string::npos)
        return false;
    return trusted || lower.find("ylua") == std::string::npos;
}

int find_and_load_lua_file(lua_State* ls, const char* name, bool trusted, bool fatal)
{
    if (!valid_lua_filename(name, trusted))
    {
        lua_pushfstring(ls, "invalid filename: %s", name);
        return -1;
    }
    const std::string path = find_data_file(name, fatal, false, DATA_DIRS_ONLY);
    if (path.empty())
    {
        lua_pushfstring(ls, "Can't find \"%s\"", name);
        return -1;
    }
    return load_lua_source_file(ls, path);
}

static int replaced_loadfile(lua_State* ls)
{
    const char* name = luaL_checkstring(ls, 1);
    if (find_and_load_lua_file(ls, name, !lua_is_managed_vm(ls), false) != 0)
    {
        lua_pushnil(ls);
        lua_insert(ls, -2);
        return 2;
    }
    return 1;
}

static int replaced_dofile(lua_State* ls)
{
    const char* name = luaL_checkstring(ls, 1);
    const int base = lua_gettop(ls);
    if (find_and_load_lua_file(ls, name, !lua_is_managed_vm(ls), false) != 0)
        return lua_error(ls);
    lua_call(ls, 0, LUA_MULTRET);
    return lua_gettop(ls) - base;
}

static int replaced_require(lua_State* ls)
{
    const char* name = luaL_checkstring(ls, 1);
    YLua& owner = get_lua_owner(ls);
    if (owner.lua_execfile(name, false, false) != 0)
    {
        lua_pushstring(ls, owner.error.c_str());
        return lua_error(ls);
    }
    lua_pushboolean(ls, 1);
    return 1;
}

static int replaced_loadstring(lua_State* ls)
{
    size_t length = 0;
    const char* text = luaL_checklstring(ls, 1, &length);
    const char* chunk_name = luaL_optstring(ls, 2, text);
    if (load_text_chunk(ls, text, length, chunk_name) == 0)
        return 1;
    lua_pushnil(ls);
    lua_insert(ls, -2);
    return 2;
}

// load(reader [, name]). A reader that is a C function runs unseen by the
// watchdog, so the calls and the bytes are bounded,
// and only strings are taken (a reader returning numbers would never end).
// The pieces are joined outside Lua, in time linear in their length.
static int replaced_load(lua_State* ls)
{
    luaL_checktype(ls, 1, LUA_TFUNCTION);
    const char* chunk_name = luaL_optstring(ls, 2, "=(load)");
    lua_settop(ls, 2);
    // Both interpreters: a map cache body is outside input too.
    const bool bounded = true;
    std::string text;
    for (long calls = 1;; ++calls)
    {
        if (bounded && calls > LUA_LOAD_MAX_READER_CALLS)
            return luaL_error(ls, "load: too many reader calls");
        lua_pushvalue(ls, 1);
        lua_call(ls, 0, 1);
        const int type = lua_type(ls, -1);
        if (type == LUA_TNIL || (type == LUA_TSTRING && lua_objlen(ls, -1) == 0))
        {
            lua_pop(ls, 1);
            break;
        }
        if (type != LUA_TSTRING)
            return luaL_error(ls, "reader function must return a string");
        size_t length = 0;
        const char* piece = lua_tolstring(ls, -1, &length);
        if (bounded && length > LUA_LOAD_MAX_BYTES - text.size())
            return luaL_error(ls, "load: chunk too large");
        text.append(piece, length);
        lua_pop(ls, 1);
    }
    if (load_text_chunk(ls, text.data(), text.size(), chunk_name) == 0)
        return 1;
    lua_pushnil(ls);
    lua_insert(ls, -2);
    return 2;
}

int YLua::lua_loadbuffer(const char* text, size_t length, const char* chunk_name)
{
    lua_State* ls = lua_state();
    const int status = load_text_chunk(ls, text, length, chunk_name);
    lua_report_error(status);
    return status;
}

int YLua::lua_loadstring(const char* text, const char* chunk_name)
{
    return lua_loadbuffer(text, strlen(text), chunk_name);
}

int YLua::lua_execstring(const char* text, const char* chunk_name, int nresults)
{
    int status = lua_loadstring(text, chunk_name);
    if (status == 0)
    {
        status = protected_call(0, nresults);
        lua_report_error(status);
    }
    return status;
}

int YLua::lua_execfile(const char* filename, bool trusted, bool fatal)
{
    lua_State* ls = lua_state();
    if (loaded_files.count(filename))
        return 0;
    // Recorded before loading: a file that fails is never retried.
    loaded_files.insert(filename);

    int status = find_and_load_lua_file(ls, filename, trusted || !managed, fatal);
    if (status == 0)
        status = protected_call(0, 0);
    lua_report_error(status);
    if (fatal && !error.empty())
        end_program(EXIT_DATA_ERROR, false, "Lua execfile error (%s): %s", filename, error.c_str());
    return status;
}

int YLua::lua_execfile_at(const std::string& path)
{
    lua_State* ls = lua_state();
    int status = load_lua_source_file(ls, path);
    if (status == 0)
        status = protected_call(0, 0);
    lua_report_error(status);
    return status;
}

int YLua::lua_execfile_read(const std::string& path, const safe_read_result& got,
                            std::string& text)
{
    lua_State* ls = lua_state();
    int status = load_lua_source_text(ls, path, got, text);
    if (status == 0)
        status = protected_call(0, 0);
    lua_report_error(status);
    return status;
}

void YLua::lua_report_error(int status)
{
    if (status == 0)
    {
        error.clear();
        return;
    }
    if (!state)
    {
        error = "<LUA not initialized>";
        return;
    }
    const char* message = lua_isstring(state, -1) ? lua_tostring(state, -1) : nullptr;
    error = message ? message : "<Unknown error>";
    lua_pop(state, 1);
}

// ---------------------------------------------------------------------------
// Creation and shutdown

YLua::YLua(bool managed)
    : managed(managed), hook_instruction_count(managed ? 10000 : LEVEL_LUA_HOOK_INSTRUCTIONS),
      memory_cap(managed ? LUA_MEMORY_CAP : LEVEL_LUA_MEMORY_CAP),
      instruction_limit(managed ? 0 : LEVEL_LUA_INSTRUCTION_LIMIT),
      bytes_per_instruction(managed ? LUA_BINDING_BYTES_PER_INSTRUCTION
                                    : LEVEL_LUA_BYTES_PER_INSTRUCTION),
      run_time_limit_ms(managed ? LUA_RUN_TIME_LIMIT_MS : LEVEL_LUA_RUN_TIME_LIMIT_MS)
{
}

YLua::~YLua()
{
    disarm_lua_alarm(alarm_slot);
    const std::vector<lua_shutdown_listener*> listeners = shutdown_listeners;
    for (lua_shutdown_listener* listener : listeners)
        listener->shutdown(*this);
    if (state)
    {
        lua_close(state);
        state = nullptr;
    }
}

lua_State* YLua::lua_state()
{
    if (!state)
        create_state();
    return state;
}

static void open_lua_library(lua_State* ls, lua_CFunction opener, const char* name)
{
    lua_pushcfunction(ls, opener);
    lua_pushstring(ls, name);
    lua_call(ls, 1, 0);
}

void YLua::create_state()
{
    // Both interpreters count their memory; each has its own cap.
    state = lua_newstate(managed_lua_alloc, this);
    if (!state)
        end_program(EXIT_DATA_ERROR, false, "Unable to create Lua state.");
    lua_State* ls = state;
    const int top = lua_gettop(ls);

    // The owner and the managed flag are stored first, so that the start-up
    // scripts below can already use the functions that read them.
    lua_pushboolean(ls, managed);
    lua_setfield(ls, LUA_REGISTRYINDEX, "lua_vm_is_managed");
    lua_pushlightuserdata(ls, this);
    lua_setfield(ls, LUA_REGISTRYINDEX, "__ylua");

    lua_atpanic(ls, lua_panic_handler);

    // No io, os, package or debug library: scripts reach files only through
    // the game's own loaders and modules.
    open_lua_library(ls, luaopen_base, "");
    open_lua_library(ls, luaopen_string, LUA_STRLIBNAME);
    open_lua_library(ls, luaopen_table, LUA_TABLIBNAME);
    open_lua_library(ls, luaopen_math, LUA_MATHLIBNAME);
    // Compiling is work in C as large as the text: loadstring is charged by
    // its bytes in the user interpreter.
    push_charged_function(ls, replaced_loadstring);
    lua_setglobal(ls, "loadstring");
    lua_register(ls, "load", replaced_load);
    // newproxy makes userdata whose collector a script writes; a collector
    // runs with the watchdog's hook switched off, so neither interpreter
    // has it (and neither shows the game's metatables, whose collectors a
    // script could replace).
    lua_pushnil(ls);
    lua_setglobal(ls, "newproxy");
    if (managed)
    {
        lua_getglobal(ls, "string");
        lua_pushnil(ls);
        lua_setfield(ls, -2, "dump");
        lua_pop(ls, 1);
    }
    lua_getglobal(ls, "collectgarbage");
    lua_pushlightuserdata(ls, this);
    lua_pushcclosure(ls, guarded_collectgarbage, 2);
    lua_setglobal(ls, "collectgarbage");

    // Both interpreters search with the step-bounded matcher and charge the
    // library's hidden work to their watchdog: a map cache body or a data
    // folder named from outside runs in the level builder's.
    install_bounded_string_functions(ls);
    install_charged_library_functions(ls);

    lua_module_openers->open_game_modules(ls);
    register_pmatch(ls);

    lua_execfile("ylua/macro.lua", true, true);
    lua_execstring("chk_startgame = { }", "base", 0);

    lua_register(ls, "loadfile", replaced_loadfile);
    lua_register(ls, "dofile", replaced_dofile);
    lua_register(ls, "require", replaced_require);

    lua_execfile("ylua/util.lua", true, true);

    if (managed)
    {
        install_user_guards(ls);
        lua_execfile("ylua/userbase.lua", true, true);
    }
    lua_settop(ls, top);
}

void YLua::add_shutdown_listener(lua_shutdown_listener* listener)
{
    if (std::find(shutdown_listeners.begin(), shutdown_listeners.end(), listener)
        == shutdown_listeners.end())
        shutdown_listeners.push_back(listener);
}

void YLua::remove_shutdown_listener(lua_shutdown_listener* listener)
{
    shutdown_listeners.erase(
        std::remove(shutdown_listeners.begin(), shutdown_listeners.end(), listener),
        shutdown_listeners.end());
}

void YLua::lua_set_registry(const char* name)
{
    lua_setfield(lua_state(), LUA_REGISTRYINDEX, name);
}

void YLua::lua_set_global(const char* name) { lua_setglobal(lua_state(), name); }

// ---------------------------------------------------------------------------
// Free operations

YLua& get_lua_owner(lua_State* ls)
{
    lua_getfield(ls, LUA_REGISTRYINDEX, "__ylua");
    void* owner = lua_islightuserdata(ls, -1) ? lua_touserdata(ls, -1) : nullptr;
    lua_pop(ls, 1);
    if (!owner)
        end_program(EXIT_DATA_ERROR, false, "Failed to find YLua for lua state %p",
                    static_cast<void*>(ls));
    return *static_cast<YLua*>(owner);
}

bool lua_is_managed_vm(lua_State* ls)
{
    lua_getfield(ls, LUA_REGISTRYINDEX, "lua_vm_is_managed");
    const bool managed = lua_toboolean(ls, -1);
    lua_pop(ls, 1);
    return managed;
}

void forbid_in_user_script(lua_State* ls)
{
    if (!lua_is_managed_vm(ls))
        return;
    lua_pushstring(ls, LUA_FORBIDDEN_MESSAGE);
    lua_error(ls);
}

void register_lua_metatable(lua_State* ls, const char* name, const luaL_Reg* methods,
                            int (*collector)(lua_State*))
{
    const int top = lua_gettop(ls);
    luaL_newmetatable(ls, name);
    // The methods live in a table of their own behind "__index": a script
    // that reads a field of the userdata reaches a method or nil, never the
    // metatable, so it cannot fit a collector or any other hook of its own
    // (collectors run with the watchdog's hook switched off).
    lua_getfield(ls, -1, "__index");
    if (!lua_istable(ls, -1) || lua_rawequal(ls, -1, -2))
    {
        lua_pop(ls, 1);
        lua_newtable(ls);
        lua_pushvalue(ls, -1);
        lua_setfield(ls, -3, "__index");
    }
    if (methods)
        register_charged_functions(ls, nullptr, methods);
    lua_pop(ls, 1);
    if (collector)
    {
        lua_pushcfunction(ls, collector);
        lua_setfield(ls, -2, "__gc");
    }
    // Scripts see the name in place of the metatable: a collector of their
    // own would run unwatched.
    lua_pushstring(ls, name);
    lua_setfield(ls, -2, "__metatable");
    lua_settop(ls, top);
}

std::string quote_lua_string(const std::string& text)
{
    return replace_all(replace_all(text, "\\", "\\\\"), "\"", "\\\"");
}

// ---------------------------------------------------------------------------
// lua_datum

lua_shutdown_listener::~lua_shutdown_listener() = default;

lua_datum::lua_datum(YLua& owner, int stack_index, bool pop) : owner(owner), needs_cleanup(true)
{
    set_from_stack(stack_index);
    if (pop && stack_index < 0)
        lua_settop(owner.lua_state(), stack_index - 1);
    owner.add_shutdown_listener(this);
}

lua_datum::lua_datum(const lua_datum& other)
    : lua_shutdown_listener(), owner(other.owner), needs_cleanup(true)
{
    other.lua_datum_push();
    set_from_stack(-1);
    lua_pop(owner.lua_state(), 1);
    owner.add_shutdown_listener(this);
}

lua_datum::~lua_datum() { lua_datum_cleanup(); }

void lua_datum::set_from_stack(int stack_index)
{
    lua_State* ls = owner.lua_state();
    const int absolute = stack_index < 0 ? lua_gettop(ls) + stack_index + 1 : stack_index;
    lua_pushlightuserdata(ls, this);
    lua_pushvalue(ls, absolute);
    lua_settable(ls, LUA_REGISTRYINDEX);
}

void lua_datum::shutdown(YLua&) { lua_datum_cleanup(); }

void lua_datum::lua_datum_push() const
{
    lua_State* ls = owner.lua_state();
    lua_pushlightuserdata(ls, const_cast<lua_datum*>(this));
    lua_gettable(ls, LUA_REGISTRYINDEX);
}

bool lua_datum::lua_datum_is_function() const
{
    lua_datum_push();
    lua_State* ls = owner.lua_state();
    const bool is_function = lua_isfunction(ls, -1);
    lua_pop(ls, 1);
    return is_function;
}

void lua_datum::lua_datum_cleanup()
{
    if (!needs_cleanup)
        return;
    needs_cleanup = false;
    owner.remove_shutdown_listener(this);
    if (!owner.has_state())
        return;
    lua_State* ls = owner.lua_state();
    lua_pushlightuserdata(ls, this);
    lua_pushnil(ls);
    lua_settable(ls, LUA_REGISTRYINDEX);
}

void push_item_list(lua_State* ls, int first_item)
{
    lua_newtable(ls);
    int index = 0;
    // A damaged chain cannot hold the walk longer than the item array.
    for (item_stack_iter si(first_item); si && index < MAX_ITEMS; ++si)
    {
        lua_pushlightuserdata(ls, &*si);
        lua_rawseti(ls, -2, ++index);
    }
}

void YLua::print_call_stack()
{
    fputs("\n", stderr);
    if (has_state())
    {
        lua_State* ls = state;
        lua_Debug ar;
        for (int level = 0; lua_getstack(ls, level, &ar); ++level)
        {
            lua_getinfo(ls, "nSl", &ar);
            const char* source = ar.short_src;
            const char* slash = strrchr(source, '/');
            fprintf(stderr, "%s, function %s, line %d\n", slash ? slash + 1 : source,
                    ar.name ? ar.name : "?", ar.currentline);
        }
    }
    fputs("\n", stderr);
}

void print_user_lua_stack() { ylua.print_call_stack(); }
