/*
 * Works out the player's speed, stealth, healing, hunger, teleport chance and spell bonuses afresh
 * on each call, without changing `you`. The larger totals start from a base and then take in form,
 * species, mutations, equipment and timed conditions. The order of those steps matters, because
 * divisions and lower limits sit between the additions: a bonus added after a halving counts in
 * full. Small static helpers at the top count rings, staves and other worn things for the rest.
 */
#include "player/player_rates.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/transform.h"

REVISION("$Rev: 10470 $");

int turn_stealth = 0;

// The wield effect of a weapon that wraps its wielder in shadows.
constexpr int WIELD_EFFECT_SHADOWS = 50;
// Fixed artefacts that change what the wielder needs.
constexpr int FIXED_STAFF_OF_DUVADI = 189;
constexpr int FIXED_VAMPIRES_TOOTH = 190;

static int form() { return you.attribute[ATTR_CURRENT_FORM]; }

static int rings(int sub_type) { return player_equip_count(EQ_BOTH_RINGS, sub_type, true); }

static int held_staff(int sub_type) { return player_equip_count(EQ_HELD_STAFF, sub_type, true); }

// The special number is compared only after the item proves to be a fixed artefact, so an equal
// number on another item does not match.
static bool wielding_fixed_artefact(int special)
{
    const item_record* wielded = you.slot_item(EQ_WEAPON);
    return wielded && is_fixed_artefact(*wielded) && wielded->special == special;
}

static int archmagi() { return player_equip_ego_count(EQ_BODY_ARMOUR, SPARM_ARCHMAGI); }

static bool wearing_troll_leather()
{
    return player_equip_count(EQ_BODY_ARMOUR, ARM_TROLL_LEATHER_ARMOUR, true) > 0;
}

// ---------------------------------------------------------------------------
// Time.

int player_speed_factor()
{
    const bool hasted = you.duration[DUR_HASTE] > 0;
    const bool slowed = you.duration[DUR_SLOW] > 0;
    // Lower is quicker. Haste and slowness together cancel out and leave 10.
    int factor = 10;
    if (hasted && !slowed)
        factor = 5;
    else if (slowed && !hasted)
        factor = 20;
    // Statue form adds half again to whatever stands: 10 becomes 15, 20 becomes 30, and a hasted 5
    // becomes 7 after rounding down.
    if (form() == TRAN_STATUE)
        factor = factor * 15 / 10;
    return factor;
}

int player_movement_speed()
{
    int speed;
    // Swimming fixes the value and skips boots, spells, mutations and burden alike.
    if (you.swimming())
        speed = 6;
    else
    {
        speed = form() == TRAN_SPIDER ? 8 : form() == TRAN_BAT ? 5 : 10;

        if (player_equip_ego_count(EQ_BOOTS, SPARM_RUNNING))
            speed -= 2;
        if (player_equip_ego_count(EQ_BODY_ARMOUR, SPARM_PONDEROUSNESS))
            speed += 2;
        if (player_flies_fast(you))
            speed--;
        // Swiftness does nothing for a player standing in water, and is worth twice as much in
        // true flight.
        if (you.duration[DUR_SWIFTNESS] && !player_in_water())
            speed -= you.flight_kind() == FL_FLY ? 4 : 2;

        // Innate speed belongs to the body: a form that replaces the body
        // leaves it behind.
        const int fast = player_mutation_degree(MUT_FAST);
        // Degree 1 takes off 2 and degree 3 takes off 4.
        if (fast > 0 && !(you.innate_levels[MUT_FAST] > 0 && form_changes_body()))
            speed -= fast + 1;

        if (you.burden_state == BURDEN_BURDENED)
            speed += 1;
        else if (you.burden_state == BURDEN_OVERLOADED)
            speed += 3;

        // However many bonuses add up, the result here is at least 6; even a bat's base of 5 is
        // raised to it.
        if (speed <= 5)
            speed = 6;
    }

    // Applied after the lower limit, so a naga's 10 becomes 14 and its 6 becomes 8.
    if (you.species == SP_NAGA && !form_changes_body())
        speed = speed * 14 / 10;
    return speed;
}

// ---------------------------------------------------------------------------
// Stealth.

// Stealth gained per skill level.
static int stealth_factor()
{
    if (species_is_draconian(you.species))
        return 12;
    switch (you.species)
    {
    case SP_OGRE:
    case SP_TROLL:
    case SP_CENTAUR:
        return 9;
    case SP_MINOTAUR:
        return 12;
    case SP_VAMPIRE:
        // A vampire moves the more quietly the less blood it has.
        if (you.hunger_state == HUNGER_STARVING)
            return 21;
        // Tested after starving, so a starving vampire in bat form keeps the higher 21.
        if (player_in_bat_form() || you.hunger_state == HUNGER_NEAR_STARVING)
            return 20;
        if (you.hunger_state <= HUNGER_HUNGRY)
            return 19;
        return 18;
    case SP_HALFLING:
    case SP_KOBOLD:
    case SP_NAGA:
    case SP_SPRIGGAN:
        return 18;
    default:
        return 15;
    }
}

