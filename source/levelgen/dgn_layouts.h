// The layouts the layout choice hands a level to: special level types, room
// plans, cities, roguelike grids, special rooms and octagons, caves, pools,
// rivers and lakes, the swamp and the Shoals, and the placing of an entry
// feature.
#pragma once

#include <string>

struct map_def;
struct special_room_record;

// Builds the whole layout of the Labyrinth, the Abyss, Pandemonium and
// portal vaults: -1 after the Labyrinth or a portal vault, 1 after the Abyss
// or Pandemonium, 0 for an ordinary level (nothing done).
int build_special_level_type(int level_number, int level_type);
// The map tag of a portal level type tag: trimmed, every blank made "_".
std::string portal_tag_of(const std::string& level_type_tag);

// One of twelve whole-level plans (force_plan 0: drawn), with the caves and
// stairs the plan asks for.
void plan_main(int level_number, int force_plan);
// Up to 29 random rooms joined in a chain; returns 2 (stairs still needed).
int plan_3();
// A city of walled lots, with its stairs.
void city_level(int level_number);
// A grid of 5 x 5 rooms joined by wandering corridors, sometimes with a
// special room; the stairs only when asked for.
void roguey_level(int level_number, special_room_record& sr, bool make_stairs);

// How many cells the cave draws for one stair seed or one step of growth
// before it gives up and vetoes the level.
constexpr int SPOTTY_DRAW_LIMIT = 10000;
// A cave grown out of rock by opening cells next to open ones. Seeded: the
// level already has open cells to grow from (else the three down and three
// up stairs are placed as seeds); iterations 0: a random number of steps;
// boxy: diagonal neighbours open as well.
void spotty_level(bool seeded, int iterations, bool boxy);

// A room of the builder's placeholders for a map tagged "special_room",
// which is placed in it; the record receives the room's interior corners.
void build_special_room(int level_number, special_room_record& sr, const map_def* map);
// An octagon of the feature over the record's corners, its diagonal cuts
// `oblique` deep; false, with nothing changed, when it would touch a
// special room's wall.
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

// How often the Shoals' last level asks for a place map for one island
// before that island stays bare.
constexpr int SHOALS_PLACE_MAP_ASKS = 100;
// Floods the laid-out level into a sea with islands and shores, keeping its
// shops and entrances, and places the stairs (and on the branch's last
// level the rune map and place maps).
void shoals_level(int level_number);

// How many cells place_entry_feature draws before it gives up.
constexpr int ENTRY_FEATURE_DRAWS = 10000;
// A map tagged for the entrance, or else (unless map_only) the bare feature
// on a random floor cell without a monster. When ENTRY_FEATURE_DRAWS draws
// find no such cell the attempt is vetoed.
void place_entry_feature(int feat, const std::string& tag, int level_number, bool map_only);
