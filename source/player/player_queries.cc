/*
 * Derives yes-or-no answers and small numbers from the global `you`, its equipment, mutations and
 * form, and the cell it stands on. The predicates build on one another: danger from terrain rests
 * on crossing deep water, which joins swimming with the god's gift, and hearing rests on the
 * silence test. Some functions take a player argument yet still read part of the answer from
 * `you`, for instance the burden in player_flies_fast. Most leave the player unchanged, but
 * disease_recovery advances the sickness counter and so must run once per turn.
 */
#include "player/player_queries.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/spell_table.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/burden.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "world/env.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

// ---------------------------------------------------------------------------
// Place and terrain.

bool player_airborne() { return you.airborne(); }

bool player_in_branch(int branch)
{
    // Both tests must pass: on a level of another type the answer is false even when you.branch
    // matches.
    return you.level_type == LEVEL_DUNGEON && you.branch == branch;
}

bool player_in_hell_branch()
{
    // A range test, which relies on the hell branches standing together in the enumeration; a
    // branch inserted between these two would count as hell.
    return you.level_type == LEVEL_DUNGEON && you.branch >= BRANCH_DIS
           && you.branch <= BRANCH_TARTARUS;
}

bool can_use_merfolk_tail(bool quiet)
{
    if (!you.airborne() && is_water_feature(grd(you.pos())))
        return true;
    return !check_fatal_stat_loss({EQ_BOOTS}, quiet, 0, 0, 0);
}

bool player_can_swim(const player& p)
{
    // Asks quietly, since a mere query must not print a stat warning. The boots are considered
    // only for a species that swims.
    return species_swims(p.species) && can_use_merfolk_tail(true);
}

bool you_can_swim() { return player_can_swim(you); }

bool player_in_water() { return player_standing_in_water(you); }

bool beogh_grants_water_walking()
{
    return you.religion == GOD_BEOGH && !you.penance[GOD_BEOGH] && you.piety >= piety_threshold(4);
}

bool player_can_cross_deep_water(bool ignore_god)
{
    return you_can_swim() || (!ignore_god && beogh_grants_water_walking());
}

bool grid_dangerous_for_player(int feat)
{
    // Comes first because being airborne spares the player from lava as well as from water.
    if (you.airborne())
        return false;
    if (feat == DNGN_LAVA)
        return true;
    if (feat == DNGN_DEEP_WATER)
        return !player_can_cross_deep_water(false);
    return false;
}

bool player_standing_in_water(const player& p)
{
    return !p.airborne() && !beogh_grants_water_walking() && is_water_feature(grd(p.pos()));
}

// ---------------------------------------------------------------------------
// Species, form and body.

bool species_in_genus(int genus, int species)
{
    if (species == SP_UNKNOWN)
        species = you.species;
    switch (genus)
    {
    case GENPC_DRACONIAN:
        return species_is_draconian(species);
    case GENPC_ELVEN:
        // Relies on the elven species being consecutive in the enumeration, with these two at the
        // ends.
        return species >= SP_HIGH_ELF && species <= SP_SLUDGE_ELF;
    case GENPC_DWARVEN:
        return species == SP_MOUNTAIN_DWARF || species == SP_DEEP_DWARF;
    case GENPC_OGRE:
        return species == SP_OGRE;
    default:
        return false;
    }
}

static int current_form() { return you.attribute[ATTR_CURRENT_FORM]; }

bool monster_is_player_kind(int type, bool check_form)
{
    const int genus = mons_genus(type);
    if (check_form)
    {
        // Each form listed here settles the answer, so a human in lich form no longer matches
        // humans. A form without a case, such as TRAN_STATUE, falls through to the species below.
        switch (current_form())
        {
        case TRAN_SPIDER:
            return genus == mons_genus(MONS_WOLF_SPIDER);
        case TRAN_ICE_BEAST:
            return type == MONS_ICE_BEAST;
        case TRAN_DRAGON:
            return genus == MONS_DRAGON;
        case TRAN_LICH:
            return mons_species(type) == MONS_LICH;
        case TRAN_BAT:
            return type == MONS_GIANT_BAT;
        default:
            break;
        }
    }

    switch (you.species)
    {
    case SP_HUMAN:
        return genus == MONS_HUMAN;
    case SP_HIGH_ELF:
    case SP_DEEP_ELF:
    case SP_SLUDGE_ELF:
        return genus == MONS_ELF;
    case SP_HILL_ORC:
        return genus == MONS_ORC;
    case SP_KOBOLD:
        return genus == MONS_KOBOLD;
    case SP_MUMMY:
        return genus == MONS_MUMMY;
    case SP_NAGA:
        return genus == MONS_NAGA;
    case SP_OGRE:
        return genus == MONS_OGRE;
    case SP_TROLL:
        return genus == MONS_TROLL;
    case SP_CENTAUR:
        return genus == MONS_CENTAUR;
    case SP_MINOTAUR:
        return genus == MONS_MINOTAUR;
    case SP_VAMPIRE:
        return genus == MONS_VAMPIRE;
    case SP_GHOUL:
        // Compared by mons_species, like the lich form above, where the other player species go by
        // genus.
        return mons_species(type) == MONS_GHOUL;
    case SP_MERFOLK:
        return genus == MONS_MERFOLK || genus == MONS_MERMAID;
    default:
        // The coloured draconians; the plain draconian matches nothing.
        if (species_is_coloured_draconian(you.species))
            return genus == MONS_DRACONIAN;
        return false;
    }
}

