// The general-purpose Lua module `yorel`, the `options` object and the `mons`
// module with its monster accessor. Registered in both interpreters when a
// state is created; the typed userdata they read are the interpreter's own
// (config/lua_userdata.h).
#pragma once

#include "config/lua_userdata.h"
#include "config/ylua.h"

struct lua_State;
struct monsters;
struct map_def;

void open_yorel_module(lua_State* ls);
void open_options_object(lua_State* ls);
void open_mons_module(lua_State* ls);

// What the interpreter asks (config/ylua.h): every new state gets the game's
// modules, and a Lua panic saves a game that needs it; start-up installs it.
class game_lua_modules : public lua_module_openers_interface
{
public:
    void open_game_modules(lua_State* ls) override;
    void save_game_on_panic() override;
};
