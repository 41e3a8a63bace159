// The consistency scans the main loop runs before each command: the item
// links of the floor stacks and the item array (with the monster grid scan
// of levelgen/monster_grid_check.h beside it). They only report, on the
// error and warning channels with record dumps on the plain one; a sound
// level makes them print nothing. Also the marker scans of the crash
// report.
#pragma once

#include <cstdio>

void check_item_links();
// The marker set against the cells it files its markers under.
void check_map_markers();
// The tables of the level's Lua markers, each between "{{{{" and "}}}}".
void dump_lua_markers(FILE* stream);