bool player_in_bat_form() { return current_form() == TRAN_BAT; }

bool player_can_open_doors() { return !player_in_bat_form(); }

bool form_changes_body()
{
    const int form = current_form();
    // Statue form therefore counts as a changed body. player_movement_speed uses this to drop both
    // a naga's slowness and innate speed.
    return form != TRAN_NONE && form != TRAN_BLADE_HANDS && form != TRAN_LICH;
}

bool player_not_mummy() { return you.species != SP_MUMMY; }

bool player_res_rotting_level()
{
    // Anything but US_LIVING passes, so a semi-undead player is covered whatever the hunger state.
    return you.is_undead != US_LIVING || current_form() == TRAN_STATUE
           || current_form() == TRAN_LICH;
}

bool player_res_torment()
{
    // A species that lives on blood gains this at HUNGER_STARVING exactly and loses it on leaving
    // that state.
    return player_mutation_degree(MUT_TORMENT_RESISTANCE) > 0 || current_form() == TRAN_LICH
           || (species_lives_on_blood(you.species) && you.hunger_state == HUNGER_STARVING);
}

bool player_is_unholy()
{
    const holiness_kind holiness = you.holiness();
    return holiness == MH_UNDEAD || holiness == MH_DEMONIC;
}

// With check_form, a dragon has claws of 3, while forms without a case, blade hands among them,
// have none. Otherwise an innate level wins outright and is not added to the mutation: innate 1
// hides a mutation of degree 3.
int player_claws_level(const player& p, bool check_form)
{
    if (check_form)
    {
        switch (p.attribute[ATTR_CURRENT_FORM])
        {
        case TRAN_NONE:
        case TRAN_STATUE:
        case TRAN_LICH:
            break;
        case TRAN_DRAGON:
            return 3;
        default:
            return 0;
        }
    }
    if (const int innate = species_claws_level(p.species))
        return innate;
    return player_mutation_degree(MUT_CLAWS);
}

bool player_has_usable_claws(const player& p, bool check_form)
{
    return p.equip[EQ_GLOVES] == -1 && player_claws_level(p, check_form) > 0;
}

bool player_has_feet()
{
    // Any degree of hooves or talons is enough to rule out feet. The current form is not
    // considered.
    return you.species != SP_NAGA && !species_is_draconian(you.species)
           && !player_mutation_degree(MUT_HOOVES) && !player_mutation_degree(MUT_TALONS);
}

bool player_can_wear_armour_kind(equipment_type slot, bool special_armour)
{
    // The first group is accepted before any test of species or mutation. For helmet, shield and
    // body armour, special_armour settles the matter at once; without it they go on to the tests
    // below.
    switch (slot)
    {
    case EQ_LEFT_RING:
    case EQ_RIGHT_RING:
    case EQ_AMULET:
    case EQ_WEAPON:
    case EQ_CLOAK:
        return true;
    case EQ_HELMET:
    case EQ_SHIELD:
    case EQ_BODY_ARMOUR:
        if (special_armour)
            return true;
        break;
    default:
        break;
    }

    // Their own barding goes where others wear boots.
    if (slot == EQ_BOOTS && species_wears_barding(you.species))
        return special_armour;

    // Body armour for these species was already accepted above if special_armour was set, so what
    // is left here is refused.
    if (species_wears_robes_only(you.species))
        return false;

    if (you.species == SP_KENKU && (slot == EQ_HELMET || slot == EQ_BOOTS))
        return false;

    // A helmet gets this far only with special_armour false, so horns or a beak of any degree
    // refuse it here.
    if (slot == EQ_HELMET
        && (player_mutation_degree(MUT_HORNS) || player_mutation_degree(MUT_BEAK)))
        return special_armour;

    return true;
}

