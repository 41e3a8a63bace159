// The wonder cards: a potion's effect, the stats raised, lowered or swapped
// about, experience, a wild miscast, a skill that trains faster for a while
// and mutations gained, lost or exchanged.
#include "item_rules/card_effects_wonder.h"

#include "items/card_effects_groups.h"

#include <string>

#include "combat/ouch.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/card_effects.h"
#include "item_rules/potion.h"
#include "items/decks.h"
#include "items/itemprop.h"
#include "magic/spl-miscast.h"
#include "player/burden.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player_rules/experience.h"
#include "player_rules/mutate.h"

// Changes the player himself: his stats, experience, skills and mutations. The dispatcher calls
// one helper per card, and each writes into the global player record, mostly directly and
// otherwise through the potion, miscast and mutation systems. The two stat cards share a small
// table of pointers, the wording for a cause of death and a closing step that refreshes the
// display and the burden. Changed totals are stored before the systems that depend on them are
// told to catch up.
REVISION("$Rev: 10540 $");

// Draws from the table first and lets later rolls override it. At level 2 a stat potion comes in
// 20% of draws, a mutation or cure potion in 40% and a table entry in the other 40%.
static void _potion_card(int power, int rarity)
{
    static const int potions[] = {
        POT_HEAL_WOUNDS, POT_HEAL_WOUNDS, POT_HEAL_WOUNDS,       POT_HEALING,
        POT_HEALING,     POT_HEALING,     POT_RESTORE_ABILITIES, POT_RESTORE_ABILITIES,
        POT_POISON,      POT_CONFUSION,   POT_DEGENERATION,
    };
    const int level = card_power_level(power, rarity);
    // Repeated entries act as weights: healing wounds has 3 chances in 11, poison 1. The 11 must
    // match the length of the table.
    int potion = potions[random2(11)];
    if (level >= 1 && coinflip())
        potion = coinflip() ? POT_CURE_MUTATION : POT_MUTATION;
    if (level == 2 && one_chance_in(5))
    {
        static const int stat_potions[] = {POT_GAIN_STRENGTH, POT_GAIN_DEXTERITY,
                                           POT_GAIN_INTELLIGENCE};
        potion = stat_potions[random2(3)];
    }
    apply_potion(potion, random2(power / 4), false, false);
}

// Who is blamed for a stat death of the card: the card, or the god whose
// act drew it.
static std::string _stat_card_cause(const char* card_text)
{
    if (!yorel_state.is_god_acting())
        return card_text;
    const god_type god = yorel_state.acting_god();
    // Retribution is tested before the name of the god, so a punishment by Xom is called wrath and
    // not capriciousness.
    if (yorel_state.is_god_retribution())
        return "the wrath of " + god_display_name(god);
    if (god == GOD_XOM)
        return "the capriciousness of Xom";
    return "the 'helpfulness' of " + god_display_name(god);
}

namespace
{
// One stat's fields, in the order of the stat numbers.
struct stat_fields
{
    int8_t* current;
    int8_t* maximum;
    death_cause_type death;
};
} // namespace

static stat_fields _stat(int stat)
{
    switch (stat)
    {
    case STAT_INT:
        return {&you.stat_int, &you.stat_int_max, DEATH_STUPIDITY};
    case STAT_DEX:
        return {&you.stat_dex, &you.stat_dex_max, DEATH_CLUMSINESS};
    // Any number other than intelligence or dexterity is taken as strength.
    default:
        return {&you.stat_str, &you.stat_str_max, DEATH_WEAKNESS};
    }
}

static void _stats_redrawn()
{
    you.redraw_str = you.redraw_int = you.redraw_dex = true;
    update_burden_state();
}

