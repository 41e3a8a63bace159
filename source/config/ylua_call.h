// The calling operations of the Lua wrapper: calls by name and by signature,
// boolean calls, hook lists, key binding and the save hook.
//
// A signature is an optional count and colon, argument letters, and an
// optional '>' with result letters: "Mbbd>b", ">s", "1:ssA". Argument letters
// take the caller's next argument:
//   b  int, pushed as a boolean        d, L  int, pushed as a number
//   s  const char* or null (nil)       u     void*, a light userdata
//   M  monsters*, a monster accessor   m     map_def*, a map userdata
//   D  int, a dungeon event userdata   A     const interrupt_argument*
// Any other letter takes and pushes nothing. Result letters each take one
// out-pointer: b bool*, d int*, s std::string*, u void**; a result of the
// wrong type leaves its out-pointer unchanged.
// Used by config/textpattern, config/ylua, chronicle/kills_lua and scripting/lua_player_modules.
#pragma once

#include "config/ylua.h"

// The handle of the "c_save" call now running (null outside it); `file.write`
// accepts no other. Setting returns the handle it replaces.
const lua_file_handle* active_save_handle();
const lua_file_handle* set_active_save_handle(const lua_file_handle* handle);

// A number a script handed back as an int: truncated toward zero, and 0 for
// NaN, the infinities and numbers outside the int range.
int lua_number_to_int(double n);
