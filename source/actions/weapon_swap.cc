/*
 * Wraps the three-argument swap-back, ignores the question text and reports a change by comparing
 * the weapon slot before and after.
 */
#include "actions/weapon_swap.h"

#include "actions/delay_completion.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10600 $");

bool handle_interrupted_swap(bool swap_if_safe, bool force_unsafe, bool transform, const char*)
{
    const int before = you.equip[EQ_WEAPON];
    handle_interrupted_swap(swap_if_safe, force_unsafe, transform);
    return you.equip[EQ_WEAPON] != before;
}
