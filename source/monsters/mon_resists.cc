/*
 * Works out a monster's resistance levels on demand from its current type, ghost record and items,
 * and stores nothing between calls. monster_resists sums the innate records; the electricity,
 * poison, fire, cold and steam functions start from that sum and add equipment points found
 * through the slot helpers. Limits differ by element: fire and cold are clamped at both ends,
 * negative energy only from above, electricity and poison not at all. The later functions answer
 * questions about magic, sight and potions.
 */
#include "monsters/mon_resists.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "monsters/ghost_record.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"

REVISION("$Rev: 10491 $");

monster_resist_def monster_resists(const monsters& mon)
{
    monster_resist_def total;
    // The ghost record is assigned, not added, so it has to come before the type's row; the other
    // way round it would wipe out the row.
    if (mons_type_has_ghost_record(mon.type) && mon.ghost)
        total = mon.ghost->resistances;
    total += mons_type_resists(mon.type);

    // A draconian of a class adds the record of its colour, Tiamat that of
    // the colour she shows; a coloured draconian is its own colour.
    // Only a type with a row can be a draconian.
    if ((species_row(mon.type) && mons_type_is_draconian(mon.type) && mon.type != MONS_DRACONIAN)
        || mon.type == MONS_TIAMAT)
    {
        // The comparison below keeps a row from being added twice: if a coloured draconian's row
        // gave fire 1, it would otherwise count as 2.
        const int colour = draconian_subspecies(mon);
        if (colour != mon.type)
            total += mons_type_resists(colour);
    }
    return total;
}

// Whether the monster's equipment counts for its resistances.
static bool uses_equipment(const monsters& mon)
{
    return monster_item_use(mon) >= ITEM_USE_STARTING_GEAR;
}

// The item of a slot when it is of the class, else none.
static const item_record* slot_item_of_class(const monsters& mon, int slot, int item_class)
{
    const item_record* item = monster_inventory_item(mon, slot);
    return item && item->base_type == item_class ? item : nullptr;
}

int monster_artefact_property_total(const monsters& mon, int property)
{
    // monster_can_see_invisible relies on this test, as it makes none of its own.
    if (!uses_equipment(mon))
        return 0;
    // An item counts only if its class suits its slot. Both weapon slots count at once: two
    // artefact weapons giving 1 each and armour giving -1 total 1.
    static const struct
    {
        int slot;
        int item_class;
    } worn[] = {{MSLOT_WEAPON, OBJ_WEAPONS},
                {MSLOT_ALT_WEAPON, OBJ_WEAPONS},
                {MSLOT_ARMOUR, OBJ_ARMOUR},
                {MSLOT_SHIELD, OBJ_ARMOUR}};
    int total = 0;
    for (const auto& w : worn)
    {
        const item_record* item = slot_item_of_class(mon, w.slot, w.item_class);
        if (item && is_random_artefact(*item))
            total += artefact_property(*item, static_cast<artefact_prop_type>(property));
    }
    return total;
}

// The body armour and the shield that count for resistances.
static const item_record* body_armour(const monsters& mon)
{
    return slot_item_of_class(mon, MSLOT_ARMOUR, OBJ_ARMOUR);
}

static const item_record* shield_worn(const monsters& mon)
{
    return slot_item_of_class(mon, MSLOT_SHIELD, OBJ_ARMOUR);
}

static bool has_sub_type(const item_record* item, int sub_type)
{
    return item && item->sub_type == sub_type;
}

// One point for each of the body armour and the shield whose ego is one of
// the two given.
static int ego_points(const monsters& mon, int ego, int other_ego = -1)
{
    // Item use is not tested here, so callers do it first. With a matching ego on both pieces the
    // result is 2.
    int points = 0;
    for (const item_record* item : {body_armour(mon), shield_worn(mon)})
        if (item)
        {
            const int e = get_armour_ego_type(*item);
            if (e == ego || e == other_ego)
                ++points;
        }
    return points;
}

int monster_res_elec(const monsters& mon)
{
    // No clamp follows, so an innate 3 with storm dragon armour gives at least 4 before artefacts.
    int level = monster_resists(mon).elec;
    if (uses_equipment(mon))
    {
        level += monster_artefact_property_total(mon, RAP_ELECTRICITY);
        if (has_sub_type(body_armour(mon), ARM_STORM_DRAGON_ARMOUR))
            ++level;
    }
    return level;
}

int monster_res_poison(const monsters& mon)
{
    int level = monster_resists(mon).poison;
    if (uses_equipment(mon))
    {
        level += monster_artefact_property_total(mon, RAP_POISON);
        const item_record* armour = body_armour(mon);
        if (has_sub_type(armour, ARM_GOLD_DRAGON_ARMOUR)
            || has_sub_type(armour, ARM_SWAMP_DRAGON_ARMOUR))
        {
            ++level;
        }
        level += ego_points(mon, SPARM_POISON_RESISTANCE);
    }
    return level;
}

int monster_res_fire(const monsters& mon)
{
    const monster_resist_def resists = monster_resists(mon);
    // Hellfire resistance counts as three levels of fire. The innate part is capped before
    // equipment counts, so a penalty still shows: fire 1 with hellfire 1 makes 4, cut to 3, and
    // ice dragon armour lowers it to 2; capping only at the end would give 3.
    int level = std::min(resists.fire + 3 * resists.hellfire, 3);
    if (uses_equipment(mon))
    {
        level += monster_artefact_property_total(mon, RAP_FIRE);
        const item_record* armour = body_armour(mon);
        if (has_sub_type(armour, ARM_DRAGON_ARMOUR))
            level += 2;
        else if (has_sub_type(armour, ARM_ICE_DRAGON_ARMOUR))
            --level;
        else if (has_sub_type(armour, ARM_GOLD_DRAGON_ARMOUR))
            ++level;
        level += ego_points(mon, SPARM_FIRE_RESISTANCE, SPARM_RESISTANCE);
    }
    return std::clamp(level, -3, 3);
}

