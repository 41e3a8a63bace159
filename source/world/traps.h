// Traps on the level: the trap kinds, the slot record of the level's 100
// trap slots, and where the shafts among them lead.
#pragma once

#include "foundation/coord.h"
#include "travel/travel.h"

class actor;

enum trap_type
{
    TRAP_DART = 0,
    TRAP_ARROW,
    TRAP_SPEAR,
    TRAP_AXE,
    TRAP_TELEPORT,
    TRAP_ALARM,
    TRAP_BLADE,
    TRAP_BOLT,
    TRAP_NET,
    TRAP_ZOT,
    TRAP_NEEDLE,
    TRAP_SHAFT,
    NUM_TRAPS, // 12
    TRAP_NONE = 100
};

constexpr int MAX_TRAPS = 100;

// One trap slot: in use exactly when its type is not TRAP_NONE. Slots are
// never compacted; a destroyed trap leaves its slot free in place.
struct trap_record
{
    coord_def pos; // (-1, -1) once destroyed
    trap_type type = TRAP_NONE;
    int ammo_qty = 0; // missiles left; 0 for kinds that fire none

    bool type_is_valid() const
    {
        return type != TRAP_NONE;
    }

    // Interim: a trap that is sprung does nothing yet; the trap effects are
    // still to come.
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
