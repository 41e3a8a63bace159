// How a monster picks its next step and carries it out: the move choice
// that writes monstuff::chosen_move, path planning towards the player, into
// rock or along a travel path, and the step itself. Called by the monster
// turn and the behaviour state machine.
#pragma once

struct monsters;

// Writes the offset of the cell the monster wants to enter into
// monstuff::chosen_move.
// Interim: the full move choice is still to come; the monster steps
// straight towards its target (away from it while fleeing) where that cell
// is free or holds the player or a monster it may attack, trying the two
// straight neighbours of a blocked diagonal; (0,0) when none fits.
void monster_choose_move(monsters& mon);
// Carries out monstuff::chosen_move; true when a move was made.
// Interim: doors, swaps, traps and the square effects are still to come;
// the monster steps onto a free cell it can stand on and pays its move (or
// swim) energy.
bool monster_do_move(monsters& mon);
// A wandering monster heads on along its travel path or towards its target;
// can_move is the passable-water bound (0: worked out here).
// Interim: path travel and patrols are still to come; a monster without a
// target, or standing on it, picks a random target.
void monster_travel_to_target(monsters& mon, bool is_pacified, int can_move);
// Plans a path to the player; true when the monster now follows one.
// Interim: path planning is still to come; always false.
bool plan_path_to_player(monsters& mon, int can_move, bool blocking_hint);
// A wall-hiding monster plans a path into rock; true when it follows one.
// Interim: path planning is still to come; always false.
bool plan_path_into_wall(monsters& mon);
