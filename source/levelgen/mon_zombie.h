// Zombie bodies: the base monster of a zombie, skeleton, simulacrum or
// spectral thing, chosen for the place when none is asked for, and the
// weakened record built from it. Monster placement calls it for every
// zombified class it creates.
#pragma once

#include <vector>

#include "foundation/coord.h"

// Fills menv[index] as a monster of the zombified class made from the base
// type, or from a base chosen for the current place when the base is
// MONS_PROGRAM_BUG. The power is the request's; the cell is where the monster
// stands. False (the record untouched) when no zombifiable type can stand on
// the cell or no base is found within a bounded number of draws.
bool define_zombie_at(int index, int base_type, int zombie_class, int power, const coord_def& cell);

// The zombie size of a zombified class: 1 small, 2 large, 0 any (the
// spectral thing).
int zombie_class_size(int zombie_class);

// Every type that is its own species and can become a zombie, ascending;
// built on first use.
const std::vector<int>& zombifiable_types();
