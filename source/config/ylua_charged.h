// The Lua library functions of the user-script interpreter whose work one
// instruction hides, charged to the watchdog by the size of that work: the
// string functions that copy or build text, tonumber, tostring, the table
// functions that shift, join or scan an array, and table.sort, replaced by a
// heap sort that charges every comparison and never takes more than n log n
// of them, whatever order its input or its comparison function has. Each
// comparison of the sort counts as one instruction. (The wrapper that charges
// the game's own bindings, declared in ylua.h, lives beside them.)
#pragma once

struct lua_State;

// Replaces those functions in the base, string and table libraries of the
// state (the pattern functions and string.rep are charged on their own).
void install_charged_library_functions(lua_State* ls);