// Moves one point from the stat with the lowest maximum to the one with the highest, in both the
// maximum and the current value. Strength 18, intelligence 10 and dexterity 12 become 19, 9 and
// 12.
static void _focus_card()
{
    int best = STAT_STR, worst = STAT_STR;
    for (int stat : {STAT_INT, STAT_DEX})
    {
        const int maximum = *_stat(stat).maximum;
        const int best_max = *_stat(best).maximum;
        // Equal maxima are settled by a coin flip, so the order of the stats does not decide
        // alone.
        if (maximum > best_max || (maximum == best_max && coinflip()))
            best = stat;
        const int worst_max = *_stat(worst).maximum;
        if (maximum < worst_max || (maximum == worst_max && coinflip()))
            worst = stat;
    }
    // Each draw is a fair chance of two different stats: this ends.
    while (best == worst)
    {
        best = random2(3);
        worst = random2(3);
    }

    ++*_stat(best).maximum;
    ++*_stat(best).current;
    --*_stat(worst).maximum;
    --*_stat(worst).current;

    const std::string cause = _stat_card_cause("the Focus card");
    for (int stat : {STAT_STR, STAT_INT, STAT_DEX})
        if (*_stat(stat).maximum < 1 || *_stat(stat).current < 1)
            damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, _stat(stat).death, cause);
    _stats_redrawn();
}

// Reads all three stats into local arrays, works out the new values there, and writes them back
// only at the end, so that no stat is overwritten before it has been moved.
static void _shuffle_card()
{
    static const int order[3] = {STAT_STR, STAT_DEX, STAT_INT};
    int current[3], maximum[3], modifier[3];
    for (int i = 0; i < 3; ++i)
    {
        current[i] = *_stat(order[i]).current;
        maximum[i] = *_stat(order[i]).maximum;
        modifier[i] = player_stat_modifier(order[i]);
    }
    int perm[3] = {0, 1, 2};
    // Swapping each place with itself or an earlier one, 2 choices and then 3, makes all six
    // orders equally likely.
    for (int i = 1; i < 3; ++i)
        std::swap(perm[i], perm[random2(i + 1)]);

    // The innate part moves; each stat keeps its own modifier.
    int new_current[3], new_maximum[3];
    for (int i = 0; i < 3; ++i)
    {
        // The entry perm[i] is where stat i goes. Strength 18 with a modifier of 3, moved to
        // dexterity with a modifier of 0, gives dexterity 15; dexterity 10 moved the other way
        // gives strength 13.
        new_current[perm[i]] = current[i] - modifier[i] + modifier[perm[i]];
        new_maximum[perm[i]] = maximum[i] - modifier[i] + modifier[perm[i]];
    }

    const std::string cause = _stat_card_cause("the Shuffle card");
    for (int i = 0; i < 3; ++i)
        if (new_maximum[i] < 1 || new_current[i] < 1)
            damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, _stat(order[i]).death, cause);

    for (int i = 0; i < 3; ++i)
    {
        *_stat(order[i]).current = static_cast<int8_t>(std::min(new_current[i], 127));
        *_stat(order[i]).maximum = static_cast<int8_t>(std::min(new_maximum[i], 127));
    }
    you.redraw_evasion = true;
    _stats_redrawn();
}

// Raises the total experience and the pool of unspent experience separately. Level 2 takes both
// straight to their limits; lower levels add 100 and 50 per point of power, up to the same limits.
// From experience level 27 only the pool grows.
static void _experience_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    if (you.experience_level < 27)
    {
        mpr("You feel more experienced.");
        const unsigned next = experience_for_level(you.experience_level + 2);
        if (level == 2)
            you.experience = next + 1;
        else
        {
            // A negative power takes nothing away.
            you.experience += static_cast<unsigned>(std::max(power, 0)) * 100;
            if (you.experience > next + 1)
                you.experience = next + 1;
        }
    }
    else
        mpr("You feel knowledgeable.");

    you.exp_pool += std::max(power, 0) * 50;
    if (level == 2 || you.exp_pool > 20000)
        you.exp_pool = 20000;
    you.redraw_experience = true;
    // Comes last, so that the level is worked out from the new total.
    experience_level_change(false);
}

static void _wild_magic_card(int power)
{
    // A god who acts through the card is passed as his negated number, which keeps him apart from
    // the ordinary source.
    const int source = yorel_state.is_god_acting() ? -static_cast<int>(yorel_state.acting_god())
                                                   : DEATH_SOURCE_NON_MONSTER;
    // The failure margin is drawn before the power.
    const int fail = random2(power);
    const int miscast_power = random2(power / 15) + 5;
    spell_miscast(&you, source, SPTYP_RANDOM, miscast_power, fail, "a card of wild magic");
}

