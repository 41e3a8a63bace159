/*
 * Ends an active transformation first, then takes off only the boots slot, and flags evasion for
 * redrawing instead of drawing it here.
 */
#include "item_rules/merfolk_tail.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/version.h"
#include "player/player.h"
#include "player/transform.h"
#include "player_rules/transformation.h"

REVISION("$Rev: 10470 $");

void merfolk_start_swimming()
{
    if (you.attribute[ATTR_CURRENT_FORM] != TRAN_NONE)
        untransform();
    remove_equipment({EQ_BOOTS}, true, false);
    you.redraw_evasion = true;
}
