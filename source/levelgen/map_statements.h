// The map statements of the `dgn` Lua module: the functions that the lines
// of a level map's main chunk call, with the map userdata as their first
// argument, to fill the map's record (name, depths, tags, glyph rows,
// transformers, keyed glyphs, monster and item slots, level colours and
// tiles), and that the map's own Lua calls to read the record back.
#pragma once

struct lua_State;

int dgn_default_depth(lua_State* ls);
int dgn_name(lua_State* ls);
int dgn_depth(lua_State* ls);
int dgn_place(lua_State* ls);
int dgn_tags(lua_State* ls);
int dgn_tags_remove(lua_State* ls);
int dgn_lflags(lua_State* ls);
int dgn_bflags(lua_State* ls);
int dgn_chance(lua_State* ls);
int dgn_weight(lua_State* ls);
int dgn_welcome(lua_State* ls);
int dgn_orient(lua_State* ls);
int dgn_shuffle(lua_State* ls);
int dgn_shuffle_remove(lua_State* ls);
int dgn_subst(lua_State* ls);
int dgn_nsubst(lua_State* ls);
int dgn_colour(lua_State* ls);
int dgn_lfloorcol(lua_State* ls);
int dgn_lrockcol(lua_State* ls);
int dgn_subst_remove(lua_State* ls);
int dgn_map(lua_State* ls);
int dgn_mons(lua_State* ls);
int dgn_item(lua_State* ls);
int dgn_marker(lua_State* ls);
int dgn_lua_marker(lua_State* ls);
int dgn_kfeat(lua_State* ls);
int dgn_kitem(lua_State* ls);
int dgn_kmons(lua_State* ls);
int dgn_kmask(lua_State* ls);
int dgn_mapsize(lua_State* ls);
int dgn_gly_point(lua_State* ls);
int dgn_gly_points(lua_State* ls);
int dgn_lrocktile(lua_State* ls);
int dgn_lfloortile(lua_State* ls);
int dgn_rtile(lua_State* ls);
int dgn_ftile(lua_State* ls);

// The dungeon tile named by a text argument; raises "Expected string for
// tile name" or "Couldn't find tile '...'" as an argument error on `arg`.
unsigned int tile_name_argument(lua_State* ls, int arg);

// Rows beyond this many are refused by `dgn.map`.
constexpr int MAP_STATEMENT_MAX_ROWS = 1000;
// Each byte of a statement's texts is charged to the watchdog as this many
// instructions before the statement runs: parsing a text costs up to about
// a hundred nanoseconds a byte (an NSUBST's pieces), a Lua instruction a
// few. The monster and item lists are charged by their entries on top
// (SPEC_ENTRY_INSTRUCTIONS, levelgen/luadgn.h).
constexpr long MAP_STATEMENT_INSTRUCTIONS_PER_BYTE = 4;
