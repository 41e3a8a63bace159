#include "monsters/mon_move_choice.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/mon_choice.h"
#include "monsters/mon_move.h"
#include "monsters/mon_statics.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10540 $");

static int sign_of(int v) { return (v > 0) - (v < 0); }

// The cell may be chosen: inside the map and passable for the monster
// (whoever stands there is attacked by the turn, not stepped on).
static bool step_fits(const monsters& mon, const coord_def& cell)
{
    if (!in_bounds(cell) || !monster_can_pass_feat(mon, grd(cell)))
        return false;
    return true;
}

void monster_choose_move(monsters& mon)
{
    // Interim: see the header.
    monstuff::chosen_move = coord_def(0, 0);
    if (mon.target.origin() || mon.target == mon.pos())
        return;
    coord_def delta(sign_of(mon.target.x - mon.pos().x), sign_of(mon.target.y - mon.pos().y));
    if (mon.behaviour == BEH_FLEE)
        delta = coord_def(-delta.x, -delta.y);
    const coord_def tries[3] = {delta, coord_def(delta.x, 0), coord_def(0, delta.y)};
    for (const coord_def& d : tries)
    {
        if (d.origin())
            continue;
        if (step_fits(mon, mon.pos() + d))
        {
            monstuff::chosen_move = d;
            return;
        }
    }
}

bool monster_do_move(monsters& mon)
{
    // Interim: see the header.
    const coord_def dest = mon.pos() + monstuff::chosen_move;
    if (monstuff::chosen_move.origin() || !in_bounds(dest) || dest == you.pos() || monster_at(dest)
        || !monster_habitable_grid(mon, grd(dest)))
    {
        return false;
    }
    if (!move_monster_to(mon, dest))
        return false;
    mon.lose_energy(0, 1, 1);
    return true;
}

void monster_travel_to_target(monsters& mon, bool, int)
{
    // Interim: see the header.
    if (mon.target.origin() || mon.target == mon.pos())
        pick_random_target(mon);
}

bool plan_path_to_player(monsters&, int, bool)
{
    // Interim: see the header.
    return false;
}

bool plan_path_into_wall(monsters&)
{
    // Interim: see the header.
    return false;
}
