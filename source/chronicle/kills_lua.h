// The hook "c_kill_list" and the Lua module `kills` that it writes with.
//
// Rows reach a script as light userdata. A light userdata cannot be checked
// by Lua itself, so every function of the module accepts a row only when it
// points at a row of the hook call in progress, and the dump text only while
// the kills text is being built; anything else raises a Lua error.
// Used by chronicle/kills and scripting/lua_yorel.
#pragma once

#include <string>
#include <vector>

struct lua_State;
struct kill_export;

// Registers the Lua module `kills` into the state.
void open_kills_module(lua_State* ls);

// Calls the hook with the rows, the label (nil when null) and the separator
// flag; true when it ran without error. The rows are valid to the script
// during this call only.
bool call_kill_list_hook(std::string& text, const std::vector<kill_export>& rows, const char* label,
                         bool separator);
// The last call, with nil and the grand-total text.
bool call_kill_list_total_hook(const std::string& total_text);
// The error text of the last hook call; empty when the hook ran or is not
// defined.
const std::string& kill_hook_error();
