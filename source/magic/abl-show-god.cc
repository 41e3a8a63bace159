/*
 * Tells which abilities are god powers, whether one can be used right now, and what it does.
 * god_power_check refuses before anything has changed; god_power_effect does not repeat tests such
 * as being in the Abyss, so the check has to come first. The effect is either carried out here or
 * passed on to the function for that god's powers. Its answer, done or cancelled, tells the caller
 * whether the power was used.
 */
#include "magic/abl-show-god.h"

#include <algorithm>

#include "actions/player_rules.h"
#include "actions/recitation.h"
#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "levelgen/corruption.h"
#include "magic/abl-show-god-powers.h"
#include "magic/abl-show-table.h"
#include "magic/player_effects.h"
#include "magic/spells1.h"
#include "magic/spl-self-enchant.h"
#include "magic/spl-summon-demons.h"
#include "player/journal.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "religion/god_gifts.h"
#include "religion/religion.h"
#include "religion/sacrifice.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10534 $");

bool is_god_power(int ability)
{
    // These are recognised by name, without a look at the table.
    if (ability == ABIL_RENOUNCE_RELIGION || ability == ABIL_BURN_SPELLBOOKS
        || ability == ABIL_DESTROY_WEAPONS || ability == ABIL_CURE_ALL_MUTATIONS
        || ability == ABIL_LESSER_SELF_HEALING || ability == ABIL_GREATER_SELF_HEALING)
    {
        return true;
    }
    // Row 0 is not searched. The 5 is the number of slots read for each god and has to agree with
    // the width of god_ability_table.
    for (int god = 1; god < NUM_GODS; ++god)
        for (int power = 0; power < 5; ++power)
            if (god_ability_table[god][power] == ability)
                return true;
    return false;
}

// Something that Purification clears ails the player.
static bool needs_purification()
{
    // An ailment not listed here does not count: a player who has only that one is refused
    // Purification by god_power_check.
    return you.disease || you.rotting || you.duration[DUR_POISONING] || you.duration[DUR_CONF]
           || you.duration[DUR_SLOW] || you.duration[DUR_PARALYSIS] || you.duration[DUR_PETRIFIED];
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
    case ABIL_RECITE:
    {
        // The sign carries the reason: above 0 someone will listen, below 0 those present are not
        // appreciative, and 0 means nobody is there.
        const int audience = recital_audience();
        if (audience > 0)
            return true;
        mpr(audience < 0 ? "There's no appreciative audience!"
                         : "There's no-one here to preach to!");
        return false;
    }
    case ABIL_SANCTUARY:
        if (env.sanctuary_time == 0)
            return true;
        mpr("There's already a sanctuary in place on this level.");
        return false;
    case ABIL_FORGET_SPELL:
        if (you.spell_count > 0)
            return true;
        mpr("You don't know any spells.");
        return false;
    case ABIL_PURIFICATION:
        if (needs_purification())
            return true;
        mpr("Nothing ails you!");
        return false;
    default:
        // A power with no condition of its own passes, so a new one that needs a test has to get a
        // case above.
        return true;
    }
}