static bool elven_made(const item_record* item)
{
    return item && get_item_race_flags(*item) == ISFLAG_ELVEN;
}

int player_stealth()
{
    ASSERT(!yorel_state.arena);

    const int skill = you.skills[SK_STEALTH];
    // A skill beyond the normal maximum bypasses everything below, including the cases that give
    // 0.
    if (skill > MAX_SKILL_LEVEL)
        return 1000;
    if (you.wield_effect == WIELD_EFFECT_SHADOWS || you.duration[DUR_BERSERKER])
        return 0;

    int stealth = 3 * you.stat_dex;
    if (skill > 0)
        stealth += skill * stealth_factor();

    // The burden state is itself the divisor, so the enumeration's values matter here, and the
    // test keeps the unencumbered 0 from dividing. Burden and confusion reduce only the dexterity
    // and skill part: 105 while confused becomes 35, and an elven cloak then adds its full 20.
    if (you.burden_state > 0)
        stealth /= you.burden_state;
    if (you.confused())
        stealth /= 3;

    // What is worn counts whether the form lets it work or not.
    const item_record* body = you.slot_item(EQ_BODY_ARMOUR);
    if (body && !body_armour_fits_skill(false))
        stealth -= item_mass(*body) / 10;
    const item_record* cloak = you.slot_item(EQ_CLOAK);
    if (cloak && cloak->sub_type == ARM_CLOAK && elven_made(cloak))
        stealth += 20;
    const item_record* boots = you.slot_item(EQ_BOOTS);
    if (boots && get_armour_ego_type(*boots) == SPARM_STEALTH)
        stealth += 50;
    // Separate from the test above, so elven boots that also carry the stealth ego earn 70.
    if (boots && boots->sub_type == ARM_BOOTS && elven_made(boots))
        stealth += 20;
    if (you.duration[DUR_STEALTH])
        stealth += 80;
    stealth += equipment_property_total(RAP_STEALTH, true);

    // Being airborne rules out both the water and the hooves cases, and hooves count only on dry
    // ground. The halving in water takes in the equipment bonuses gathered so far.
    if (you.airborne())
        stealth += 10;
    else if (player_in_water())
    {
        // Splashing gives away all but those at home in water.
        if (you.species == SP_MERFOLK)
            stealth += 50;
        else if (!you_can_swim() && !you.is_serpentine())
            stealth /= 2;
    }
    else if (player_mutation_degree(MUT_HOOVES) > 0)
        stealth -= 10;

    if (you.duration[DUR_SILENCE])
        stealth -= 50;
    // The subtractions for heavy armour, hooves and silence can take the sum below zero.
    return std::max(stealth, 0);
}

// ---------------------------------------------------------------------------
// Regeneration and hunger.

int player_regeneration_rate()
{
    // A third of maximum health, with whatever exceeds 20 counted at half: 90 health gives 30,
    // which becomes 25.
    int rate = you.hp_max / 3;
    if (rate > 20)
        rate = 20 + (rate - 20) / 2;

    rate += 40 * rings(RING_REGENERATION);
    // The god's version is left out here and added once at the end, so the 100 is not counted
    // twice.
    if (you.duration[DUR_REGENERATION] && !you.attribute[ATTR_DIVINE_REGENERATION])
        rate += 100;
    if (wearing_troll_leather() && you.species != SP_TROLL)
        rate += 30;
    rate += 20 * player_mutation_degree(MUT_REGENERATION);
    // This minimum comes before the blood and slow healing steps, which may still bring the rate
    // down to 0.
    rate = std::max(rate, 1);

    if (species_lives_on_blood(you.species))
    {
        switch (you.hunger_state)
        {
        case HUNGER_STARVING:
            rate = 0;
            break;
        case HUNGER_NEAR_STARVING:
        case HUNGER_VERY_HUNGRY:
        case HUNGER_HUNGRY:
            rate /= 2;
            break;
        case HUNGER_FULL:
        case HUNGER_VERY_FULL:
            rate += 10;
            break;
        case HUNGER_ENGORGED:
            rate += 20;
            break;
        default:
            break;
        }
    }

    const int slow_healing = player_mutation_degree(MUT_SLOW_HEALING);
    // Degrees 1, 2 and 3 leave two thirds, one third and nothing: a rate of 30 becomes 20, 10 or
    // 0.
    if (slow_healing > 0)
        rate = rate * (3 - slow_healing) / 3;

    // The god's regeneration works even where the body cannot heal.
    if (you.attribute[ATTR_DIVINE_REGENERATION])
        rate += 100;
    return rate;
}

