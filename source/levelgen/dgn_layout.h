// The layout choice, the first phase of every build attempt: a fixed cascade
// of branch tests, depth bands and random rolls that hands the level to a
// special level type, a map, a cave, city, room plan or roguelike grid, or
// builds the basic level of corridors, stairs and rooms with its extras.
// Also the two routines that add random maps to a finished layout.
#pragma once

#include <string>

struct special_room_record;

void choose_level_layout(int level_number, int level_type, special_room_record& sr);
// The basic level: trails with the stairs, rooms, and the extras (big
// rooms, octagon rooms, pools, rivers and lakes).
void build_basic_level(int level_number);

// With a tag, random_range(low, high) maps of it (low -1: exactly one); with
// an empty tag, random minivaults as long as each placed one is tagged
// "extra".
void place_minivaults(const std::string& tag, int low, int high);
// Outside the Dungeon, further random maps as long as each is tagged "extra".
void place_extra_vaults();
