// Beams meeting the player.
#include "combat/beam.h"

#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10385 $");

void beam::affect_player()
{
    // Interim: what a real beam does to the player (dodging, blocking,
    // damage, enchantments) is still to come; a real beam only spends the
    // range of the hit and tells its hit hooks.
    if (is_tracer)
    {
        if (is_explosion && !in_explosion_phase)
        {
            stop();
            return;
        }
        if (flavour == BEAM_DIGGING)
            return;
        trace_player();
        return;
    }
    if (flavour == BEAM_DIGGING)
        return;
    range_spent += range_cost_of_hit(&you);
    run_hit_hooks(&you, 0, -1);
}
