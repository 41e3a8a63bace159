#include "levelgen/dungeon.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster_type.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10428 $");

coord_def find_arrival_position(int, const coord_def& from)
{
    // Interim: see the header.
    for (int ring = 0; ring < GXM; ++ring)
        for (int x = from.x - ring; x <= from.x + ring; ++x)
            for (int y = from.y - ring; y <= from.y + ring; ++y)
            {
                const coord_def c(x, y);
                if (grid_distance(c, from) == ring && in_bounds(c) && !grid_is_solid(grd(c)))
                    return c;
            }
    return coord_def(0, 0);
}

bool draconian_colour_incompatible(int class_type, int colour_type)
{
    return class_type == MONS_DRACONIAN_SCORCHER && colour_type == MONS_WHITE_DRACONIAN;
}

void init_pandemonium_monster_lists()
{
    // Interim: see the header.
}

void resize_level_connectivity()
{
    // Interim: see the header.
}
