// The user-script interpreter: the init file's Lua and the user's hooks.
#pragma once

#include <string>

struct lua_State;

// Interim: one interpreter with the base, string, table and math libraries,
// source text only (bytecode refused, the chunk loaders removed) and calls of
// global functions by name; the memory cap, the watchdog, the script
// modules, file loading and the dungeon interpreter are still to come.
class YLua
{
public:
    YLua() = default;
    YLua(const YLua&) = delete;
    YLua& operator=(const YLua&) = delete;
    ~YLua();

    // The interpreter state, made on first use.
    lua_State* state();
    // Runs source text; false, with `error` set, when it does not load or run.
    bool execstring(const char* text, const char* chunk_name = "init");
    // Closes the interpreter; the next use makes a fresh one.
    void shutdown();

    // The text of the last failure; empty when there is none.
    std::string error;

private:
    lua_State* L = nullptr;
};

extern YLua ylua;

// Calls the global function `fn` with the arguments that the signature
// describes (each 's' one const char*) and returns its boolean result; the
// default when the function does not exist or the call fails (the failure's
// text is left in `error`).
bool lua_call_boolean(YLua& lua, bool default_result, const char* fn, const char* signature, ...);
