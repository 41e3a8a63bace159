// Caves and water: the cave system grown out of solid rock, the liquid
// extras (pools, a river, a lake) poured into a finished layout, and the
// swamp made of a finished Swamp level.
// Used by levelgen/dgn_layout, levelgen/dgn_plans, levelgen/dungeon and levelgen/luadgn_edit.
#pragma once

// How many cells the cave draws for one stair seed or one step of growth
// before it gives up and vetoes the level.
constexpr int SPOTTY_DRAW_LIMIT = 10000;

// How many boxes many_pools draws at most, fitting or not.
constexpr int MANY_POOLS_TRIES = 30000;

// A cave grown out of rock by opening cells next to open ones. Seeded: the
// level already has open cells to grow from (else the three down and three
// up stairs are placed as seeds); iterations 0: a random number of steps;
// boxy: diagonal neighbours open as well.
void spotty_level(bool seeded, int iterations, bool boxy);

// Pools of the liquid in boxes of floor (lava becomes water in the Crypt and
// the Tomb; Cocytus always has water, Gehenna lava).
void many_pools(int liquid);
// A river across the level, or a lake, of the liquid over every cell free
// for water; none in the Crypt and the Tomb.
void build_river(int liquid);
void build_lake(int liquid);
// Outside maps: doors become floor, floor sometimes shallow water, rock
// mostly water.
void swamp_level();
