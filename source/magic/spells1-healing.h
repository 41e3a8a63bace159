// Healing the player or a creature at a cell: the healing spells, the
// healing god powers and a healing beam from the player. For a worshipper
// of Vediredi healing a hostile creature may pacify it, and healing a
// creature that is not hostile may please the god.
#pragma once

#include "foundation/coord.h"

// How the target prompt's monster keys pick: that of the targeting mode,
// or by the god.
enum heal_target_mode
{
    HEAL_TARGET_BY_GOD = 4, // anything for a worshipper of Vediredi, else friends
};

// Heals by roll_dice(2, m) + m - 2 with m = min(amount, 50) the player or
// the creature at the cell; the cell (0, 0) asks for the target. With
// `divine_ability` (Vediredi's power) a creature that cannot be pacified
// is not healed. -1 when the prompt was cancelled or the own cell chosen
// with `not_self` (the cast does not count); 1 when something was healed
// or pacified; 0 when nothing happened.
int cast_healing(int amount, bool divine_ability, const coord_def& where, bool not_self, int mode);
