#include "monsters/monsters.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

monsters* monster_at(const coord_def& pos)
{
    if (!map_bounds(pos))
        return nullptr;
    const int index = mgrd(pos);
    return index < MAX_MONSTERS ? &menv[index] : nullptr;
}
