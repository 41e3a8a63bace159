/*
 * Scans the square of cells around the player and reports danger at the first threatening monster
 * found. Only the range has any effect on the result.
 */
#include "game/safety.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "view/los.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

bool check_player_safety(bool, bool, bool, int range)
{
    // Interim: see the header.
    if (range < 0)
        range = 8;
    // A range of 8 covers 17 by 17 cells, the player's own included.
    const coord_def centre = you.pos();
    for (int dx = -range; dx <= range; ++dx)
        for (int dy = -range; dy <= range; ++dy)
        {
            const coord_def c = centre + coord_def(dx, dy);
            // The bounds test must come first, as the lookups after it index by the cell.
            // NON_MONSTER is ruled out before its value could index `menv`.
            if (!map_bounds(c) || !player_sees_cell(c) || mgrd(c) == NON_MONSTER)
                continue;
            const monsters& mon = menv[mgrd(c)];
            if (!mon.alive() || !player_can_perceive_monster(mon))
                continue;
            if (monster_is_friendly(mon) || monster_is_neutral(mon)
                || mons_type_flag(mon.type, 0x80000000))
                continue;
            return false;
        }
    return true;
}

bool monster_is_safe(const monsters& mon)
{
    // Interim: see the header.
    return monster_is_friendly(mon) || monster_is_neutral(mon) || mons_type_flag(mon.type, 0x80000000);
}
