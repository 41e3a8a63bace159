// The dungeon Lua interpreter's set-up: its modules (`dgn`, `you`, `file`,
// `yorel`, `dgnevent`, `mapmarker`), its userdata metatables and support
// scripts, and what every dungeon binding shares: the argument readers for
// features, colours, levels and points, the flag-name tables and the stack
// printer of the crash report.
//
// Bindings follow one rule: no C++ exception and no C++ object with a
// destructor may be caught by a Lua error. A binding that calls a parser
// (which throws its message as a string) catches the text, lets its locals
// go, and only then raises it as a Lua error, never as a format.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "levelgen/luadgn_file.h"
#include "world/level_id.h"

struct lua_State;
struct luaL_Reg;
extern const luaL_Reg dgn_edit_functions[];
extern const luaL_Reg dgn_grid_functions[];
extern const luaL_Reg dgn_marker_functions[];
extern const luaL_Reg dgn_place_functions[];
struct dgn_event;

// Sets up `dungeon_lua` once: the module entries, the support scripts
// "ylua/dungeon.lua", "ylua/luamark.lua" and "ylua/fogmachine.lua" (a script
// that fails ends the program), the map metatable and the userdata modules.
// The stack height is restored. Later calls do nothing.
void init_dungeon_lua();

// Makes the global table `module` of the functions and puts it behind the
// named metatable's "__index", so that a userdata of that type has the
// module's functions as methods; the metatable itself stays hidden from
// scripts. The stack is left as it was.
void register_userdata_module(lua_State* ls, const char* module, const luaL_Reg* functions,
                              const char* metatable);

// Writes the active call levels of the dungeon interpreter to the error
// stream, innermost first, between two line breaks.
void print_dungeon_lua_stack();

// The `dgn` binding tables of the modules that define them, each closed by
// an empty entry; luadgn.cc lists them and merges them in registration
// order.
struct luaL_Reg;
extern const luaL_Reg dgn_query_functions[];
extern const luaL_Reg dgn_level_functions[];

// The Lua names of the `dgn` entries in the order they are registered.
std::vector<std::string> registered_dgn_functions();
// The place of a `dgn` name in the full registration order of the module,
// or -1 for a name outside it.
int dgn_registration_rank(const std::string& name);

// Argument readers of the dungeon bindings. A feature is a number (0..207)
// or a key name, where an unknown name is 0; `check_lua_feature` also
// refuses 0. Each raises the binding's argument error on a bad value.
int lua_feature_arg(lua_State* ls, int arg);
int check_lua_feature(lua_State* ls, int arg);
// A colour number, or a colour or element-colour name; `forbidden` (when not
// -1) is refused as a floor or rock colour.
int lua_colour_arg(lua_State* ls, int arg, int forbidden = -1);
// A level text ("D:3", "Abyss") or a level id userdata.
level_id lua_level_id_arg(lua_State* ls, int arg);
// Puts a point inside 1..78 x 1..68, or the whole map 0..79 x 0..69.
void clamp_to_bounds(int& x, int& y, bool whole_map = false);

// Instructions charged to the watchdog for each entry of a monster or item
// specification text before it is parsed: an entry's parse looks its name up
// among all the kinds, about as much work as this many Lua instructions, far
// more than its bytes.
constexpr long SPEC_ENTRY_INSTRUCTIONS = 1000;
// Charges the specification text at `arg` (when it is a text) for its
// entries, counting one more for every separator that may begin one ("/",
// ",", ";", "." or "|"). May raise the watchdog's kill: call it before any
// C++ object is made.
void charge_spec_text(lua_State* ls, int arg);

// Flag names of the LFLAGS and BFLAGS statements, ended by an empty text;
// entry i names bit 1 << i.
extern const char* const level_flag_names[];
extern const char* const branch_flag_names[];

// Pushes an event as a "dgn.devent" userdata, readable only while it is the
// active event: the one being dispatched to a Lua marker.
void push_dgn_event(lua_State* ls, const dgn_event* event);
const dgn_event* set_active_dgn_event(const dgn_event* event);
