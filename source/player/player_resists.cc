/*
 * Adds up the player's protections afresh on each call: a total starts at zero and collects worn
 * items, mutations, durations, the current form and species traits from the player record. Most
 * totals are then cut to a range, though electricity, steam, acid and magic resistance are left
 * open at the top. No function here assigns to the record, so the queries can be called in any
 * order. Some build on others: steam takes half of fire resistance, acid damage follows acid
 * resistance, and the enchantment roll weighs magic resistance against power.
 */
#include "player/player_resists.h"

#include <algorithm>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/species_job.h"
#include "player/transform.h"

REVISION("$Rev: 10470 $");

// Worn items of a kind, through the counting queries.
static int rings(int sub_type, bool calc_unid)
{
    return player_equip_count(EQ_BOTH_RINGS, sub_type, calc_unid);
}

static int held_staff(int sub_type, bool calc_unid)
{
    return player_equip_count(EQ_HELD_STAFF, sub_type, calc_unid);
}

// Body armour kinds count whether the player knows them or not.
static int body_armour(int sub_type) { return player_equip_count(EQ_BODY_ARMOUR, sub_type, true); }

// Egos are counted without a knowledge flag, so in the functions below calc_unid has no influence
// on what an armour ego adds.
static int armour_ego(int ego) { return player_equip_ego_count(EQ_EVERY_ARMOUR, ego); }

static int form() { return you.attribute[ATTR_CURRENT_FORM]; }

static bool is_vampire() { return species_lives_on_blood(you.species); }

int player_res_fire(bool calc_unid, bool temp, bool items)
{
    int res = 0;
    if (items)
    {
        // Fire and ice rings work against each other: a ring of fire gives 1 here and takes 1 in
        // player_res_cold, so wearing one of each leaves both sums unchanged.
        res += rings(RING_PROTECTION_FROM_FIRE, calc_unid) + rings(RING_FIRE, calc_unid)
               - rings(RING_ICE, calc_unid) + held_staff(STAFF_FIRE, calc_unid);
        res += 2 * body_armour(ARM_DRAGON_ARMOUR) + body_armour(ARM_GOLD_DRAGON_ARMOUR)
               - body_armour(ARM_ICE_DRAGON_ARMOUR);
        res += armour_ego(SPARM_FIRE_RESISTANCE) + armour_ego(SPARM_RESISTANCE);
        res += equipment_property_total(RAP_FIRE, calc_unid);
    }

    res += player_mutation_degree(MUT_HEAT_RESISTANCE);
    if (you.species == SP_MUMMY)
        res--;

    if (temp)
    {
        if (you.duration[DUR_RESIST_FIRE])
            res++;
        if (you.duration[DUR_FIRE_SHIELD])
            res += 2;
        if (form() == TRAN_ICE_BEAST)
            res--;
        else if (form() == TRAN_DRAGON)
            res += 2;
    }
    // The range is applied once, after every source is in. Dragon armour (2), dragon form (2) and
    // a fire ring (1) make 5, and a mummy's penalty then leaves 4, which still answers 3. Clamping
    // earlier would let that penalty show.
    return std::clamp(res, -3, 3);
}