namespace
{
int invocations() { return you.skills[SK_INVOCATIONS]; }

// Vezu's berserkers, their strength by piety: the raise is drawn before the
// cut.
void brothers_in_arms()
{
    // With 100 piety each draw is 0 to 24, so the strength lies between 76 and 124. Two statements
    // fix the order of the draws, which C++ would leave open within one expression.
    const int raise = random2(you.piety / 4);
    const int cut = random2(you.piety / 4);
    summon_berserker(you.piety + raise - cut, GOD_VEZU, 0, false);
}

// Lugonu's way into the Abyss takes a toll on body and magic first; no note
// is taken of the banishment itself.
void enter_the_abyss()
{
    // A thirtieth of the maximum, rounded at random, but at least 2: with 100 hit points the bound
    // is 3 or 4, with 30 it is 2. The loss is drawn from 1 up to that bound.
    const int most = std::max(2, divide_random_round(you.hp_max, 30));
    player_dec_max_hp(random_range(1, most));
    // The loss can eat up a tiny maximum, so both values are pulled back to 1 before the next draw
    // uses them.
    if (you.hp_max < 1)
    {
        you.hp_max = 1;
        you.hp = std::min(you.hp, 1);
    }
    // Leaves between 1 and the present hit points, so the toll alone does not kill.
    you.hp = 1 + random2(you.hp);
    player_drain_base_mp(coinflip() ? 2 : 1);
    if (you.mp != 0)
        you.mp = random2(you.mp);

    // The earlier setting is kept and put back, not simply switched on, so notes that were already
    // off stay off.
    const bool noting = notes_active();
    set_notes_active(false);
    banished(DNGN_ENTER_ABYSS, "");
    set_notes_active(noting);
}

bool renounce_religion()
{
    // The second question is asked only after a yes to the first, and a no to either keeps the
    // faith. Both default to no.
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
        // Skill 10 gives the potion effect a power of 80; Haste uses the same scale but trains
        // more.
        apply_potion(POT_MIGHT, 8 * invocations(), false, true);
        practise_invocations(1 + random2(3));
        return ABILITY_EFFECT_DONE;
    case ABIL_HASTE:
        apply_potion(POT_SPEED, 8 * invocations(), false, true);
        practise_invocations(3 + random2(7));
        return ABILITY_EFFECT_DONE;

    case ABIL_CHANNEL_ENERGY:
        mpr("You channel some magical energy.");
        // The + 2 leaves something to draw even without skill: skill 0 gives 1 or 2 points, skill
        // 12 gives 1 to 5.
        player_inc_mp(1 + random2(invocations() / 4 + 2));
        practise_invocations(1 + random2(3));
        return ABILITY_EFFECT_DONE;

    case ABIL_FORGET_SPELL:
        return cast_selective_amnesia(true) ? ABILITY_EFFECT_DONE : ABILITY_EFFECT_CANCELLED;

    case ABIL_BURN_SPELLBOOKS:
        return burn_spellbooks() ? ABILITY_EFFECT_DONE : ABILITY_EFFECT_CANCELLED;
    case ABIL_BERSERK:
        // This power and the next two train no Invocations; the hand and the brothers draw their
        // strength from piety instead.
        player_go_berserk(true);
        return ABILITY_EFFECT_DONE;
    case ABIL_VEZUS_HAND:
        cast_regeneration(you.piety / 2, true);
        return ABILITY_EFFECT_DONE;
    case ABIL_BROTHERS_IN_ARMS:
        brothers_in_arms();
        return ABILITY_EFFECT_DONE;

    case ABIL_DEPART_THE_ABYSS:
        banished(DNGN_EXIT_ABYSS, "");
        practise_invocations(8 + random2(10));
        return ABILITY_EFFECT_DONE;
    case ABIL_CORRUPT:
        // Skill 10 gives a power of 450. If the level is not corrupted, the answer is cancelled
        // and nothing is trained.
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

    // From here on the abilities are only sorted by god. Each one listed also needs a case in the
    // function it is sent to, which would otherwise answer cancelled.
    case ABIL_RECITE:
    case ABIL_VITALISATION:
    case ABIL_SANCTUARY:
        return zin_power(ability);
    case ABIL_DIVINE_SHIELD:
    case ABIL_CLEANSING_FLAME:
    case ABIL_SUMMON_DIVINE_WARRIOR:
        return shining_one_power(ability);
    case ABIL_RECALL_UNDEAD_SLAVES:
    case ABIL_ENSLAVE_UNDEAD:
    case ABIL_INVOKE_DEATH:
    case ABIL_ANIMATE_REMAINS:
    case ABIL_RECALL_UNDEAD_SLAVES_II:
    case ABIL_ANIMATE_DEAD:
    case ABIL_DRAIN_LIFE:
    case ABIL_ENSLAVE_SOUL:
        return necromantic_power(ability, bolt, spelld);
    case ABIL_MINOR_DESTRUCTION:
    case ABIL_LESSER_SERVANT_OF_MAKHLEB:
    case ABIL_MAJOR_DESTRUCTION:
    case ABIL_GREATER_SERVANT_OF_MAKHLEB:
        return makhleb_power(ability, bolt, spelld);
    case ABIL_LESSER_SELF_HEALING:
    case ABIL_LESSER_HEALING:
    case ABIL_GREATER_SELF_HEALING:
    case ABIL_GREATER_HEALING:
    case ABIL_PURIFICATION:
    case ABIL_RESTORATION:
    case ABIL_DIVINE_VIGOUR:
    case ABIL_DESTROY_WEAPONS:
        return vediredi_power(ability);
    case ABIL_BEND_SPACE:
    case ABIL_BANISH:
        return lugonu_power(ability, bolt, spelld);
    case ABIL_DRAW_ONE:
    case ABIL_PEEK_AT_TWO:
    case ABIL_TRIPLE_DRAW:
    case ABIL_MARK_FOUR:
    case ABIL_STACK_FIVE:
        return deck_power(ability);
    case ABIL_SMITING:
    case ABIL_RECALL_ORCISH_FOLLOWERS:
        return beogh_power(ability);

    default:
        // The god abilities without an effect of their own here (the
        // passive ones) take the turn and nothing else.
        return ABILITY_EFFECT_DONE;
    }
}
