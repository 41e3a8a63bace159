// Zin's sanctuary: a protected disc of radius 5 around the cell where the
// player invoked it, in which monsters are driven away and fighting is
// forbidden (melee and beams consult the cell marks). Created by the god
// power, shrunk once per turn by the world update, removed by the Abyss, by
// a fight inside it and by the god's wrath. Its centre and time live in env
// and are saved with the level.
#pragma once

#include <cstdint>

struct coord_def;

// Creates the sanctuary around the player; false (nothing done) when one
// already exists.
bool cast_sanctuary();
// The mark (MAP_SANCTUARY_1 or MAP_SANCTUARY_2) of a new sanctuary cell at
// the offset from the player, in pattern 0 (rays), 1 (rings), 2 (checkers)
// or 3 (diamond).
uint32_t sanctuary_pattern_mark(int pattern, int dx, int dy);
// Clears both sanctuary marks of the cell.
void clear_sanctuary_marks(const coord_def& cell);
// One turn of decay: the time runs down and the cells beyond the new radius
// leave the sanctuary; at 0 it disappears.
void shrink_sanctuary();
// Removes the sanctuary at once, with the god's message and conduct when he
// revoked it. False when no sanctuary centre lies on the map (the time is
// still set to 0).
bool end_sanctuary(bool revoked_by_god);
