// Level markers written in Lua (the class is declared with the other
// markers in world/mapmark.h for now), and their maker as the level's marker
// set asks for it.
#pragma once

#include <string>

#include "world/mapmark.h"

// The Lua marker maker as world/mapmark.h asks for it: map_lua_marker::read
// and map_lua_marker::parse; start-up installs it.
class dungeon_lua_marker_maker : public lua_marker_maker_interface
{
public:
    map_marker* read_lua_marker(tag_reader& inf, map_marker_type type) override;
    map_marker* parse_lua_marker(const std::string& text, const std::string& context) override;
};
