#include "religion/xom_tension.h"

#include <cmath>

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/enchantments.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player_rules/experience.h"
#include "player_rules/player_move.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10472 $");

// Whether a monster out of the player's sight is near enough in its travel
// to count: a short path left whose end (or, without a path, whose target)
// lies in sight.
static bool arrives_in_sight(const monsters& mon)
{
    if (mon.travel_path.size() > 3)
        return false;
    const coord_def end = mon.travel_path.empty() ? mon.target : mon.travel_path.back();
    return in_bounds(end) && player_sees_cell(end);
}

// The monster's share of the tension: positive for a threat, negative for an
// ally, 0 for one that does not matter now.
static int monster_threat(const monsters& mon, int god)
{
    const int attitude = monster_attitude_level(mon);
    if (attitude == 1 || attitude == 2 || monster_cannot_act(mon) || mon.asleep()
        || monster_is_fleeing(mon))
    {
        return 0;
    }
    const int exp = monster_exp_value(mon);
    if (exp <= 0)
        return 0;

    int threat = mon.max_hp > 0 ? exp * mon.hp / mon.max_hp : 0;
    if (attitude == 0)
    {
        if (is_gift_of_god(mon, god))
            return 0;
        if (!player_visible_to_monster(mon))
            threat /= 2;
        if (!player_can_perceive_monster(mon))
            threat *= 2;
    }
    else
    {
        threat = -threat;
        if (is_gift_of_god(mon, god))
            threat *= 2;
    }

    if (mon.confused() || mon.caught())
        threat /= 2;
    if (has_enchantment(mon, ENCH_SLOW))
        threat = threat * 2 / 3;
    if (has_enchantment(mon, ENCH_HASTE))
        threat = threat * 3 / 2;
    if (has_enchantment(mon, ENCH_BERS))
        threat *= 2;
    return threat;
}

int situation_tension(int god, bool travel_filter)
{
    ASSERT(god != GOD_NO_GOD);

    int total = 0;
    bool non_peaceful_in_sight = false;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& mon = menv[i];
        if (!mon.alive())
            continue;
        if (player_sees_cell(mon.pos()))
        {
            if (!monster_is_peaceful(mon))
                non_peaceful_in_sight = true;
        }
        else if (travel_filter && !arrives_in_sight(mon))
            continue;
        total += monster_threat(mon, god);
    }
    if (!non_peaceful_in_sight)
        return 0;

    // Wounds raise it: at full health the total, near death nearly twice.
    const int hp_max = std::max(you.hp_max, 1);
    const int hp_sum = hp_max + you.hp;
    int tension = hp_sum != 0 ? 2 * total * hp_max / hp_sum : 2 * total;

    // Experience lowers it.
    const double next_level_exp = experience_for_level(you.experience_level + 1);
    const int scale = static_cast<int>(std::ceil(std::sqrt(next_level_exp / 30.0)));
    tension /= scale + 1;

    if (you.level_type == LEVEL_ABYSS)
        tension = std::max(tension, 2);

    if (you.cannot_act())
        return 10 * tension > 1 ? 10 * tension : 1;

    if (you.confused())
        tension *= 2;
    if (you.caught())
        tension *= 2;
    if (you.duration[DUR_SLOW])
        tension = tension * 3 / 2;
    if (you.duration[DUR_HASTE])
        tension = tension * 2 / 3;
    return tension > 0 ? tension : 0;
}
