// The layouts that cut rooms out of a level of solid rock: the roguelike
// grid of 25 rooms, the random rooms, the city of wall blocks, the city of
// walled lots, the octagonal room, the special room that hosts a map, and
// the routine that puts a stair or portal feature on the level.
// Used by levelgen/dgn_entrances, levelgen/dgn_layout, levelgen/dgn_plans, levelgen/luadgn_edit and
// levelgen/maps.
#pragma once

#include <string>

struct map_def;
struct special_room_record;

// How many cells place_entry_feature draws before it gives up.
constexpr int ENTRY_FEATURE_DRAWS = 10000;

// Up to 29 random rooms joined in a chain; returns 2 (stairs still needed).
int plan_3();
// A city of walled lots, with its stairs.
void city_level(int level_number);
// A grid of 5 x 5 rooms joined by wandering corridors, sometimes with a
// special room; the stairs only when asked for.
void roguey_level(int level_number, special_room_record& sr, bool make_stairs);

// A room of the builder's placeholders for a map tagged "special_room",
// which is placed in it; the record receives the room's interior corners.
void build_special_room(int level_number, special_room_record& sr, const map_def* map);
// An octagon of the feature over the record's corners, its diagonal cuts
// `oblique` deep; false, with nothing changed, when it would touch a
// special room's wall.
bool octa_room(special_room_record& sr, int oblique, int feat);

// A map tagged for the entrance, or else (unless map_only) the bare feature
// on a random floor cell without a monster. When ENTRY_FEATURE_DRAWS draws
// find no such cell the attempt is vetoed.
void place_entry_feature(int feat, const std::string& tag, int level_number, bool map_only);

// A city of wall blocks on the open middle of the level, keeping clear of
// the region (x1, y1)-(x2, y2) when one is given (not all 0); a wall of 281
// lets the city choose its walls. Returns 2 (stairs still needed).
int plan_4(int x1, int y1, int x2, int y2, int force_wall);
