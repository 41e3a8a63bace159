// The `dgn` bindings that edit the level: rectangle fills and replacements,
// circles, squares and rings of pillars, the builder's layout routines,
// feature counts, a random walk, area clouds, the stairs fix-up and floor
// halos. Most are thin wrappers over the builder; the wrapper fixes the
// argument order, the defaults, the clamping and the errors.
//
// Script coordinates never reach a grid unchecked: shapes skip cells off the
// map, and the builder routines that index the grid directly get their
// boxes checked first, so a stray script value raises a Lua error instead of
// stopping the program.
// Used by levelgen/luadgn.
#pragma once

struct luaL_Reg;

extern const luaL_Reg dgn_edit_functions[];
