// Beams meeting walls.
#include "combat/beam.h"

#include "foundation/version.h"
#include "world/env.h"

REVISION("$Rev: 10385 $");

void beam::affect_wall()
{
    // Interim: digging, burning, bouncing and the line-of-fire prompt are
    // still to come; a tracer of a beam that would change the wall flies
    // on through it, and every other beam stops in the wall.
    if (is_tracer && affects_wall(grd(pos())))
        return;
    stop();
}