int player_body_size(int size_part, bool ignore_form)
{
    return you.body_size(static_cast<size_part_type>(size_part), ignore_form);
}

// The base type is not tested, so the caller must pass armour; the sub_type of another class would
// be read as an armour kind.
bool is_light_armour(const item_record& item)
{
    if (get_item_race_flags(item) == ISFLAG_ELVEN)
        return true;
    switch (item.sub_type)
    {
    case ARM_ROBE:
    case ARM_LEATHER_ARMOUR:
    case ARM_ANIMAL_SKIN:
    case ARM_TROLL_HIDE:
    case ARM_TROLL_LEATHER_ARMOUR:
    case ARM_STEAM_DRAGON_HIDE:
    case ARM_STEAM_DRAGON_ARMOUR:
    case ARM_MOTTLED_DRAGON_HIDE:
    case ARM_MOTTLED_DRAGON_ARMOUR:
        return true;
    default:
        return false;
    }
}

// The orc god raises the racial bonus of orcish armour by the piety.
static int beogh_raised_bonus(int bonus)
{
    // The steps run from the top down, so each needs only its lower bound. A bonus of 4 becomes 13
    // above piety 184, 12 from 160, 11 from 120, 9 from 80, 7 from 40 and 5 below that.
    // Multiplying before dividing keeps the fractions: 4 * (9 / 4) would add 8 where 9 is meant.
    const int piety = you.piety;
    if (piety > 184)
        return bonus + 9 * bonus / 4;
    if (piety >= 160)
        return 3 * bonus;
    if (piety >= 120)
        return bonus + 7 * bonus / 4;
    if (piety >= 80)
        return bonus + 5 * bonus / 4;
    if (piety >= 40)
        return bonus + 3 * bonus / 4;
    return bonus + bonus / 4;
}

int racial_armour_bonus(const item_record& item)
{
    if (item.base_type != OBJ_ARMOUR)
        return 0;

    // Zero marks a species with no racial make of its own, which then cannot match unmarked armour
    // by accident below.
    uint32_t race = 0;
    if (species_in_genus(GENPC_DWARVEN, SP_UNKNOWN))
        race = ISFLAG_DWARVEN;
    else if (species_in_genus(GENPC_ELVEN, SP_UNKNOWN))
        race = ISFLAG_ELVEN;
    else if (you.species == SP_HILL_ORC)
        race = ISFLAG_ORCISH;

    const uint32_t made = get_item_race_flags(item);
    // Dwarven make is worth 4 to any wearer, and a dwarf adds another 4 for a total of 8. An elf
    // in elven armour gets 2, and a hill orc in orcish armour 4 before the god's increase.
    int bonus = made == ISFLAG_DWARVEN ? 4 : 0;
    if (race != 0 && made == race)
    {
        bonus += race == ISFLAG_ELVEN ? 2 : 4;
        if (you.religion == GOD_BEOGH && !player_has_penance())
            bonus = beogh_raised_bonus(bonus);
    }
    return bonus;
}

// ---------------------------------------------------------------------------
// Equipment and spells.

item_record* you_slot_item(equipment_type eq) { return you.slot_item(eq); }

item_record* you_weapon() { return you.weapon(0); }

int you_damage_brand() { return you.damage_brand(0); }

int you_damage_type() { return you.damage_type(0); }

bool player_wielding_weapon_or_staff()
{
    const item_record* wielded = you_weapon();
    return wielded && (wielded->base_type == OBJ_WEAPONS || wielded->base_type == OBJ_STAVES);
}

int player_weapon_slot() { return wielded_item_slot(); }

int player_spell_levels()
{
    // The cap applies before the spells are taken off. Level 10 with Spellcasting 5 starts at 10 +
    // 10 - 1 = 19, and spells of levels 3 and 6 leave 10.
    int levels = std::min(99, you.experience_level + 2 * you.skills[SK_SPELLCASTING] - 1);

    bool fireball = false;
    bool delayed_fireball = false;
    for (const spell_type spell : you.spells)
    {
        if (spell == SPELL_NO_SPELL)
            continue;
        fireball = fireball || spell == SPELL_FIREBALL;
        delayed_fireball = delayed_fireball || spell == SPELL_DELAYED_FIREBALL;
        levels -= spell_level_of(spell);
    }
    // The delayed form holds the plain one, so knowing both costs one.
    if (fireball && delayed_fireball)
        levels += spell_level_of(SPELL_FIREBALL);
    // Spells in memory can outweigh the allowance: 6 levels against 4 would give -2, which is
    // reported as 0.
    return std::max(0, levels);
}

