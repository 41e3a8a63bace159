#include "magic/abl-show-god.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/player_rules.h"
#include "items/itemprop.h"
#include "items/potion.h"
#include "levelgen/corruption.h"
#include "magic/abl-show-table.h"
#include "magic/player_effects.h"
#include "magic/spl-self-enchant.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/skills.h"
#include "player/skills2.h"
#include "records/notes.h"
#include "religion/god_gifts.h"
#include "religion/religion.h"
#include "world/branch.h"

REVISION("$Rev: 10534 $");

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
    switch (ability)
    {
    case ABIL_CURE_ALL_MUTATIONS:
        return count_mutations(false, false) != 0;
    case ABIL_DEPART_THE_ABYSS:
        if (you.level_type == LEVEL_ABYSS)
            return true;
        mpr("You aren't in the Abyss!");
        return false;
    case ABIL_CORRUPT:
        // The refusal says itself why.
        return !level_refuses_corruption();
    case ABIL_ENTER_THE_ABYSS:
        if (you.level_type == LEVEL_ABYSS)
        {
            mpr("You're already here!");
            return false;
        }
        if (you.level_type == LEVEL_PANDEMONIUM)
        {
            mpr("That doesn't work from Pandemonium.");
            return false;
        }
        return true;
    default:
        // Interim: the other powers' own checks (an audience to recite to, a
        // sanctuary already in place, a spell to forget, something to
        // purify) are still to come; those powers pass.
        return true;
    }
}

namespace
{
int invocations()
{
    return you.skills[SK_INVOCATIONS];
}

void practise_invocations(int amount)
{
    if (amount > 0)
        practise_skill(SK_INVOCATIONS, amount);
}

// Lugonu's way into the Abyss takes a toll on body and magic first; no note
// is taken of the banishment itself.
void enter_the_abyss()
{
    const int most = std::max(2, divide_random_round(you.hp_max, 30));
    player_dec_max_hp(random_range(1, most));
    if (you.hp_max < 1)
    {
        you.hp_max = 1;
        you.hp = std::min(you.hp, 1);
    }
    you.hp = 1 + random2(you.hp);
    player_drain_base_mp(coinflip() ? 2 : 1);
    if (you.mp != 0)
        you.mp = random2(you.mp);

    const bool noting = notes_active();
    set_notes_active(false);
    banished(DNGN_ENTER_ABYSS, "");
    set_notes_active(noting);
}

bool renounce_religion()
{
    if (yesno("Really renounce your faith, foregoing its fabulous benefits?", false, 'n')
        && yesno("Are you sure you won't change your mind later?", false, 'n'))
    {
        abandon_religion(GOD_NO_GOD);
        return true;
    }
    stock_message(STOCK_OK_THEN);
    return false;
}
} // namespace

ability_effect_result god_power_effect(int ability, beam& bolt, target_choice& spelld)
{
    switch (ability)
    {
    case ABIL_CURE_ALL_MUTATIONS:
        cure_all_mutations();
        return ABILITY_EFFECT_DONE;

    case ABIL_MIGHT:
        apply_potion(POT_MIGHT, 8 * invocations(), false, true);
        practise_invocations(1 + random2(3));
        return ABILITY_EFFECT_DONE;
    case ABIL_HASTE:
        apply_potion(POT_SPEED, 8 * invocations(), false, true);
        practise_invocations(3 + random2(7));
        return ABILITY_EFFECT_DONE;

    case ABIL_CHANNEL_ENERGY:
        mpr("You channel some magical energy.");
        player_inc_mp(1 + random2(invocations() / 4 + 2));
        practise_invocations(1 + random2(3));
        return ABILITY_EFFECT_DONE;

    case ABIL_BERSERK:
        player_go_berserk(true);
        return ABILITY_EFFECT_DONE;
    case ABIL_VEZUS_HAND:
        cast_regeneration(you.piety / 2, true);
        return ABILITY_EFFECT_DONE;

    case ABIL_DEPART_THE_ABYSS:
        banished(DNGN_EXIT_ABYSS, "");
        practise_invocations(8 + random2(10));
        return ABILITY_EFFECT_DONE;
    case ABIL_CORRUPT:
        if (!lugonu_corrupt_level(15 * invocations() + 300))
            return ABILITY_EFFECT_CANCELLED;
        practise_invocations(5 + random2(5));
        return ABILITY_EFFECT_DONE;
    case ABIL_ENTER_THE_ABYSS:
        enter_the_abyss();
        return ABILITY_EFFECT_DONE;

    case ABIL_RENOUNCE_RELIGION:
        // Asked and answered, either way the turn passes.
        renounce_religion();
        return ABILITY_EFFECT_DONE;

    default:
        // Interim: the effects of the other gods' powers (Zin, the Shining
        // One, Dovezizezavir, Deroverided, Makhleb, Vediredi, Rovirav Ezidi,
        // Beogh, Zor Uzod's Forget Spell, Vezu's Burn Spellbooks and Brothers
        // in Arms, Lugonu's Bend Space and Banish) are still to come; such a
        // power says that nothing happens and is cancelled, so it costs
        // neither piety nor time.
        (void)bolt;
        (void)spelld;
        stock_message(STOCK_NOTHING_HAPPENS);
        return ABILITY_EFFECT_CANCELLED;
    }
}
