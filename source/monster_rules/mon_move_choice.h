// How a monster picks its next step and carries it out: the move choice
// that writes monstuff::chosen_move (guard posts, sanctuary, fleeing, the map
// edge, oblique wandering, rock dwellers, making room for allies, first
// sighting), path planning towards the player, into rock or along a travel
// path (the step itself, with doors, detours, burrowing and swaps, is in
// monster_rules/mon_move_do.h). Called by the monster turn and the behaviour
// state machine.
#pragma once

struct coord_def;
struct monsters;

// Writes the offset of the cell the monster wants to enter (each part -1,
// 0 or 1) into monstuff::chosen_move.
void monster_choose_move(monsters& mon);
// An ally that can move stands on one of the three cells at these offsets
// from the monster (of its genus, for a monster of intelligence 3 or less
// that is not of peaceful attitude).
bool ally_in_cells(const monsters& mon, const coord_def& a, const coord_def& b, const coord_def& c);

// A monster that needs a new target gets one: the next way-point of its
// path, a cell near its patrol point, or a random cell. can_move is the
// passable-water bound (0: worked out here).
void monster_travel_to_target(monsters& mon, bool is_pacified, int can_move);
// Plans a path round deep water, lava or walls to the player when one is
// needed; true when the target now follows one.
bool plan_path_to_player(monsters& mon, int can_move, bool blocking_hint);
// A wall-hiding monster plans a path into the nearest rock; true when it
// follows one.
bool plan_path_into_wall(monsters& mon);