int player_hunger_rate()
{
    // Bat form replaces the whole sum, so rings, spells and burden cost nothing extra.
    if (player_in_bat_form())
        return 1;

    int hunger = you.species == SP_TROLL ? 6 : 3;
    if (you.duration[DUR_REGENERATION])
        hunger += 4;
    // Nearly starved, magic no longer feeds on the body.
    if (you.nutrition >= 40)
    {
        if (you.duration[DUR_INVIS])
            hunger += 5;
        // Haste is not charged while berserk.
        if (you.duration[DUR_HASTE] && !you.duration[DUR_BERSERKER])
            hunger += 5;
    }

    const bool vampire = species_lives_on_blood(you.species);
    if (vampire)
    {
        // Indexed by hunger state, so a vampire burns less the emptier it is, down to -3 at index
        // 1. The clamp keeps an unexpected state inside the table.
        static const int by_blood[HUNGER_ENGORGED + 1] = {0, -3, -2, -1, 0, 1, 2, 3};
        hunger += by_blood[std::clamp<int>(you.hunger_state, 0, HUNGER_ENGORGED)];
    }
    else
    {
        hunger += player_mutation_degree(MUT_FAST_METABOLISM);
        const int slow = player_mutation_degree(MUT_SLOW_METABOLISM);
        // Degrees 1 and 2 both save 1; the second degree brings nothing more.
        if (slow == 1 || slow == 2)
            hunger -= 1;
        else if (slow >= 3)
            hunger -= 2;
    }

    hunger += 2 * rings(RING_REGENERATION) + 4 * rings(RING_HUNGER) - 2 * rings(RING_SUSTENANCE);

    const bool vampiric = player_equip_ego_count(EQ_WEAPON, SPWPN_VAMPIRICISM) > 0;
    const bool tooth = wielding_fixed_artefact(FIXED_VAMPIRES_TOOTH);
    // A vampire pays far less than others for a blood-drinking weapon: 1 in place of 6, and 2 in
    // place of 9.
    if (vampire)
        hunger += (vampiric ? 1 : 0) + (tooth ? 2 : 0);
    else
        hunger += (vampiric ? 6 : 0) + (tooth ? 9 : 0);

    if (wearing_troll_leather() && you.species != SP_TROLL)
        hunger += 1;
    hunger += equipment_property_total(RAP_METABOLISM, true);
    hunger += you.burden_state;

    // Savings can cancel the whole sum, but some food is used regardless.
    return hunger <= 0 ? 1 : hunger;
}

int player_teleportitis_chance(bool calc_unid)
{
    ASSERT(!yorel_state.arena);
    // Two such rings with a mutation of degree 1 give 16 + 3 = 19.
    int chance = 8 * player_equip_count(EQ_BOTH_RINGS, RING_TELEPORTATION, calc_unid)
                 + 3 * player_mutation_degree(MUT_TELEPORT);
    const item_record* wielded = you.slot_item(EQ_WEAPON);
    if (wielded && wielded->base_type == OBJ_WEAPONS && is_artefact(*wielded))
        chance += equipment_property_total(RAP_CAUSE_TELEPORTATION, calc_unid);
    return chance;
}

// ---------------------------------------------------------------------------
// Spell enhancers.

int player_wizardry_bonus(bool scale_by_int)
{
    int bonus = 3 * rings(RING_WIZARDRY) + 4 * held_staff(STAFF_WIZARDRY) + 2 * archmagi();
    // Intelligence 10 leaves the bonus as it is; at 15, a bonus of 7 becomes 105 / 10 = 10.
    if (scale_by_int)
        bonus = bonus * you.stat_int / 10;
    return bonus;
}

int player_energy_bonus() { return held_staff(STAFF_ENERGY); }

int player_poison_magic_bonus()
{
    return held_staff(STAFF_POISON) + (wielding_fixed_artefact(FIXED_STAFF_OF_DUVADI) ? 1 : 0);
}

int player_summoning_bonus() { return held_staff(STAFF_SUMMONING) + archmagi(); }

int player_enchantment_bonus() { return held_staff(STAFF_ENCHANTMENT) + archmagi(); }

int player_conjuration_bonus() { return held_staff(STAFF_CONJURATION) + archmagi(); }

int player_air_magic_bonus() { return held_staff(STAFF_AIR); }

int player_earth_magic_bonus() { return held_staff(STAFF_EARTH); }

int player_ice_magic_bonus() { return held_staff(STAFF_COLD) + rings(RING_ICE); }

int player_fire_magic_bonus()
{
    return held_staff(STAFF_FIRE) + rings(RING_FIRE) + (you.duration[DUR_FIRE_SHIELD] ? 1 : 0);
}

int player_necromancy_bonus()
{
    int bonus = held_staff(STAFF_DEATH) + archmagi();
    // A mummy gains 1 from level 13 and a second from level 26. Lich form below adds to this
    // independently.
    if (you.species == SP_MUMMY)
        bonus += (you.experience_level > 12 ? 1 : 0) + (you.experience_level > 25 ? 1 : 0);
    if (form() == TRAN_LICH)
        bonus++;
    return bonus;
}
