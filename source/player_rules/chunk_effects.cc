/*
 * Decides what raw flesh does to the player, in two stages. effective_chunk_effect bends the
 * species' corpse effect by resistance, species, mutation level, rot and amulet; eat_chunk then
 * acts on the result it is given, without calling the first stage itself. Both lean on the
 * saprovorous level, where 3 is treated as a case of its own. The first stage rolls dice, so two
 * calls for the same flesh can disagree and one result should serve for one meal.
 */
#include "player_rules/chunk_effects.h"

#include <string>

#include "actions/delay.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "magic/spells1.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/species_type.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/mutate.h"
#include "player_rules/player_conditions.h"
#include "religion/conduct.h"
#include "religion/xom.h"

REVISION("$Rev: 10560 $");

// The order of the steps matters, because each works on the result of the one before. Poisonous
// flesh cleaned by resistance can still turn rotten below, while unresisted poisonous flesh stays
// poisonous however old it is.
int effective_chunk_effect(int effect, bool rotten)
{
    const int sap = player_mutation_degree(MUT_SAPROVOROUS);

    if (effect == CORPSE_EFFECT_POISONOUS && player_res_poison() > 0)
        effect = CORPSE_EFFECT_CLEAN;
    // Done before the rot step, so old mutagenic flesh becomes merely rotten for a ghoul instead
    // of bad mutagenic.
    if ((effect == CORPSE_EFFECT_ROT || effect == CORPSE_EFFECT_MUTAGEN)
        && you.species == SP_GHOUL)
        effect = CORPSE_EFFECT_CLEAN;
    if (effect == CORPSE_EFFECT_CONTAMINATED)
    {
        // The odds are those of staying contaminated: 1 in 15 at level 1, 1 in 45 at level 2, and
        // 1 in 3 at levels 0 and 3.
        const int odds = sap == 1 ? 15 : sap == 2 ? 45 : 3;
        if (!one_chance_in(odds))
            effect = CORPSE_EFFECT_CLEAN;
    }

    if (rotten)
    {
        if (effect == CORPSE_EFFECT_CLEAN || effect == CORPSE_EFFECT_CONTAMINATED)
            effect = CORPSE_EFFECT_ROTTEN;
        else if (effect == CORPSE_EFFECT_MUTAGEN)
            effect = CORPSE_EFFECT_BAD_MUTAGEN;
    }

    if (effect == CORPSE_EFFECT_ROTTEN)
    {
        // Level 1 still finds the flesh rotten one time in 5 and level 2 one time in 15; at levels
        // 0 and 3 it stays rotten.
        if ((sap == 1 && !one_chance_in(5)) || (sap == 2 && !one_chance_in(15)))
            effect = CORPSE_EFFECT_CLEAN;
    }

    // Only whether the amulet is worn, known or not: eating never
    // identifies it.
    if (player_wearing_amulet(AMU_THE_GOURMAND, true)
        && x_in_y_chance(you.duration[DUR_GOURMAND], 200))
    {
        // The amulet's chance grows with its build-up: 50 gives one in 4, and 200 is certain. It
        // turns flesh towards what the eater prefers, contaminated at level 3 and clean below it,
        // and leaves rotten flesh alone.
        if (sap == 3 && effect == CORPSE_EFFECT_CLEAN)
            effect = CORPSE_EFFECT_CONTAMINATED;
        else if (sap != 3 && effect == CORPSE_EFFECT_CONTAMINATED)
            effect = CORPSE_EFFECT_CLEAN;
    }
    return effect;
}

int herbivore_scaled_nutrition(int value)
{
    // Whole-number steps that compound: 1000 becomes 800, 640 and then 512 over three levels.
    for (int level = player_mutation_degree(MUT_HERBIVOROUS); level > 0; --level)
        value = value * 80 / 100;
    return value;
}

void ghoul_feeding_heal(int hp, int mp, bool unrot, bool restore_strength)
{
    if (hp > 0)
        player_inc_hp(hp);
    if (mp > 0)
        player_inc_mp(mp);
    if (unrot && player_rotted_hp() > 0)
    {
        mpr("You feel more resilient.");
        player_restore_rotted_hp(1);
    }
    if (restore_strength && you.stat_str < you.stat_str_max)
        restore_stats_effect(STAT_STR, 1, false, MSGCH_RECOVERY);
    // The maxima are worked out afresh last, after rot and strength may have changed.
    recompute_max_hp();
    recompute_max_mp();
}

// "This raw flesh tastes ..." for clean flesh below the highest
// saprovorous level: the player's liking, then the gourmand's build-up.
static std::string clean_flesh_taste(int sap)
{
    std::string taste = sap >= 1 ? "tastes unpleasant." : "tastes terrible.";
    // Liking the flesh overrides the build-up messages altogether.
    if (player_likes_chunks(true))
        return "tastes great.";
    const int gourmand = you.duration[DUR_GOURMAND];
    // The tests are strict and run from high to low: 150 gives "tastes good.", and 50 or less
    // keeps the default set above.
    if (gourmand > 199)
        taste = one_chance_in(1000) ? "tastes like chicken!" : "tastes great.";
    else if (gourmand > 150)
        taste = "tastes very good.";
    else if (gourmand > 100)
        taste = "tastes good.";
    else if (gourmand > 50)
        taste = "is not very appetising.";
    return taste;
}

