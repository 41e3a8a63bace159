// The Lua interpreter wrapper: `YLua` and its two global interpreters. `ylua`
// runs the user's scripts (init-file Lua, hooks called by name, key-bound
// functions, search expressions, the persistent data of a saved game) under a
// memory cap, a watchdog and a guarded pcall; `dungeon_lua` runs the level
// builder's scripts (the game's own, and whatever a map cache body or a data
// folder named from outside holds) under a memory cap and a watchdog of its
// own that counts instructions and reads the clock without pausing. Every
// call into Lua from the game goes through the calling operations here,
// which never let a Lua error escape: the message lands in `error` and the
// call reports failure.
#pragma once

#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "foundation/installed_interface.h"

// Lua source files larger than this are refused: a damaged or hostile side
// file must not make the loader allocate without limit.
constexpr uintmax_t LUA_FILE_MAX_BYTES = 16 * 1024 * 1024;

// The default of YLua::run_time_limit_ms.
constexpr long LUA_RUN_TIME_LIMIT_MS = 5000;

// The level builder's interpreter: the instructions between two watchdog
// events, and the most an outermost call may run, work (the time the
// process runs, its stops left out) and hold. The shipped maps stay far inside them (HACKING.md
// gives what a sweep of generated games reached).
constexpr int LEVEL_LUA_HOOK_INSTRUCTIONS = 1000;
constexpr long LEVEL_LUA_INSTRUCTION_LIMIT = 50000000;
constexpr long LEVEL_LUA_RUN_TIME_LIMIT_MS = 5000;
constexpr long LEVEL_LUA_MEMORY_CAP = 64L * 1024 * 1024;
// Bytes of text that a binding of the game's modules reads or writes, or
// that a library function charged by its size handles, counted as one Lua
// instruction for the watchdog.
constexpr size_t LUA_BINDING_BYTES_PER_INSTRUCTION = 16;
// The same in the level builder's interpreter, where each byte counts as an
// instruction: its memory cap lets one text be 32 times as long as a user
// script's, and at 16 bytes an instruction its limit would let some 800 MB
// of text through the parsers of its bindings.
constexpr size_t LEVEL_LUA_BYTES_PER_INSTRUCTION = 1;

struct lua_State;
struct safe_read_result;
struct luaL_Reg;
class YLua;

// Told when the interpreter it registered with shuts down.
class lua_shutdown_listener
{
public:
    virtual ~lua_shutdown_listener();
    virtual void shutdown(YLua& owner) = 0;
};

// One Lua value kept alive in an interpreter's registry, keyed by the
// datum's own address, until the datum is destroyed or the interpreter shuts
// down, whichever comes first.
class lua_datum : public lua_shutdown_listener
{
public:
    // Copies the value at `stack_index`; with `pop` and a negative index the
    // value and everything above it are removed from the stack.
    lua_datum(YLua& owner, int stack_index = -1, bool pop = true);
    lua_datum(const lua_datum& other);
    lua_datum& operator=(const lua_datum&) = delete;
    ~lua_datum() override;

    void shutdown(YLua& owner) override;

    void lua_datum_push() const;
    bool lua_datum_is_function() const;
    void lua_datum_cleanup();

    YLua& owner;

private:
    void set_from_stack(int stack_index);

    bool needs_cleanup;
};

// What the "c_save" hook writes through: the side file's path and the file,
// opened on the first write. The text goes to a temporary file beside the
// path, which replaces the old file only once the hook has finished.
struct lua_file_handle
{
    std::string path;
    std::string temp_path;
    FILE* file = nullptr;
    bool write_failed = false;
    // Bytes written so far, held to `LUA_SAVE_FILE_MAX_BYTES`.
    size_t bytes_written = 0;
};

// The most a "c_save" hook may write to its side file: 1 MiB. A write past it
// is refused with a Lua error and the old side file is kept.
constexpr size_t LUA_SAVE_FILE_MAX_BYTES = 1024 * 1024;
// Bytes of a side-file write that count as one Lua instruction for the
// watchdog.
constexpr size_t LUA_SAVE_FILE_BYTES_PER_INSTRUCTION = 16;

// What the interpreter asks of the code above it. The game's own Lua modules
// (the kill records' `kills`, the character's `you`, `item`, `food` and
// `file`, the general `yorel`, the `options` object and `mons`) lie with the
// rules, which answer (scripting/lua_yorel.h); so does the saving of a game
// that needs it when Lua panics (an error outside every protected call,
// after which the Lua library ends the program). Start-up installs the
// answer (see foundation/installed_interface.h) in every program that runs
// Lua; a state made without it stops the program naming the interface, as
// the start-up scripts use the modules. A panic without it saves nothing:
// the panic asks installed() first, as the program ends anyway.
class lua_module_openers_interface
{
public:
    // Opens every game module into the new state, in a fixed order.
    virtual void open_game_modules(lua_State* ls) = 0;
    // Saves the game now (called only while a game needs saving).
    virtual void save_game_on_panic() = 0;

protected:
    ~lua_module_openers_interface() = default;
};

