// The layouts the layout choice hands a level to: special level types, room
// plans, cities, roguelike grids, special rooms and octagons, caves, pools,
// rivers and lakes, the swamp and the Shoals, and the placing of an entry
// feature.
#pragma once

#include <string>

struct map_def;
struct special_room_record;

// -1 after the Labyrinth or a portal vault, 1 after the Abyss or
// Pandemonium, 0 when nothing was done.
// Interim: the special level types are still to come; every level type is
// built as an ordinary level (0).
int build_special_level_type(int level_number, int level_type);

// Interim: the room plans, cities and roguelike grids are still to come;
// each builds the basic level in its place (the roguelike grid only when it
// would have made the stairs: without them the basic level follows anyway).
void plan_main(int level_number, int force_plan);
void city_level(int level_number);
void roguey_level(int level_number, special_room_record& sr, bool make_stairs);

// How many cells the cave draws for one stair seed or one step of growth
// before it gives up and vetoes the level.
constexpr int SPOTTY_DRAW_LIMIT = 10000;
// A cave grown out of rock by opening cells next to open ones. Seeded: the
// level already has open cells to grow from (else the three down and three
// up stairs are placed as seeds); iterations 0: a random number of steps;
// boxy: diagonal neighbours open as well.
void spotty_level(bool seeded, int iterations, bool boxy);

// Interim: special rooms and octagon rooms are still to come: nothing is
// built and octa_room refuses.
void build_special_room(int level_number, special_room_record& sr, const map_def* map);
bool octa_room(special_room_record& sr, int oblique, int feat);

// How many boxes many_pools draws at most, fitting or not.
constexpr int MANY_POOLS_TRIES = 30000;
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
// Interim: the Shoals are still to come; the level is left as it is.
void shoals_level(int level_number);

// How many cells place_entry_feature draws before it gives up.
constexpr int ENTRY_FEATURE_DRAWS = 10000;
// A map tagged for the entrance, or else (unless map_only) the bare feature
// on a random floor cell without a monster.
// Interim: there are no maps yet, so the bare feature is always placed; the
// cell search stops after ENTRY_FEATURE_DRAWS draws.
void place_entry_feature(int feat, const std::string& tag, int level_number, bool map_only);
