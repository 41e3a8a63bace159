// Small player rules shared by the command executor, the world turn and
// other subsystems.
#pragma once

#include <string>

#include "foundation/coord.h"

// Sends the player berserk: a longer rage, doubled hit points, might and
// haste for its duration. False, with the refusal given, when the player
// may not rage.
bool player_go_berserk(bool voluntary);

// Looks for secret doors and hidden traps around the player. The reach
// grows with the Traps & Doors skill (1 to 5 cells; 1 when only_adjacent)
// and each find is likelier the nearer it lies.
void search_for_hidden_features(bool only_adjacent = false);
// The searches made since start-up, counted by search_for_hidden_features
// (the command tests read it).
extern int searches_made;

// A found secret door becomes a closed door, or an open one when the wall
// beside it is clear.
void open_found_secret_door(const coord_def& cell);

// A random floor cell without a monster next to the centre; (-1, -1) when
// there is none.
coord_def random_free_adjacent_floor(const coord_def& centre);
