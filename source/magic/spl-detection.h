// The detection spells that write what they find into the remembered map
// without the player seeing it (items, creatures; traps are found by
// cast_detect_traps in spl-wards.h), and Corpse Rot, which turns the corpses
// in view into miasma. The spell dispatch, a card and the world turn's
// telepathy call them.
#pragma once

// Marks every cell with floor items within random2(8) + power + 8 that the
// map does not already show an item on; their number.
int cast_detect_items(int power);

// Marks the monsters within random2(8) + power + 8 that the player cannot
// see, a low-power mark sometimes a cell or two off; their number. Without
// `force` the earlier marks are forgotten first; with it (telepathy) every
// mark is exact. Clever spellcasters notice the attempt.
int cast_detect_creatures(int power, bool force);

// The first whole corpse of each cell in view within 6 cells, outside a
// sanctuary and without a cloud, rots into a skeleton or nothing and leaves
// a cloud of miasma.
void cast_corpse_rot();
