#include "monsters/mon_move.h"

#include "foundation/version.h"
#include "monsters/enchantments.h"
#include "monsters/monster.h"
#include "monsters/species.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10491 $");

bool move_monster_to(monsters& mon, const coord_def& where)
{
    if (actor_on_square(where))
        return false;
    const int index = mon.monster_index();
    if (index != NON_MONSTER && in_bounds(mon.pos()) && mgrd(mon.pos()) == index)
        mgrd(mon.pos()) = NON_MONSTER;
    mon.position = where;
    if (index != NON_MONSTER)
        mgrd(where) = index;
    return true;
}

bool monster_perceives(const actor& looker, const actor& target)
{
    if (target.submerged())
        return false;
    return !target.invisible() || looker.can_see_invisible();
}

bool mons_type_can_pass_feat(int type, dungeon_feature_type feat)
{
    if (!grid_is_solid(feat))
        return true;
    const monster_species_def* row = species_row(type);
    if (!row || row->habitat != HABITAT_ROCK)
        return false;
    switch (feat)
    {
    case DNGN_SECRET_DOOR:
    case DNGN_ROCK_WALL:
    case DNGN_STONE_WALL:
    case DNGN_CLEAR_ROCK_WALL:
    case DNGN_CLEAR_STONE_WALL:
    case DNGN_ORCISH_IDOL:
    case DNGN_GRANITE_STATUE:
        return true;
    default:
        return false;
    }
}

bool monster_can_pass_feat(const monsters& mon, dungeon_feature_type feat)
{
    return mons_type_can_pass_feat(monster_is_zombified(mon) ? mon.base_monster : mon.type, feat);
}

bool monster_is_patrolling(const monsters& mon) { return mon.patrol_point != coord_def(0, 0); }

monster_attitude monster_effective_attitude(const monsters& mon)
{
    if (has_enchantment(mon, ENCH_CHARM))
        return ATT_FRIENDLY;
    if (has_enchantment(mon, ENCH_NEUTRAL))
        return ATT_NEUTRAL;
    return mon.attitude;
}