int player_res_cold(bool calc_unid, bool temp, bool items)
{
    int res = 0;
    if (temp)
    {
        if (you.duration[DUR_RESIST_COLD])
            res++;
        if (you.duration[DUR_FIRE_SHIELD])
            res -= 2;
        switch (form())
        {
        case TRAN_ICE_BEAST:
            res += 3;
            break;
        case TRAN_DRAGON:
            res--;
            break;
        case TRAN_LICH:
            res++;
            break;
        default:
            break;
        }
        // A vampire short of blood is cold to the touch.
        if (is_vampire())
        {
            // Hunger states are compared as ordered numbers, the hungriest lowest, so the stricter
            // test must come first; otherwise a near-starving vampire would match the second
            // branch and get 1 instead of 2.
            if (you.hunger_state <= HUNGER_NEAR_STARVING)
                res += 2;
            else if (you.hunger_state <= HUNGER_HUNGRY)
                res++;
        }
    }

    if (items)
    {
        res += rings(RING_PROTECTION_FROM_COLD, calc_unid) + rings(RING_ICE, calc_unid)
               - rings(RING_FIRE, calc_unid) + held_staff(STAFF_COLD, calc_unid);
        res += 2 * body_armour(ARM_ICE_DRAGON_ARMOUR) + body_armour(ARM_GOLD_DRAGON_ARMOUR)
               - body_armour(ARM_DRAGON_ARMOUR);
        res += armour_ego(SPARM_COLD_RESISTANCE) + armour_ego(SPARM_RESISTANCE);
        res += equipment_property_total(RAP_COLD, calc_unid);
    }

    res += player_mutation_degree(MUT_COLD_RESISTANCE);
    // Only degree 3 of the fur protects; lower degrees add nothing.
    if (player_mutation_degree(MUT_SHAGGY_FUR) == 3)
        res++;
    return std::clamp(res, -3, 3);
}

int player_res_electricity(bool calc_unid, bool temp, bool items)
{
    int res = 0;
    // This block assigns to the total instead of adding to it, so it has to run before items,
    // mutation and species are counted, or it would wipe them out.
    if (temp)
    {
        // Insulation and the statue's stone body do not add up; the god's
        // lightning ward outdoes both.
        if (you.duration[DUR_INSULATION] || form() == TRAN_STATUE)
            res = 1;
        if (you.attribute[ATTR_LIGHTNING_WARD])
            res = 3;
    }
    if (items)
    {
        res += held_staff(STAFF_AIR, calc_unid) + body_armour(ARM_STORM_DRAGON_ARMOUR);
        res += equipment_property_total(RAP_ELECTRICITY, calc_unid);
    }
    // The degree is only tested for being above zero: a higher one gives no more than 1.
    if (player_mutation_degree(MUT_SHOCK_RESISTANCE) > 0)
        res++;
    if (you.species == SP_BLACK_DRACONIAN && you.experience_level > 17)
        res++;
    return res;
}

int player_res_poison(bool calc_unid, bool temp, bool items)
{
    int res = 0;
    if (items)
    {
        res += rings(RING_POISON_RESISTANCE, calc_unid) + held_staff(STAFF_POISON, calc_unid);
        // The slot may be empty, hence the null test first. The special number is compared only
        // for a fixed artefact, and the match counts whatever calc_unid says.
        const item_record* wielded = you.slot_item(EQ_WEAPON);
        if (wielded && is_fixed_artefact(*wielded) && wielded->special == 189) // Staff of Duvadi
            res++;
        res += armour_ego(SPARM_POISON_RESISTANCE);
        res += body_armour(ARM_GOLD_DRAGON_ARMOUR) + body_armour(ARM_SWAMP_DRAGON_ARMOUR);
        res += equipment_property_total(RAP_POISON, calc_unid);
    }

    res += player_mutation_degree(MUT_POISON_RESISTANCE);
    // A vampire's blood state counts here whatever the flags say.
    if (is_vampire() && you.hunger_state <= HUNGER_HUNGRY)
        res++;

    if (temp)
    {
        if (you.duration[DUR_RESIST_POISON])
            res++;
        switch (form())
        {
        case TRAN_STATUE:
        case TRAN_ICE_BEAST:
        case TRAN_DRAGON:
        case TRAN_LICH:
            res++;
            break;
        default:
            break;
        }
    }
    // Sources do not pile up: a poison ring together with statue form sums to 2 and answers 1.
    return std::min(res, 1);
}