// Contaminated or rotten flesh turns the player's stomach.
static void sicken_from_flesh()
{
    // Sickness of 50 to 149; the god's interest rises only if the player really fell ill.
    if (player_sicken(50 + random2(100)))
        raise_xom_interest(random2(100));
}

void eat_chunk(int effect, bool own_kind, int sentience)
{
    const int sap = player_mutation_degree(MUT_SAPROVOROUS);

    int nutrition = 1000;
    if (!player_likes_chunks(true))
    {
        // A hungry player gets the full 1000. Otherwise the build-up decides: 0 gives 47, 100
        // gives 523 and 200 gives 1000, before the herbivore scaling.
        int base = 1000;
        if (you.hunger_state > HUNGER_HUNGRY)
        {
            const int gourmand =
                player_wearing_amulet(AMU_THE_GOURMAND, true) ? you.duration[DUR_GOURMAND] : 0;
            base = (10 + gourmand) * 1000 / 210;
        }
        nutrition = herbivore_scaled_nutrition(base);
    }

    const bool ghoul = you.species == SP_GHOUL;
    int heal = 0;
    if (ghoul)
    {
        // The sum runs from 1 to the experience level plus 5, so 1 to 15 at level 10.
        heal = random2(5);
        heal += random2(you.experience_level + 1);
        heal += 1;
        nutrition = 1000;
    }

    // Set only for clean flesh, or contaminated and rotten flesh at saprovorous level 3; the other
    // effects neither feed nor queue a meal.
    bool eaten = false;
    switch (effect)
    {
    case CORPSE_EFFECT_NONE:
    case 6:
    case 8:
        mprf_channel(MSGCH_ERROR, "This flesh (%d) tastes buggy!", effect);
        break;
    case CORPSE_EFFECT_CLEAN:
        if (sap == 3)
        {
            mpr("This raw flesh tastes good.");
            if (ghoul)
            {
                // The two rolls are independent: healing fails one time in 5 and the mending of
                // rot one time in 3, so a meal may give either, both or neither.
                const bool no_unrot = one_chance_in(3);
                const bool no_heal = one_chance_in(5);
                ghoul_feeding_heal(no_heal ? 0 : heal, 0, !no_unrot, false);
            }
        }
        else
            mpr_printf("This raw flesh %s", clean_flesh_taste(sap).c_str());
        eaten = true;
        break;
    case CORPSE_EFFECT_CONTAMINATED:
    case CORPSE_EFFECT_ROTTEN:
        if (sap == 3)
        {
            mpr_printf("This %sflesh tastes delicious!", effect == CORPSE_EFFECT_ROTTEN ? "rotting " : "");
            if (ghoul)
            {
                // Healing is certain with this flesh, and strength may return one time in 5, which
                // clean flesh never offers.
                const bool strength = one_chance_in(5);
                const bool no_unrot = one_chance_in(4);
                ghoul_feeding_heal(heal, 0, !no_unrot, strength);
            }
            eaten = true;
        }
        else
        {
            mpr("There is something wrong with this meat.");
            sicken_from_flesh();
        }
        break;
    case CORPSE_EFFECT_POISONOUS:
        mpr("Yeeuch - this meat is poisonous!");
        if (player_poison(3 + random2(4)))
            raise_xom_interest(random2(128));
        break;
    case CORPSE_EFFECT_ROT:
        player_rot_flesh(10 + random2(10));
        sicken_from_flesh();
        break;
    case CORPSE_EFFECT_MUTAGEN:
        mpr("This meat tastes really weird.");
        mutate(MUT_RANDOM_ANY, true);
        apply_god_conduct(CONDUCT_DELIBERATE_MUTATION, 10, true);
        raise_xom_interest(100);
        break;
    case CORPSE_EFFECT_BAD_MUTAGEN:
        mpr("This meat tastes *really* weird.");
        give_random_bad_mutation(true, false, false);
        apply_god_conduct(CONDUCT_DELIBERATE_MUTATION, 10, true);
        raise_xom_interest(random2(200));
        break;
    default:
        break;
    }

    // Judged even when the flesh did not stay down. Cannibalism takes the place of the sentience
    // conduct, so one chunk never counts as both.
    if (own_kind)
        apply_god_conduct(CONDUCT_CANNIBALISM, 10, true);
    else if (sentience > 0)
        apply_god_conduct(CONDUCT_EAT_SENTIENT, sentience, true);

    if (eaten)
    {
        // A ghoul's delay carries 0, yet the full 1000 is still added on the next line.
        queue_delay(DELAY_EAT, 2, ghoul ? 0 : nutrition, -1);
        add_nutrition(nutrition, true);
    }
}
