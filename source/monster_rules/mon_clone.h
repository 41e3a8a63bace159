// Cloning a monster: whether it may be duplicated, and the duplicate made
// on a neighbouring cell with copies of everything it carries. The chaos
// effects of melee attacks use it.
// Used by combat/chaos_effects.
#pragma once

#include "foundation/coord.h"

struct monsters;

// Cloning (mon_clone.cc), used by the chaos effects of melee attacks.
// The monster may be duplicated: not a unique, a named monster or a ghost,
// carrying no artefact, and with `need_room` one of its eight neighbours
// inside the map, free of actors and habitable for it.
bool monster_can_clone(const monsters& mon, bool need_room);
// Copies the monster, every field and a copy of each item, into the first
// free monster slot on the cell, or on a random free habitable neighbour
// when the cell lies outside the map ((0, 0)); a clone that gets no item
// slot for an item goes without it. " is duplicated!" unless quiet, when
// the player sees both; `noticed` (may be null) says so. The clone's
// index, or NON_MONSTER when there is no free slot or cell.
int clone_monster(monsters& mon, bool quiet, bool* noticed, const coord_def& cell = coord_def());
