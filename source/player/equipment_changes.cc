/*
 * Forwards unwielding to the function installed in a shared table, raising an internal error if
 * the entry is empty.
 */
#include "player/equipment_changes.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10813 $");

equipment_change_table equipment_changes;

bool unwield_weapon_effects(bool show)
{
    if (!equipment_changes.unwield)
        fatal_internal_error("The equipment change \"unwield\" has no answer.");
    return equipment_changes.unwield(show);
}
