// Carving rooms and corridors out of solid rock for the classic layouts:
// wandering corridors, rooms that refuse too many openings, walled rooms on
// open floor with doors in their walls, and the two door passes that run
// after every layout (doors that stand in the open go, some doors become
// secret).
#pragma once

// How many cells carve_trail draws for its start before it gives up, and how
// many draws place_wall_doors makes before it does.
constexpr int TRAIL_START_DRAWS = 10000;
constexpr int WALL_DOOR_DRAWS = 100000;
// How many legs beyond its corridor count a trail may walk to end on floor.
constexpr int TRAIL_EXTRA_LEGS = 10000;

// A wandering corridor of `corridors` straight legs, the last ending on
// floor. False, with the grid as it was, when no rock or floor start cell
// turned up in TRAIL_START_DRAWS draws, or when the walker found no floor to
// end on in TRAIL_EXTRA_LEGS further legs.
bool carve_trail(int x_start, int x_range, int y_start, int y_range, int corridor_length,
                 int intersect_chance, int corridors, int begin_feat, int end_feat);
// An inclusive rectangle of floor with doors around it; false, with nothing
// changed, when refused.
bool carve_room(int x1, int y1, int x2, int y2, int max_doors, int door_chance);
bool is_opening_cell(int x, int y);
// Note the order: both x bounds first.
void wall_room_with_doors(int x1, int x2, int y1, int y2, int wall_feat);
// With count 0, the number of doors along the outline; otherwise the count
// after making that many new doors (0 and nothing changed when refused or
// when the draws run out).
int place_wall_doors(int x1, int x2, int y1, int y2, int count);
// 2: the cell became a door beside a door in a wall; 1: a good door spot
// (walls on exactly one axis); 0: neither.
int door_spot_check(int x, int y);
bool is_wall_at(int x, int y);
void check_doors();
void hide_doors();
