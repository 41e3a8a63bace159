// Drinking potions and their effects, also when something else produces a
// potion's effect on the player.
#pragma once

#include "items/itemprop.h" // the potion kinds

// Applies a potion's effect to the player; true when it had one.
// Interim: only the slowing potion has an effect (the player is slowed by
// 10 + random2(power)); the other potions are still to come.
bool apply_potion(int potion_type, int power);
