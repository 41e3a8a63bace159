/*
 * Slows the player for the slowing potion and returns false, changing nothing, for every other
 * kind.
 */
#include "items/potion.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

bool apply_potion(int potion_type, int power)
{
    if (potion_type != POT_SLOWING)
        return false; // Interim: see the header.
    return player_slow(random2(power) + 10);
}