bool player_has_spell(int spell) { return you.has_spell(static_cast<spell_type>(spell)); }

int player_holy_enhancer() { return 0; }

// The limit is 70 per cent of the unencumbered capacity in whole numbers. A capacity of 5001 gives
// 3500, and a burden of exactly 3500 is already too heavy.
bool player_light_enough_to_fly_fast()
{
    // Burden state 0: unencumbered.
    return you.burden < 70 * carrying_capacity(0) / 100;
}

bool player_flies_fast(const player& p)
{
    return p.species == SP_KENKU && p.flight_kind() == FL_FLY && player_light_enough_to_fly_fast();
}

int vampire_scaled_hunger(int amount)
{
    if (you.is_undead != US_SEMI_UNDEAD)
        return amount;
    if (you.hunger_state > HUNGER_HUNGRY)
        return amount;
    if (you.hunger_state < HUNGER_VERY_HUNGRY)
        return 0;
    // Only the hungry and very hungry states reach this line. The half is rounded towards zero, so
    // an amount of 1 costs nothing.
    return amount / 2;
}

bool order_blocked(const actor& act) { return square_silenced(act.pos()) || you.cannot_move(); }

// ---------------------------------------------------------------------------
// Religion and timed conditions.

bool player_has_penance() { return you.religion != GOD_NO_GOD && you.penance[you.religion] != 0; }

int duration_expiry_threshold(int dur)
{
    switch (dur)
    {
    case DUR_INVIS:
    case DUR_HASTE:
    case DUR_ICY_ARMOUR:
    case DUR_REPEL_MISSILES:
    case DUR_REGENERATION:
    case DUR_SWIFTNESS:
    case DUR_STONEMAIL:
    case DUR_CONTROL_TELEPORT:
    case DUR_DEATH_CHANNEL:
    case DUR_DEFLECT_MISSILES:
    case DUR_FORESCRY:
    case DUR_INSULATION:
        return 6;
    case DUR_LEVITATION:
    case DUR_DEATHS_DOOR:
    case DUR_TRANSFORMATION:
        return 10;
    case DUR_CONFUSING_TOUCH:
        return 20;
    case DUR_FIRE_SHIELD:
    case DUR_SILENCE:
        return 5;
    case DUR_BARGAIN:
    case DUR_SAGE:
        return 15;
    // Zero keeps duration_expiring false for these, because a condition in force has at least 1
    // left.
    default:
        return 0;
    }
}

bool duration_expiring(int dur)
{
    const int left = you.duration[dur];
    // Haste warns at 6 but not yet at 7. The first test keeps a condition that is not in force
    // from counting, as 0 would otherwise pass every threshold.
    return left > 0 && duration_expiry_threshold(dur) >= left;
}

void print_duration_line(int dur, const std::string& text)
{
    if (you.duration[dur] == 0)
        return;
    mprf_channel(MSGCH_PLAIN, "%s%s", duration_expiring(dur) ? "Expiring: " : "", text.c_str());
}

void disease_recovery()
{
    if (you.disease == 0)
        return;

    int left = you.disease - 1;
    // Faster recovery applies only while more than 5 would remain. From 20, the ordinary step
    // gives 19, and either quick route gives 17. The quick routes do not add up, and since they
    // start at 7 or more they leave at least 4, so the counter cannot pass below zero.
    if (left > 5)
    {
        if (you.species == SP_KOBOLD || you.duration[DUR_REGENERATION] > 0)
            left = you.disease - 3;
        else if (player_mutation_degree(MUT_REGENERATION) == 3)
            left -= 2;
    }
    you.disease = static_cast<uint8_t>(left);
    if (left == 0)
        mpr("You feel your health improve.", MSGCH_RECOVERY);
}

bool square_silenced(const coord_def& p)
{
    // A cell 6 across and 1 down lies at 36 + 1 = 37 and is covered; 6 across and 2 down gives 40
    // and is not.
    return you.duration[DUR_SILENCE] != 0 && distance_squared(p, you.pos()) <= 37;
}

// The player stands at distance 0 from the silence, so while it lasts the second test fails and no
// cell can be heard, however distant.
bool can_hear_at(const coord_def& p) { return !square_silenced(p) && !square_silenced(you.pos()); }

int count_adjacent_feature(int feature, coord_def& delta)
{
    // delta is written only on a match, so a caller must check for a count above 0 before using
    // it.
    int count = 0;
    for (radius_iterator ri(you.pos(), 1, true, false, false); ri; ++ri)
        if (grd(*ri) == feature)
        {
            ++count;
            delta = *ri - you.pos();
        }
    return count;
}
