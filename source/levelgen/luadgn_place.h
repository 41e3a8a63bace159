// The `dgn` bindings through which level scripts place maps on the current
// level, resolve maps without placing them, create monsters and items from
// the same specification texts that MONS and ITEM lines use, and give a
// portal vault its own random monster list.
//
// Specification lists read from an argument live in a fresh list userdata
// on the Lua stack rather than on the C stack, so that a Lua error raised
// afterwards leaves nothing for the interpreter to leak: the collector frees
// the copy.
// Used by levelgen/luadgn.
#pragma once

struct luaL_Reg;

extern const luaL_Reg dgn_place_functions[];