int player_res_steam_level(bool calc_unid, bool temp, bool items)
{
    int res = 0;
    if (you.species == SP_PALE_DRACONIAN && you.experience_level > 5)
        res += 2;
    if (items)
        res += 2 * body_armour(ARM_STEAM_DRAGON_ARMOUR);
    // Fire resistance arrives already clamped to -3..3, and integer division drops the fraction
    // toward zero, so it shifts the result by -1 to 1: 3 gives 1, 1 gives 0, -3 gives -1.
    return res + player_res_fire(calc_unid, temp, items) / 2;
}

int player_res_negative_energy(bool calc_unid, bool temp, bool items)
{
    int res = 0;
    if (is_vampire())
    {
        // The hungrier the vampire, the higher the starting value; states not listed leave it at
        // 0. The god's protection below replaces this value when greater and is not added to it: a
        // satiated vampire with piety 120 goes from 1 to 2.
        switch (you.hunger_state)
        {
        case HUNGER_STARVING:
        case HUNGER_NEAR_STARVING:
            res = 3;
            break;
        case HUNGER_VERY_HUNGRY:
        case HUNGER_HUNGRY:
            res = 2;
            break;
        case HUNGER_SATIATED:
            res = 1;
            break;
        default:
            break;
        }
    }

    // The Shining One's protection grows with piety, penance or not.
    if (you.religion == GOD_SHINING_ONE)
        res = std::max(res, you.piety / 50);

    if (temp)
    {
        if (form() == TRAN_STATUE)
            res++;
        else if (form() == TRAN_LICH)
            res += 3;
    }

    if (items)
    {
        if (player_wearing_amulet(AMU_WARDING, calc_unid))
            res++;
        res += rings(RING_LIFE_PROTECTION, calc_unid);
        res += armour_ego(SPARM_POSITIVE_ENERGY);
        res += equipment_property_total(RAP_NEGATIVE_ENERGY, calc_unid);
    }

    res += player_mutation_degree(MUT_NEGATIVE_ENERGY_RESISTANCE);
    return std::min(res, 3);
}

// The two unnamed flags change nothing here, since neither the species level nor body armour
// depends on them.
int player_res_sticky_flame_level(bool, bool, bool items)
{
    int res = 0;
    if (you.species == SP_MOTTLED_DRACONIAN && you.experience_level > 5)
        res++;
    if (items && body_armour(ARM_MOTTLED_DRAGON_ARMOUR))
        res++;
    return std::min(res, 1);
}

int player_res_acid(bool calc_unid, bool items)
{
    int res = 0;
    // Forms that replace the body replace its scales too.
    if (form() == TRAN_NONE || form() == TRAN_BLADE_HANDS)
    {
        if (you.species == SP_YELLOW_DRACONIAN && you.experience_level > 6)
            res += 2;
        // Multiplying before dividing keeps the steps: degree 1 gives 0, degree 2 gives 1 and
        // degree 3 gives 2.
        res += 2 * player_mutation_degree(MUT_YELLOW_SCALES) / 3;
    }
    if (items)
    {
        if (player_equip_ego_count(EQ_CLOAK, SPARM_PRESERVATION))
            res++;
        if (player_wearing_amulet(AMU_RESIST_CORROSION, calc_unid))
            res++;
    }
    return res;
}

int player_acid_damage_percent()
{
    const int res = player_res_acid(true, true);
    if (res <= 0)
        return 100;
    if (res == 1)
        return 50;
    if (res == 2)
        return 34;
    // Beyond 2, each further point takes a tenth off, rounded down: resistance 3 lets 27 percent
    // through, 4 gives 24, 5 gives 21 and 6 gives 18. Once below 20 the loop stops, so higher
    // resistance stays at 18.
    int percent = 30;
    for (int step = 2; step < res && percent >= 20; ++step)
        percent = percent * 90 / 100;
    return percent;
}

