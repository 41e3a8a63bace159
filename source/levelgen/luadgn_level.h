// The `dgn` bindings of the level as a whole (level type texts, colours,
// flags and default tiles), the `yorel.args` binding of the dungeon
// interpreter and the feature-name search of wizard mode.
#pragma once

#include <string>
#include <vector>

struct lua_State;
struct luaL_Reg;

// The entries the dungeon interpreter adds to the `yorel` module.
extern const luaL_Reg yorel_dungeon_functions[];

// Pushes one new table whose entries 1, 2, ... are the texts in order.
void push_string_list(lua_State* ls, const std::vector<std::string>& texts);

// The key names of the dungeon features, in feature-number order, that
// contain the text; none for the empty text.
std::vector<std::string> feature_names_containing(const std::string& text);
