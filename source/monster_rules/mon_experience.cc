#include "monster_rules/mon_experience.h"

#include <limits>

#include "foundation/version.h"
#include "monster_rules/mon_messages.h"
#include "monsters/mon_growth.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"

REVISION("$Rev: 10470 $");

bool monster_gain_exp(monsters& mon, uint32_t amount)
{
    if (!mon.alive())
        return false;
    monster_init_experience(mon);
    if (mon.hit_dice >= MONSTER_MAX_HIT_DICE || monster_holiness(mon) != MH_NATURAL)
        return false;
    if (amount > std::numeric_limits<uint32_t>::max() - mon.experience)
        return false;
    mon.experience += amount;

    // The message names the monster as it was before it grew.
    const monsters before(mon);

    int levels = 0;
    while (levels < 2 && mon.hit_dice <= MONSTER_MAX_HIT_DICE - 1
           && mon.experience >= monster_level_thresholds[mon.hit_dice + 1] && monster_level_up(mon))
    {
        ++levels;
    }

    if (levels > 0)
    {
        monster_message(before, monster_intelligence(before) < MIND_NORMAL
                                    ? " looks stronger."
                                    : " looks more experienced.");
    }

    // Growth stopped by the two-level limit: the rest of the experience is
    // cut back to halfway towards the next hit die.
    if (mon.hit_dice < MONSTER_MAX_HIT_DICE
        && mon.experience >= monster_level_thresholds[mon.hit_dice + 1])
    {
        mon.experience =
            (monster_level_thresholds[mon.hit_dice] + monster_level_thresholds[mon.hit_dice + 1])
            / 2;
    }
    return levels > 0;
}