extern installed_interface<lua_module_openers_interface> lua_module_openers;

class YLua
{
public:
    explicit YLua(bool managed);
    ~YLua();
    YLua(const YLua&) = delete;
    YLua& operator=(const YLua&) = delete;

    // The state, created with its modules and start-up scripts on first use.
    lua_State* lua_state();
    bool has_state() const { return state != nullptr; }
    // Writes the call stack to standard error: an empty line, one "file,
    // function name, line n" line per frame, an empty line; nothing between
    // the empty lines before the state exists.
    void print_call_stack();

    // Loading compiles onto the stack and returns Lua's status (0 success).
    // Text starting with the escape byte of compiled chunks is refused.
    int lua_loadbuffer(const char* text, size_t length, const char* chunk_name);
    int lua_loadstring(const char* text, const char* chunk_name);
    int lua_execstring(const char* text, const char* chunk_name = "init.txt", int nresults = 0);
    // Runs a data file once per interpreter; 0 when it ran before.
    int lua_execfile(const char* filename, bool trusted = false, bool fatal = false);
    // Runs the Lua source file at this path, searched nowhere else (a saved
    // game's side file): source text only, under the interpreter's guards.
    int lua_execfile_at(const std::string& path);
    // The same over a read of that file already made (read_file_safely
    // within LUA_FILE_MAX_BYTES): its outcome and the text read, which the
    // load may change.
    int lua_execfile_read(const std::string& path, const safe_read_result& got,
                          std::string& text);

    // By name: the caller has pushed `nargs` arguments (and, with no name,
    // the function below them); `nret` results stay on the stack.
    bool lua_call_function(const char* fn, int nargs, int nret);
    // By signature: arguments and out-pointers follow as the signature's
    // letters say (see lua_call_core in ylua_call.cc).
    bool lua_call_signature(const char* fn, const char* signature, ...);
    bool lua_call_boolean(bool default_value, const char* fn, const char* signature, ...);
    // Calls every function of the global table `table` with the arguments.
    bool lua_call_hook_list(const char* table, const char* signature, ...);
    // Stores and pops results that an earlier call left on the stack.
    void lua_fetch_results(const char* signature, ...);

    // Stores the function on the stack top under a fresh "__cru%lu" name.
    std::string bind_key_to_lua();
    // How many functions have been bound so far: the number the next name takes.
    unsigned long bound_function_count() const { return bound_function_counter; }
    // Calls "c_save" with a handle on `path`; false when the hook failed or
    // its file could not be written (the old file is then left as it was).
    bool call_save_hook(const std::string& path);

    void add_shutdown_listener(lua_shutdown_listener* listener);
    void remove_shutdown_listener(lua_shutdown_listener* listener);

    // Pop the stack top into the registry / a global of the given name.
    void lua_set_registry(const char* name);
    void lua_set_global(const char* name);

    // Message of the last failed load or call.
    std::string error;
    const bool managed;
    // Lua instructions between two watchdog calls; callers may change it
    // around a call that is allowed to run longer.
    int hook_instruction_count;
    int current_delay = 0;
    int initial_delay = 2;
    int max_delay = 800;
    int hook_hits = 0;
    int throttle_nesting = 0;
    // Set by the watchdog's kill; cleared when the next outermost call starts.
    bool killed = false;
    // Set when a script stops the collector (collectgarbage "stop", the
    // only way to stop it); the next outermost call restarts it (as it does
    // when half the memory cap is in use).
    bool collector_stopped = false;
    // The kills so far, which a caller compares around work that runs Lua.
    unsigned long kills = 0;
    // Bytes held by the counting allocator, and the most it may hold while a
    // call runs (a growth past it is refused).
    long memory_in_use = 0;
    long memory_cap;
    // The level builder's interpreter only: the instructions an outermost
    // call may run (0: no limit), and those the running one has run so far,
    // counted a watchdog event at a time.
    long instruction_limit;
    long instructions_run = 0;
    // The most any outermost call ran, worked and held so far, for the
    // figures of a sweep.
    long peak_instructions = 0;
    long long peak_call_microseconds = 0;
    long peak_memory = 0;
    // Work done in C on a script's behalf (pattern searches) counts against
    // the watchdog as this many instructions; may raise the kill error.
    void charge_watchdog(lua_State* ls, long instructions);
    long charged_instructions = 0;
    // The same for bytes a binding reads or writes, at
    // `bytes_per_instruction` bytes an instruction
    // (LUA_BINDING_BYTES_PER_INSTRUCTION, or LEVEL_LUA_BYTES_PER_INSTRUCTION
    // in the level builder's interpreter).
    void charge_watchdog_bytes(lua_State* ls, size_t bytes);
    size_t charged_bytes = 0;
    const size_t bytes_per_instruction;
    // Milliseconds an outermost call may spend working: the time the process
    // runs, busy or blocked, on the monotonic clock, less the waits for the
    // player and the time the process stands stopped (a suspended job, a
    // debugger's stop; config/lua_alarm.h), checked at every
    // watchdog event: work inside the Lua library that no count sees, such
    // as comparing long strings, is stopped by the clock. 0 turns it off.
    long run_time_limit_ms;
    bool run_time_exceeded() const;
    // Microseconds the outermost call has worked, its waits for the player
    // and the process's stops left out.
    long long working_microseconds() const;