int player_see_invisible(bool calc_unid)
{
    int res = rings(RING_SEE_INVISIBLE, calc_unid);
    res += player_equip_ego_count(EQ_HELMET, SPARM_SEE_INVISIBLE);
    res += player_mutation_degree(MUT_ACUTE_VISION);
    if (you.duration[DUR_SEE_INVISIBLE])
        res++;
    const int eyesight = equipment_property_total(RAP_EYESIGHT, calc_unid);
    // Only a positive total is added, so artefacts that harm eyesight cannot cancel another
    // source.
    if (eyesight > 0)
        res += eyesight;
    return std::min(res, 1);
}

bool player_teleport_control(bool calc_unid, bool temp, bool items)
{
    return (temp && you.duration[DUR_CONTROL_TELEPORT])
           || (items && rings(RING_TELEPORT_CONTROL, calc_unid) > 0)
           || player_mutation_degree(MUT_TELEPORT_CONTROL) > 0;
}

int player_mental_clarity(bool calc_unid, bool items)
{
    int res = 0;
    // Only a worn amulet: the intrinsic clarity counts through the
    // mutation.
    if (items)
        res += 3 * player_equip_count(EQ_AMULET, AMU_CLARITY, calc_unid);
    // One amulet already brings the full 3, so the mutation matters only without it.
    res += player_mutation_degree(MUT_CLARITY);
    return std::min(res, 3);
}

bool player_has_conservation(bool calc_unid)
{
    return player_wearing_amulet(AMU_CONSERVATION, calc_unid)
           || player_equip_ego_count(EQ_CLOAK, SPARM_PRESERVATION) > 0;
}

int player_sust_abil(bool calc_unid)
{
    return std::min(rings(RING_SUSTAIN_ABILITIES, calc_unid), 2);
}

// Magic resistance gained per experience level.
static int species_magic_resistance_factor()
{
    switch (you.species)
    {
    case SP_HIGH_ELF:
    case SP_DEEP_ELF:
    case SP_SLUDGE_ELF:
    case SP_MOUNTAIN_DWARF:
    case SP_OGRE:
    case SP_DEMIGOD:
    case SP_VAMPIRE:
        return 4;
    case SP_NAGA:
        return 5;
    case SP_PURPLE_DRACONIAN:
    case SP_DEEP_DWARF:
        return 6;
    case SP_SPRIGGAN:
        return 7;
    default:
        return 3;
    }
}

int player_magic_resistance()
{
    int mr = you.experience_level * species_magic_resistance_factor();
    mr += equipment_property_total(RAP_MAGIC, true);
    mr += 30 * armour_ego(SPARM_MAGIC_RESISTANCE);
    mr += 40 * rings(RING_PROTECTION_FROM_MAGIC, true);
    mr += 2 * you.skills[SK_ENCHANTMENTS];
    mr += 30 * player_mutation_degree(MUT_MAGIC_RESISTANCE);
    if (form() == TRAN_LICH)
        mr += 50;
    if (you.attribute[ATTR_DIVINE_REGENERATION])
        mr += 70;
    // Halving comes last and so cuts every bonus above. A level 10 high elf with Enchantments 8
    // and one protection ring has 40 + 16 + 40 = 96, which drops to 48.
    if (you.duration[DUR_LOWERED_MR])
        mr /= 2;
    return mr;
}

bool player_resists_enchantment(int power)
{
    const int softened = diminishing_value(power, 30, 40, 100, 120);
    // Two draws, in this order.
    const int roll = random2(100);
    // C++ leaves open which side of a plus is evaluated first, so the first draw is stored
    // beforehand to fix the order. When resistance equals the softened power, the two draws must
    // total less than 100 to resist; each point of difference moves that limit by one.
    return roll + random2(101) < player_magic_resistance() - softened + 100;
}

bool player_likes_chunks(bool permanent_only)
{
    return player_mutation_degree(MUT_GOURMAND) > 0 || player_mutation_degree(MUT_CARNIVOROUS) > 0
           || (!permanent_only && player_wearing_amulet(AMU_THE_GOURMAND, true));
}