// Chooses one skill by weight in a single pass and makes it the studied one. The values are
// assigned and not added, so a new card replaces the previous skill, bonus and time.
static void _sage_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    // Rolled once for all skills. At level 0 it is zero, which leaves each skill a weight of 1 and
    // the choice even.
    const int mult = level == 2 ? 10 : level == 1 ? random2(10) + 1 : 0;
    int total = 0, chosen = -1;
    for (int skill = 0; skill < 40; ++skill)
    {
        const char* name = skill_label(skill);
        // Numbers without a name are not skills, and a skill above 26 is left out.
        if (!name || !*name || you.skills[skill] > 26)
            continue;
        const int l = you.skills[skill];
        // The weight peaks at skill 20: with a multiplier of 10 it is 4001 there, 1751 at skill 5
        // and 1 at skill 0. The added 1 keeps untrained skills in the draw.
        const int weight = l * (40 - l) * mult + 1;
        total += weight;
        // The newcomer replaces the earlier choice with probability weight/total, which leaves
        // each skill its fair share at the end. The first eligible skill is always taken, so -1
        // means that there was none.
        if (x_in_y_chance(weight, total))
            chosen = skill;
    }
    if (chosen == -1)
    {
        mpr("You feel omnipotent.");
        return;
    }
    // The time is 200 to 1999, whatever the power; only the bonus grows with it, 4 at power 100.
    you.duration[DUR_SAGE] = random2(1800) + 200;
    you.sage_bonus_percent = power / 25;
    you.sage_skill = static_cast<skill_type>(chosen);
    mprf_channel(MSGCH_PLAIN, "You feel studious about %s.", skill_label(chosen));
}

// The Helix's three moves on mutations.
static void _gain(int selector) { mutate(selector, true); }
static void _lose() { remove_mutation(MUT_RANDOM_ANY, true); }
static void _cure()
{
    // Only the cure reports that there was nothing to remove; the other two moves ignore the
    // result.
    if (!remove_mutation(MUT_RANDOM_BAD, false, false, false, true))
        mpr("You feel transcendent for a moment.");
}

// On heads a cure and then any mutation, on tails a loss and a good one.
static void _cure_or_exchange()
{
    if (coinflip())
    {
        _cure();
        _gain(MUT_RANDOM_ANY);
    }
    else
    {
        _lose();
        _gain(MUT_RANDOM_GOOD);
    }
}

// Higher levels shift the odds from any mutation towards cures and good ones. At levels 0 and 1 a
// player without mutations can only gain, as there is nothing to lose or exchange.
static void _helix_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    if (level == 0)
    {
        if (count_mutations(true, false) == 0)
            _gain(MUT_RANDOM_ANY);
        else
            switch (random2(3))
            {
            case 0:
                _gain(MUT_RANDOM_ANY);
                break;
            case 1:
                _lose();
                _gain(MUT_RANDOM_ANY);
                break;
            default:
                _lose();
                break;
            }
    }
    else if (level == 1)
    {
        if (count_mutations(true, false) == 0)
            _gain(coinflip() ? MUT_RANDOM_GOOD : MUT_RANDOM_ANY);
        else
            switch (random2(3))
            {
            case 0:
                _gain(coinflip() ? MUT_RANDOM_GOOD : MUT_RANDOM_ANY);
                break;
            case 1:
                if (coinflip())
                    _cure();
                else
                    _lose();
                break;
            default:
                // Within this third of the draws, half lose one and gain any; the rest split
                // evenly between the two outcomes of the shared helper, 1/12 of all draws each.
                if (!coinflip())
                {
                    _lose();
                    _gain(MUT_RANDOM_ANY);
                }
                else
                    _cure_or_exchange();
                break;
            }
    }
    else
        switch (random2(3))
        {
        case 0:
            _cure();
            break;
        case 1:
            _gain(MUT_RANDOM_GOOD);
            break;
        default:
            _cure_or_exchange();
            break;
        }
}

void wonder_card_effect(int card, int power, int rarity)
{
    switch (card)
    {
    case CARD_POTION:
        _potion_card(power, rarity);
        break;
    case CARD_FOCUS:
        _focus_card();
        break;
    case CARD_SHUFFLE:
        _shuffle_card();
        break;
    case CARD_EXPERIENCE:
        _experience_card(power, rarity);
        break;
    case CARD_WILD_MAGIC:
        _wild_magic_card(power);
        break;
    case CARD_SAGE:
        _sage_card(power, rarity);
        break;
    case CARD_HELIX:
        _helix_card(power, rarity);
        break;
    default:
        break;
    }
}
