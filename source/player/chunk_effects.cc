/*
 * Maps a corpse effect to the one rotten flesh has, and turns eating a chunk into a queued delay
 * plus nutrition.
 */
#include "player/chunk_effects.h"

#include "foundation/version.h"
#include "game/delay.h"
#include "player/food.h"

REVISION("$Rev: 10357 $");

int effective_chunk_effect(int effect, bool rotten)
{
    // Interim: see the header.
    if (!rotten)
        return effect;
    if (effect == CORPSE_EFFECT_CLEAN || effect == CORPSE_EFFECT_CONTAMINATED)
        return CORPSE_EFFECT_ROTTEN;
    if (effect == CORPSE_EFFECT_MUTAGEN)
        return CORPSE_EFFECT_BAD_MUTAGEN;
    return effect;
}

void eat_chunk(int, bool, int)
{
    // Interim: see the header.
    queue_delay(DELAY_EAT, 2, 1000, -1);
    // Added at once, not when the delay ends.
    add_nutrition(1000, true);
}
