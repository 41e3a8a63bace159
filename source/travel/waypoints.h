// The ten waypoints: named spots anywhere in the dungeon that interlevel
// travel can go to, their digits on the level map, and the commands that
// set, list and delete them.
#pragma once

#include "world/level_id.h"

// How many waypoints are set.
int waypoint_count();
// '0' + n for the first waypoint n at the square of the level, else 0.
int waypoint_number_at(const level_position& where);
// Rebuilds `waypoint_marks` for the current level.
void update_waypoint_marks();
// The set waypoints as message lines, five to a line.
void print_waypoints();
// The delete-waypoints command.
void list_waypoints();
// The set-waypoint command: asks for a number and sets that waypoint to
// the square (-1 in x or y: the player's). The command executor passes
// (-1, -1), the level map its cursor.
void assign_waypoint(int x, int y);
// Starts travel to waypoint n when it is set; otherwise nothing.
void travel_to_waypoint(int n);