    // The watchdog's own workings (config/ylua.cc): the hook at its count,
    // whether it is set to fire at the next instruction, and the alarm that
    // makes it do so once the call has run its time (config/lua_alarm.h).
    void restore_watchdog_hook();
    bool hook_rings_early() const;
    bool take_alarm();
    void rearm_alarm(long long milliseconds);

private:
    friend class lua_call_throttle;
    friend void* managed_lua_alloc(void* ud, void* block, size_t old_size, size_t new_size);

    void create_state();
    void arm_lua_watchdog();
    void disarm_lua_watchdog();
    void lua_report_error(int status);
    int protected_call(int nargs, int nret);
    int lua_call_core(const char* signature, va_list* args);
    void fetch_results(const char* signature, va_list* outs);

    // When the outermost call started, and the console's wait total then.
    std::chrono::steady_clock::time_point run_started;
    long long waited_at_start = 0;
    // The process's stopped nanoseconds when it started.
    long long stopped_at_start = 0;
    int alarm_slot = -1;

    lua_State* state = nullptr;
    std::set<std::string> loaded_files;
    unsigned long bound_function_counter = 0;
    std::vector<lua_shutdown_listener*> shutdown_listeners;
};

// Pushes a new array of the items of a level stack, from the first item's
// index along the links, as light userdata pointing into the level's items.
void push_item_list(lua_State* ls, int first_item);

// The user-script interpreter (managed) and the level-script one.
extern YLua ylua;
extern YLua dungeon_lua;

// Writes the user-script interpreter's call stack (`YLua::print_call_stack`).
void print_user_lua_stack();

// Memory cap of the user interpreter: a growth past it is refused.
constexpr long LUA_MEMORY_CAP = 2097151;
// The watchdog stops a script on its 101st hook event.
constexpr int LUA_WATCHDOG_MAX_HITS = 100;
extern const char* const LUA_KILL_MESSAGE;
extern const char* const LUA_FORBIDDEN_MESSAGE;

// The watchdog's next sleep: the initial delay first, then doubling while the
// delay is below the maximum.
int watchdog_next_delay(int current, int initial, int maximum);

YLua& get_lua_owner(lua_State* ls);
bool lua_is_managed_vm(lua_State* ls);
// Raises "Operation forbidden in end-user script" in the user interpreter;
// returns at once in the dungeon interpreter.
void forbid_in_user_script(lua_State* ls);
// Charges work done for the script running in the state to its
// interpreter's watchdog (nothing outside a call): `bytes` read or written,
// or `instructions`. Either may raise
// the watchdog's kill, so a binding charges before it makes any C++ object
// (a Lua error skips their destructors).
void charge_lua_bytes(lua_State* ls, size_t bytes);
void charge_lua_instructions(lua_State* ls, long instructions);
// Pushes the C function wrapped so that each call first charges the bytes of
// its string arguments and, once it has returned, the bytes of its string
// results (in either interpreter: the level builder's runs outside input
// too).
void push_charged_function(lua_State* ls, int (*function)(lua_State*));
// As luaL_register: the functions go into the global table `name` (made when
// missing, and left on the stack) or, with a null name, into the table on
// the stack top; each is pushed through push_charged_function.
void register_charged_functions(lua_State* ls, const char* name, const luaL_Reg* functions);
// Creates or reuses the named metatable with the methods in a separate table
// behind "__index" and the collector; "__metatable" hides the metatable
// behind its name, so that no script fits a collector of its own (collectors
// run unwatched). The methods are charged as
// register_charged_functions charges them. The stack is left as it was.
void register_lua_metatable(lua_State* ls, const char* name, const luaL_Reg* methods = nullptr,
                            int (*collector)(lua_State*) = nullptr);
// The text made safe inside a double-quoted Lua string.
std::string quote_lua_string(const std::string& text);

// Acceptable names for the Lua file loaders: no "..", none of the shell and
// path punctuation, and (untrusted) no "ylua" in any case.
bool valid_lua_filename(const std::string& name, bool trusted);
// Finds the data file and compiles it onto the stack; on failure pushes the
// message and returns a nonzero status.
int find_and_load_lua_file(lua_State* ls, const char* name, bool trusted, bool fatal);
