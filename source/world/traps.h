// Traps on the level, and where the shafts among them lead.
#pragma once

#include "foundation/coord.h"
#include "travel/travel.h"

class actor;

// Interim: a trap that can be sprung but does nothing; the trap table,
// kinds and effects are still to come.
struct trap_record
{
    void trigger(actor& triggerer, bool flat_footed = false);
};

// The trap on a cell, or none.
// Interim: the level holds no traps yet, so there is never one.
trap_record* trap_on_square(const coord_def& where);

// Whether a shaft may open on the level.
// Interim: only dungeon levels of a branch allow one; the branch flags and
// the last level of a branch are still to come.
bool shaft_allowed_here(const level_id& place);

// The level a shaft on this cell of the current level leads to.
// Interim: always the next level of the same branch; the depth roll is
// still to come.
level_id shaft_destination_at(const coord_def& where);
