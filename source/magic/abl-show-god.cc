#include "magic/abl-show-god.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/abl-show-table.h"

REVISION("$Rev: 10533 $");

bool is_god_power(int ability)
{
    if (ability == ABIL_RENOUNCE_RELIGION || ability == ABIL_BURN_SPELLBOOKS
        || ability == ABIL_DESTROY_WEAPONS || ability == ABIL_CURE_ALL_MUTATIONS
        || ability == ABIL_LESSER_SELF_HEALING || ability == ABIL_GREATER_SELF_HEALING)
    {
        return true;
    }
    for (int god = 1; god < 15; ++god)
        for (int power = 0; power < 5; ++power)
            if (god_ability_table[god][power] == ability)
                return true;
    return false;
}

bool god_power_check(int ability)
{
    // Interim: the powers' own checks (an audience to recite to, a
    // sanctuary already in place, the Abyss and Pandemonium, ...) are still
    // to come; every power passes.
    (void)ability;
    return true;
}

ability_effect_result god_power_effect(int ability, beam& bolt, target_choice& spelld)
{
    // Interim: the effects of the god powers are still to come; a power says
    // that nothing happens and is cancelled, so it costs neither piety nor
    // time.
    (void)ability;
    (void)bolt;
    (void)spelld;
    stock_message(STOCK_NOTHING_HAPPENS);
    return ABILITY_EFFECT_CANCELLED;
}