int monster_res_cold(const monsters& mon)
{
    int level = monster_resists(mon).cold;
    if (uses_equipment(mon))
    {
        level += monster_artefact_property_total(mon, RAP_COLD);
        const item_record* armour = body_armour(mon);
        // The mirror image of fire: dragon armour costs a level here and ice dragon armour gives
        // two.
        if (has_sub_type(armour, ARM_DRAGON_ARMOUR))
            --level;
        else if (has_sub_type(armour, ARM_ICE_DRAGON_ARMOUR))
            level += 2;
        else if (has_sub_type(armour, ARM_GOLD_DRAGON_ARMOUR))
            ++level;
        level += ego_points(mon, SPARM_COLD_RESISTANCE, SPARM_RESISTANCE);
    }
    return std::clamp(level, -3, 3);
}

// The body-armour equipment slot holds armour of the sub type; this counts
// whatever the monster's item use.
static bool wears_body_armour(const monsters& mon, int sub_type)
{
    return has_sub_type(body_armour(mon), sub_type);
}

// monster_res_fire already includes equipment and lies in -3..3, so its half adds -1, 0 or 1: fire
// 3 adds 1 and fire -3 takes 1 away.
int monster_res_steam(const monsters& mon)
{
    int level = monster_resists(mon).steam;
    if (wears_body_armour(mon, ARM_STEAM_DRAGON_ARMOUR))
        level += 3;
    // Division truncates toward zero, so a vulnerability to fire of 1 adds
    // nothing.
    return level + monster_res_fire(mon) / 2;
}

int monster_res_sticky_flame(const monsters& mon)
{
    // The record's value becomes a single point however large it is, which keeps the total within
    // 2.
    int level = monster_resists(mon).sticky_flame ? 1 : 0;
    if (wears_body_armour(mon, ARM_MOTTLED_DRAGON_ARMOUR))
        ++level;
    return level;
}

int monster_res_acid(const monsters& mon) { return monster_resists(mon).acid; }

bool monster_res_rotting(const monsters& mon)
{
    const int holiness = monster_holiness(mon);
    if (monster_is_unholy(mon) || holiness == HOLINESS_NONLIVING || holiness == HOLINESS_PLANT)
        return true;
    return monster_resists(mon).rot > 0;
}

bool monster_immune_to_miasma(const monsters& mon)
{
    return monster_holiness(mon) != MH_NATURAL || mon.type == MONS_DEATH_DRAKE;
}

// The innate records are not consulted: a monster that is not natural, or of the two types named
// here, has 3 at once, and any other starts from 0 and depends on its equipment. Only the top is
// limited, so a negative artefact property can take the result below 0.
int monster_res_negative_energy(const monsters& mon)
{
    if (monster_holiness(mon) != HOLINESS_NATURAL || mon.type == MONS_SHADOW_DRAGON
        || mon.type == MONS_DEATH_DRAKE)
    {
        return 3;
    }
    int level = 0;
    if (uses_equipment(mon))
    {
        level += monster_artefact_property_total(mon, RAP_NEGATIVE_ENERGY);
        level += ego_points(mon, SPARM_POSITIVE_ENERGY);
    }
    return std::min(level, 3);
}

// The type must have a species row, since it is read right after the assertion;
// monster_resist_verb carries the same condition.
bool monster_magic_immune(const monsters& mon)
{
    const monster_species_def* smc = species_row(mon.type);
    ASSERT(smc);
    return smc->magic_resistance == MAG_IMMUNE;
}

const char* monster_resist_verb(const monsters& mon)
{
    return monster_magic_immune(mon) ? "is unaffected" : "resists";
}

bool monster_can_see_invisible(const monsters& mon)
{
    // For these types the ghost record alone decides: without one the answer is no, and neither
    // the type flag nor artefacts are looked at.
    if (mons_type_has_ghost_record(mon.type))
        return mon.ghost && mon.ghost->sees_invisible;
    return mons_type_flag(mon.type, MSF_SEES_INVISIBLE)
           || monster_artefact_property_total(mon, RAP_EYESIGHT) > 0;
}

bool player_visible_to_monster(const monsters& mon)
{
    // Ripples in water give an invisible player away.
    return !you.invisible() || player_in_water() || monster_can_see_invisible(mon)
           || monster_senses_invisible(mon);
}

bool monster_can_drink_potion(const monsters& mon, int potion_kind)
{
    if (mons_type_is_stationary(mon.type) || monster_item_use(mon) < ITEM_USE_STARTING_GEAR)
        return false;
    const int species = mon.monster_species();
    if (mons_type_is_skeletal(mon.type) || mons_type_incorporeal(mon.type) || species == MONS_LICH
        || species == MONS_MUMMY)
    {
        return false;
    }
    // The general question is answered after the tests of body and item use but before those of
    // the kind, so a monster that may drink in general can still be refused blood.
    if (potion_kind < 0)
        return true;
    switch (potion_kind)
    {
    case POT_HEALING:
    case POT_HEAL_WOUNDS:
    {
        const int holiness = mon.holiness();
        return holiness != HOLINESS_NONLIVING && holiness != HOLINESS_PLANT;
    }
    case POT_BLOOD:
    case POT_COAGULATED_BLOOD:
        return species == MONS_VAMPIRE;
    default:
        return true;
    }
}
