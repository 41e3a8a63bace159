// Opening and closing doors and gates, for the door commands and for
// walking into a closed door. Door squares that touch orthogonally open and
// close together as one door or gate.
#pragma once

#include <vector>

#include "foundation/coord.h"

// Opens the door at the offset from the player; (0, 0) finds the door or
// asks for its direction. A directed call is the player's general act on
// the adjacent square: it also closes an open door, attacks a monster,
// offers to free a netted ally, disarms a known trap or swings at nothing.
// `check_confusion`: a confused player may act in a random direction.
void open_door(int dx, int dy, bool check_confusion = true);
// Closes the door at the offset; (0, 0) finds the door or asks.
void close_door(int dx, int dy);

// The squares of the door at pos, ordered by x then y: for opening every
// closed or secret door square connected to it, for closing every open one.
std::vector<coord_def> door_squares(const coord_def& pos, bool for_opening);
