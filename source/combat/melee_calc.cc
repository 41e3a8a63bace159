// The arithmetic of melee: to-hit and hit tests for both sides, the player's
// damage chain and stab, monster damage, armour, resistances, blood, attack
// delay, strength weighting and attack verbs. Every formula of the player
// takes the "random" flag through random2_or_half, so that the attack and
// its display share one code path; rolls are made in the order written.
#include "combat/melee_calc.h"

#include <algorithm>

#include "actions/interrupts.h"
#include "combat/beam.h"
#include "combat/melee.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/terrain.h"

// Works out the numbers of a melee exchange for both sides and leaves many of them in the
// melee_context for later steps. For the player, player_to_hit comes first: it sets
// armour_hit_penalty and both_hands_bonus, which the damage and delay methods read.
// player_check_stab then sets stab_quality, which the stab bonus and the armour reduction use,
// before player_calc_damage turns damage_range into damage_done and player_inflict_damage deals
// it. Monsters take a shorter path, from mons_to_hit to mons_calc_damage, which ends in its own
// armour reduction. Integer division truncates throughout, so reordering the factors changes
// results.
REVISION("$Rev: 10430 $");

// A new attack type needs an entry here, a larger size in the header and a larger bound in
// mons_attack_verb, which tests against 12 by number.
const char* const mons_attack_verbs[12] = {
    "",       "hit",  "bite",  "sting", "hit",       "touch",
    "engulf", "claw", "punch", "kick",  "tail-slap", "gore",
};

// mons_attack_verb draws its index with random2(20), so the length and that number must change
// together.
const char* const klown_hit_verbs[20] = {
    "hit",          "poke",         "prod",     "flog",    "pound",        "slap",    "tickle",
    "defenestrate", "sucker-punch", "elbow",    "pinch",   "strangle-hug", "squeeze", "tease",
    "eye-gouge",    "karate-kick",  "headlock", "wrestle", "trip-wire",    "kneecap",
};

static int player_str() { return you.stat_str; }
static int player_dex() { return you.stat_dex; }
static int skill_of(int sk) { return you.skills[sk]; }

static bool is_weapon(const item_record* item) { return item && item->base_type == OBJ_WEAPONS; }

// Staves have a base type of their own. Base damage, delay and the skill bonus count them as
// weapons, while enchantment pluses and the speed brand go through is_weapon and leave them out.
static bool is_weapon_or_staff(const item_record* item)
{
    return item && (item->base_type == OBJ_WEAPONS || item_is_staff(*item));
}

static int player_wielding_size() { return player_body_size(PSIZE_TORSO, false); }

static bool follows_beogh_in_favour() { return you.religion == GOD_BEOGH && !player_has_penance(); }

// The body armour the player wears and can use now, or null.
static const item_record* usable_body_armour()
{
    // The test has to come before the lookup: an empty equipment slot holds -1, which cannot index
    // the inventory.
    if (!equipped_item_effective(EQ_BODY_ARMOUR))
        return nullptr;
    return &you.inv[you.equip[EQ_BODY_ARMOUR]];
}

// Adds a shield part and a body armour part, then scales the sum up for bare hands. With random
// false it gives a steady figure for display.
int player_armour_hit_penalty(bool random)
{
    int penalty = 0;
    const bool armed = you.weapon(-1) != nullptr;
    const int shields = skill_of(SK_SHIELDS);

    if (const item_record* sh = you.shield())
    {
        if (sh->sub_type == ARM_SHIELD)
        {
            // The roll is 0 to 6, so a shield skill of 6 is enough to avoid this penalty for good.
            if (shields < random2_or_half(7, random))
                penalty = 1;
        }
        else if (sh->sub_type == ARM_LARGE_SHIELD)
        {
            if (species_handles_large_shields(you.species))
            {
                if (shields < random2_or_half(13, random))
                    penalty = 1;
            }
            else
            {
                // Other species get three separate tests, each costing 0 to 2, so a large shield
                // can cost them up to 6. A skill of 12 passes all three, since the roll stops at
                // 12.
                for (int round = 0; round < 3; ++round)
                    if (shields < random2_or_half(13, random))
                        penalty += random2_or_half(3, random);
            }
        }
    }

    if (const item_record* armour = usable_body_armour())
    {
        // Property 1 of body armour is its evasion modifier, negative for heavy armour. It is
        // doubled while swimming in deep water and costs accuracy only when the roll on armour
        // skill falls below its size.
        int ev_penalty = item_property_value(*armour, 1);
        if (grd(you.pos()) == DNGN_DEEP_WATER && you.swimming())
            ev_penalty *= 2;
        if (ev_penalty < 0 && random2_or_half(skill_of(SK_ARMOUR), random) < -ev_penalty)
            penalty += random2_or_half(-ev_penalty, random);
    }

    if (!armed && penalty > 0)
    {
        // Bare hands suffer two or three times the penalty. The display takes the mean of the two,
        // so 4 becomes 10.
        if (random)
            penalty *= coinflip() ? 3 : 2;
        else
            penalty = penalty * 5 / 2;
    }
    return penalty;
}

int weapon_type_str_weight(int item_class, int sub_type)
{
    int weight;
    switch (weapon_skill(static_cast<item_class_type>(item_class), sub_type))
    {
    case SK_SHORT_BLADES:
        weight = 2;
        break;
    case SK_LONG_BLADES:
    case SK_POLEARMS:
    case SK_STAVES:
        weight = 3;
        break;
    case SK_AXES:
        weight = 6;
        break;
    case SK_MACES_FLAILS:
        weight = 7;
        break;
    default:
        weight = 5;
        break;
    }
    if (sub_type == WPN_WHIP || sub_type == WPN_DEMON_WHIP)
        weight = 2;
    else if (sub_type == WPN_QUICK_BLADE)
        weight = 1;

    // Needing both hands at the wielder's size adds 2, and the cap below then applies: a
    // two-handed mace goes from 7 to 9 and back to 8, while the two giant clubs may keep 9.
    if (weapon_hands_at_size(static_cast<item_class_type>(item_class), sub_type,
                             player_wielding_size())
        == HANDS_TWO)
    {
        weight += 2;
    }
    if (weight > 8)
        weight = (sub_type == WPN_GIANT_CLUB || sub_type == WPN_GIANT_SPIKED_CLUB) ? 9 : 8;
    return weight;
}

// Positive means that the weapon rewards the player's strength, negative that it rewards
// dexterity. With Str 20 and Dex 10 a weight of 8 gives 10 * 3 / 10 = 3, and bare hands at 4 give
// -1. A weight of 5 is neutral.
int weapon_stat_preference(int sub_type)
{
    int weight = 4;
    if (sub_type != -1)
        weight = weapon_type_str_weight(OBJ_WEAPONS, sub_type);
    else if (const item_record* wielded = you.weapon(-1))
        weight = weapon_type_str_weight(wielded->base_type, wielded->sub_type);
    return (player_str() - player_dex()) * (weight - 5) / 10;
}

int melee_context::player_wielded_str_weight() const
{
    const item_record* wielded = you.weapon(-1);
    if (!wielded)
        return 4;
    int weight = weapon_type_str_weight(wielded->base_type, wielded->sub_type);
    // A weapon that can be held in one hand or two leans one point further towards strength when
    // no shield takes the second hand.
    if (weapon_hands_at_size(*wielded, player_wielding_size()) == HANDS_HALF && !you.shield())
        ++weight;
    return weight;
}

int melee_context::calc_to_hit(bool random)
{
    return attacker->atype() == ACT_MONSTER ? mons_to_hit() : player_to_hit(random);
}

int melee_context::mons_to_hit()
{
    // The cast is valid because calc_to_hit sends only monster attackers here.
    const monsters& mon = static_cast<const monsters&>(*attacker);
    const int hd = attacker->get_experience_level();
    // Skilled fighters gain 2.5 per hit die and others 1.5, rounded down: at 7 hit dice that is 17
    // against 10.
    int hit = hd * (mons_type_flag(mon.type, MSF_SKILLED_FIGHTER) ? 25 : 15) / 10;
    hit += water_advantage ? 23 : 18;
    if (is_weapon(weapon))
        hit += weapon->plus + item_property_value(*weapon, 1);
    if (attacker->confused())
        hit -= 5;
    if (defender->backlit(true))
        hit += random2(8) + 2;
    // Applied last, so an unseen defender takes away about a third of the whole sum, bonuses
    // included. Unlike in player_to_hit, a backlit defender does not escape this.
    if (defender->invisible() && !attacker->can_see_invisible())
        hit = hit * 65 / 100;
    return hit;
}

bool melee_hit_roll(int to_hit, int evasion)
{
    if (to_hit >= HIT_ALWAYS)
        return true;
    // One blow in twenty is settled by a coin, so about 2.5% of blows land and 2.5% miss whatever
    // the numbers are, below HIT_ALWAYS.
    if (x_in_y_chance(5, 100))
        return coinflip();
    // The attacker rolls evenly from 0 to to_hit. The defender averages two rolls over twice its
    // evasion, which clusters near the evasion itself. Ties go to the attacker.
    const int roll = random2(to_hit + 1);
    return roll >= random2avg(2 * evasion, 2);
}

// Sums the abilities, rolls once over the sum, then adds the bonuses that the roll must not
// shrink. It also stores armour_hit_penalty, unarmed_master and both_hands_bonus, so it has to run
// before the damage and delay methods.
int melee_context::player_to_hit(bool random)
{
    armour_hit_penalty = player_armour_hit_penalty(random);

    unarmed_master = false;
    // An unburdened player passes with a chance of skill in 20, and then 2 in penalty + 1: a
    // penalty of 0 or 1 does no harm, a penalty of 3 halves the chance.
    if (you.burden_state == 0 && x_in_y_chance(skill_of(SK_UNARMED_COMBAT), 20)
        && x_in_y_chance(2, armour_hit_penalty + 1))
    {
        unarmed_master = true;
    }

    // The two-handed grip is given up when unarmed_master is set, when a shield is held or when
    // the weapon is cursed. The result also feeds weapon_damage_modifiers and player_weapon_delay.
    both_hands_bonus = unarmed_allowed && !unarmed_master && !shield && weapon && !weapon->cursed()
                       && hands_needed == HANDS_HALF;

    const int str = player_str();
    const int dex = player_dex();
    const int weight = player_wielded_str_weight();
    // Starts from dexterity and moves towards strength by the weapon's weight. With Str 20, Dex 10
    // and weight 6 it is (10 + 6 * 5 / 10) / 2 = 6.
    int hit = (dex + weight * ((str - dex) / 2) / 10) / 2;
    hit += water_advantage ? 20 : 15;

    if (player_wearing_amulet(AMU_INACCURACY))
        hit -= 5;
    if (you.invisible() && !you.can_see_invisible())
        hit -= 5;

    hit += random2_or_half(skill_of(SK_FIGHTING) + 1, random);

    if (weapon)
    {
        if (weapon_skill != SK_FIGHTING)
        {
            // Fighting with a weapon of an untrained skill amuses Xom, but only while monsters
            // threaten the player.
            if (skill_of(weapon_skill) == 0 && monsters_threaten_player())
                raise_xom_interest(14, 0, false);
            hit += random2_or_half(skill_of(weapon_skill) + 1, random);
        }
    }
    else
    {
        hit += species_claws_level(you.species) > 0 ? 4 : 2;
        hit += random2_or_half(skill_of(SK_UNARMED_COMBAT) + 1, random);
    }

    if (is_weapon(weapon))
    {
        hit += weapon->plus + item_property_value(*weapon, 1);
        if ((weapon->flags & ISFLAG_ELVEN) && species_in_genus(GENPC_ELVEN, you.species))
            hit += random ? 1 + coinflip() : 1;
        if ((weapon->flags & ISFLAG_ORCISH) && follows_beogh_in_favour())
            hit += 1;
    }
    else if (weapon && item_is_staff(*weapon))
        hit += item_property_value(*weapon, 1);

    hit += player_slaying_bonus(1);
    if (you.hunger_state == HUNGER_STARVING)
        hit -= 3;

    // Everything gathered so far, less the armour penalty, becomes the size of one roll. What is
    // added below this line counts in full, so moving a bonus across it changes its worth.
    hit = random2_or_half(hit - armour_hit_penalty, random);

    if (both_hands_bonus)
        hit += random2_or_half(3, random);

    const int sure_blade = you.duration[DUR_SURE_BLADE];
    // The remaining duration of the spell sets the bonus, with at least 5 for as long as it lasts.
    // The display takes half the duration in place of the roll.
    if (weapon && weapon_skill == SK_SHORT_BLADES && sure_blade > 0)
        hit += random ? limited_random_sum(sure_blade, 10) + 5 : sure_blade / 2 + 5;

    if (!weapon)
    {
        if (you.duration[DUR_CONFUSING_TOUCH])
            hit += random2_or_half(dex, random);
        switch (you.attribute[ATTR_CURRENT_FORM])
        {
        case TRAN_SPIDER:
        case TRAN_ICE_BEAST:
        case TRAN_DRAGON:
        case TRAN_LICH:
            hit += random2_or_half(10, random);
            break;
        case TRAN_BLADE_HANDS:
        case TRAN_BAT:
            hit += random2_or_half(12, random);
            break;
        case TRAN_STATUE:
            hit += random2_or_half(9, random);
            break;
        default:
            break;
        }
    }

    // The defender may be null here, which lets the to-hit be computed without a target. Being
    // backlit cancels the penalty for an unseen monster.
    if (defender && defender->atype() == ACT_MONSTER)
    {
        if (defender->backlit(true))
            hit += random2(8) + 2;
        else if (defender->invisible() && !you.can_see_invisible())
            hit -= 6;
    }
    return hit;
}

// Compares the stored to_hit with evasion directly, since player_to_hit has already rolled. A blow
// that falls short still lands one time in twenty, and after that only helpless or petrifying
// defenders can be hit.
bool melee_context::player_hit_roll()
{
    if (to_hit >= defender->evasion(attacker))
        return true;
    if (one_chance_in(20))
        return true;
    const int stabbing = skill_of(SK_STABBING);
    // Stabbing skill makes a miss rarer: 1 in 10 at skill 0, 1 in 20 at skill 10.
    if (defender->cannot_act() || defender->asleep())
        return !one_chance_in(stabbing + 10);
    const monsters* mon =
        defender->atype() == ACT_MONSTER ? static_cast<const monsters*>(defender) : nullptr;
    if (mon && has_enchantment(*mon, ENCH_PETRIFYING))
        return !one_chance_in(stabbing + 2);
    return false;
}

int melee_context::player_weapon_base_damage()
{
    if (!is_weapon_or_staff(weapon))
        return 0;
    int damage = item_property_value(*weapon, 0);
    // A staff that could be held in two hands does half damage when a shield forces it into one.
    if (weapon_skill == SK_STAVES
        && weapon_hands_at_size(*weapon, player_wielding_size()) == HANDS_HALF && you.shield())
    {
        damage /= 2;
    }
    return damage;
}

// Most forms replace the base outright, which also discards the zero of confusing touch, while the
// default case adds to it. An ungloved ghoul with one level of claws and 10 unarmed skill has 3 +
// 2 + 2 + 10 = 17.
int melee_context::player_unarmed_base_damage()
{
    int damage = you.duration[DUR_CONFUSING_TOUCH] ? 0 : 3;
    const int str = player_str();
    const int dex = player_dex();
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_SPIDER:
        damage = 5;
        break;
    case TRAN_BLADE_HANDS:
        damage = 12 + str / 4 + dex / 4;
        break;
    case TRAN_STATUE:
        damage = 12 + str;
        break;
    case TRAN_ICE_BEAST:
        damage = 12;
        break;
    case TRAN_DRAGON:
        damage = 20 + str;
        break;
    case TRAN_LICH:
        damage = 5;
        break;
    case TRAN_BAT:
        damage = species_takes_bat_form(you.species) ? 2 : 1;
        break;
    default:
        // Gloves cover the claws, both those of the species and those from mutation.
        if (you.equip[EQ_GLOVES] == -1)
        {
            if (you.species == SP_TROLL)
                damage += 5;
            else if (you.species == SP_GHOUL)
                damage += 2;
            damage += 2 * you.mutations[MUT_CLAWS];
        }
        break;
    }
    const int unarmed = skill_of(SK_UNARMED_COMBAT);
    damage += you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT ? unarmed / 5 : unarmed;
    return damage;
}

// Scales damage_range in place, rolls it once, then passes the roll through the modifiers in
// order. damage_range must be set afresh for each blow, or the stat, water and slaying bonuses
// would pile up.
void melee_context::player_calc_damage()
{
    damage_range = player_stat_damage_modifier(damage_range);
    damage_range = water_damage_bonus(damage_range);
    damage_range += player_slaying_bonus(0);

    if (damage_range <= 0)
        damage_done = 0;
    else
    {
        // The roll stops at damage_range - 1, and one time in three a point is added, so even a
        // range of 1 can hurt.
        const int extra = one_chance_in(3) ? 1 : 0;
        damage_done = extra + random2(damage_range);
    }

    int damage = weapon_skill_modifier(damage_done);
    damage = fighting_skill_modifier(damage, false);
    damage = player_condition_damage_modifier(damage);
    damage = weapon_damage_modifiers(damage);
    identify_weapon_pluses();
    // Armour comes after the stab, so it is taken from the multiplied damage, and its size depends
    // on the stab_quality left by player_check_stab.
    damage = player_apply_stab(damage);
    damage = defender_armour_reduction(damage);
    damage = choose_attack_verb(damage);
    // Penalties along the chain may take the running value below zero, so it is clamped once,
    // here.
    damage_done = std::max(0, damage);
}

int melee_context::player_stat_damage_modifier(int damage)
{
    const int str = player_str();
    const int dex = player_dex();
    // Strength shifted towards dexterity as the weapon weight falls. With Str 20, Dex 10 and
    // weight 6 it is 20 + 4 * -5 / 10 = 18.
    const int mix = str + (10 - player_wielded_str_weight()) * ((dex - str) / 2) / 10;
    int mult = 78;
    // A mix of 9 to 11 changes nothing. A mix of 18 gives a multiplier of 78 to 90, at most about
    // 15% more; a mix of 5 gives 69 to 78.
    if (mix > 11)
        mult += 2 * random2(mix - 11);
    else if (mix <= 8)
        mult -= 3 * random2(9 - mix);
    return damage * mult / 78;
}

// The same mix as for the main blow, but in coarse steps of a tenth: a mix of 18 gives 10 to 12
// tenths, a mix of 5 gives 9 or 10.
int melee_context::aux_stat_damage_modifier(int damage)
{
    const int str = player_str();
    const int dex = player_dex();
    const int mix = str + (10 - player_wielded_str_weight()) * ((dex - str) / 2) / 10;
    int mult = 10;
    if (mix > 11)
        mult += random2(mix - 11) / 3;
    else if (mix <= 8)
        mult -= random2(9 - mix) / 2;
    return damage * mult / 10;
}

int melee_context::water_damage_bonus(int damage) { return water_advantage ? damage * 2 : damage; }

int melee_context::weapon_skill_modifier(int damage)
{
    // At skill 10 the factor is 25 to 35 over 25, so 10 damage becomes 10 to 14. Bare hands gain
    // nothing here, as their skill is already in the base damage.
    if (is_weapon_or_staff(weapon))
        damage = damage * (random2(skill_of(weapon_skill) + 1) + 25) / 25;
    return damage;
}

int melee_context::fighting_skill_modifier(int damage, bool aux)
{
    // The larger base weakens the skill for auxiliary attacks: Fighting 15 adds at most half to a
    // main blow, but 15/40 to an auxiliary one.
    const int base = aux ? 40 : 30;
    return damage * (random2(skill_of(SK_FIGHTING) + 1) + base) / base;
}

int melee_context::player_condition_damage_modifier(int damage)
{
    if (you.duration[DUR_MIGHT] > 1)
        damage += random2(10) + 1;
    if (you.hunger_state == HUNGER_STARVING && !species_lives_on_blood(you.species))
        damage -= random2(5);
    return damage;
}

int melee_context::weapon_damage_modifiers(int damage)
{
    if (!is_weapon(weapon))
        return damage;

    // A plus of 3 adds 0 to 3, while -3 takes away 1 to 3, so a negative enchantment always costs
    // something.
    const int plus = weapon->plus2;
    if (plus >= 0)
        damage += random2(plus + 1);
    else
        damage -= random2(-plus) + 1;

    if (both_hands_bonus)
        damage += random2(3);

    if ((weapon->flags & ISFLAG_DWARVEN) && species_in_genus(GENPC_DWARVEN, you.species))
        damage += random2(3);

    if ((weapon->flags & ISFLAG_ORCISH) && you.species == SP_HILL_ORC)
    {
        if (follows_beogh_in_favour())
        {
            if (you.piety > 80 || coinflip())
                ++damage;
            // Piety counts up to 180, which divides to 5 or 6 by random rounding; the bonus is
            // then the average of two rolls below that.
            damage += random2avg(divide_random_round(std::min<int>(you.piety, 180), 33), 2);
        }
        if (coinflip())
            ++damage;
    }

    if (you.species == SP_DEMONSPAWN && is_demonic_weapon(*weapon))
        damage += random2(3);
    return damage;
}

// stab_quality is a divisor, so 1 is the best stab and 3 the weakest; the guard keeps zero out of
// the divisions. The last factor applies to any weapon, on top of the blade bonuses. With 9
// Stabbing, a long blade and quality 1, 20 damage becomes 20 * 14 / 10 = 28, then 28 * 21 / 12 =
// 49.
int melee_context::stab_damage_bonus(int damage)
{
    const int stabbing = skill_of(SK_STABBING);
    const int quality = stab_quality;
    if (quality <= 0)
        return damage;
    if (weapon_skill == SK_SHORT_BLADES)
    {
        const int per = weapon && weapon->sub_type == WPN_DAGGER ? 5 : 10;
        damage += diminishing_value(player_dex() * (stabbing + 1) / per, 10, 10, 30, 30);
        damage = damage * (stabbing / quality + 10) / 10;
    }
    else if (weapon_skill == SK_LONG_BLADES)
        damage = damage * (stabbing / (quality + 1) + 10) / 10;
    return damage * (stabbing / quality + 12) / 12;
}

int melee_context::defender_armour_reduction(int damage)
{
    const int armour = defender->armour_class();
    if (armour > 0)
    {
        if (stab_quality > 0)
        {
            // A stab finds gaps: with 12 Stabbing and quality 1, armour 8 is lowered by 0 to 11,
            // and once nothing is left the armour stops nothing.
            const int left = armour - random2(skill_of(SK_STABBING) / stab_quality);
            if (left > 0)
                damage -= random2(left + 1);
        }
        else
            damage -= random2(armour + 1);
    }
    if (defender->atype() == ACT_MONSTER
        && has_enchantment(static_cast<const monsters&>(*defender), ENCH_PETRIFIED))
    {
        // Stone takes a third of what passed the armour, so the division has to follow the
        // subtraction.
        damage /= 3;
    }
    return damage;
}

void melee_context::player_check_stab()
{
    const monsters* mon =
        defender->atype() == ACT_MONSTER ? static_cast<const monsters*>(defender) : nullptr;
    // A mimic still in hiding is treated as no stab at all, and both fields are reset so that no
    // earlier value carries over.
    if (mon && monster_is_hidden_mimic(*mon))
    {
        stab_tried = false;
        stab_quality = 0;
        return;
    }

    const int category = stab_category(&you, *defender);
    stab_tried = category != STAB_NONE;

    int roll_size = 155;
    if (category == STAB_INVISIBLE && !(mon && monster_senses_invisible(*mon)))
        roll_size = 140;

    // This relies on the order of the stab categories: after the two named cases, those up to
    // STAB_INVISIBLE get quality 2 and those beyond it the best, 1.
    if (category == STAB_NONE)
        stab_quality = 0;
    else if (category == STAB_DISTRACTED)
        stab_quality = 3;
    else if (category <= STAB_INVISIBLE)
        stab_quality = 2;
    else
        stab_quality = 1;

    // Paralysed and sleeping defenders need no roll. For the rest, 10 Stabbing and 15 Dex give 26
    // chances in 155, or in 140 for a monster that cannot sense its unseen attacker.
    if (stab_tried && category != STAB_PARALYSED && category != STAB_ASLEEP)
        stab_tried = x_in_y_chance(skill_of(SK_STABBING) + player_dex() + 1, roll_size);
}

// Returns whether hit points were really lost, not whether the blow had force, and overwrites
// damage_done with that loss.
bool melee_context::player_inflict_damage()
{
    if (damage_done == 0)
        return false;
    // The death itself is handled by the attacker's side. What follows the
    // blow (the vampiric heal, the bite, the staves, the decapitation) reads
    // what the defender lost, never more than its hit points.
    const int hp_before = defender->hit_points();
    defender->hurt(&you, damage_done, BEAM_MISSILE, false);
    damage_done = std::max(0, hp_before - defender->hit_points());
    return damage_done != 0;
}

int melee_context::staff_skill_roll(int skill)
{
    // Skills of 10 and 6 give 16 * 5 / 4 = 20, so a roll of 0 to 19.
    return random2((skill_of(skill) + skill_of(SK_EVOCATIONS)) * 5 / 4);
}

// Rolls the attack's own damage plus a weapon bonus, multiplies by the attacker's and defender's
// states, then takes off armour. piercing collects the unrolled weapon and attack damage, as the
// measure of the blow's force for the armour minimum.
int melee_context::mons_calc_damage(const monster_attack_def& attack)
{
    int weapon_bonus = 0;
    int piercing = 0;
    if (is_weapon(weapon) && !is_range_weapon(*weapon))
    {
        const int wpn_damage = item_property_value(*weapon, 0);
        piercing = wpn_damage;
        weapon_bonus = random2(wpn_damage);
        if ((weapon->flags & ISFLAG_ORCISH) && attacker->monster_species() == MONS_ORC
            && coinflip())
        {
            ++weapon_bonus;
        }
        const int plus = weapon->plus2;
        if (plus >= 0)
            weapon_bonus += random2(plus);
        else
            weapon_bonus -= random2(1 - plus);
        // The weapon always gives back 1 to 3 points, so a poor roll can make its bonus negative.
        // The final clamp in the armour reduction covers that.
        weapon_bonus -= random2(3) + 1;
    }

    piercing += attack.damage;
    int damage = random2(attack.damage) + 1 + weapon_bonus;

    const monsters& mon = static_cast<const monsters&>(*attacker);
    // Berserk takes precedence over blood lust; they do not multiply. Blood lust gives 130% at
    // degree 1 and 145% at degree 2.
    if (has_enchantment(mon, ENCH_BERS))
        damage = damage * 3 / 2;
    else if (has_enchantment(mon, ENCH_BLOOD_LUST))
        damage = damage * (15 * get_enchantment(mon, ENCH_BLOOD_LUST).degree + 115) / 100;

    if (water_advantage)
        damage *= 2;
    if (defender->asleep())
        damage = damage * 5 / 2;

    return mons_defender_armour_reduction(damage, piercing);
}

int melee_context::mons_defender_armour_reduction(int damage, int armour_piercing)
{
    const int ac = defender->armour_class();
    if (ac > 0)
    {
        int reduction = random2(ac + 1);
        // Only a player who fails body_armour_fits_skill(false) gets the guaranteed minimum below;
        // monsters rely on the plain roll.
        if (defender->atype() == ACT_PLAYER && !body_armour_fits_skill(false))
        {
            if (const item_record* armour = usable_body_armour())
            {
                const int base_ac = item_property_value(*armour, 0);
                // The minimum grows with the force of the blow and is held to half the armour
                // class. Base armour 7 and skill 10 give 34%; against a piercing of 20 that is 6 +
                // 1 = 7, cut to 6 when ac is 12.
                const int gain = std::min(50, 2 * (base_ac + skill_of(SK_ARMOUR)));
                const int least = std::min(armour_piercing * gain / 100 + 1, ac / 2);
                reduction = std::max(reduction, least);
            }
        }
        damage -= reduction;
    }
    return std::max(0, damage);
}

// Bare hands use armour_hit_penalty, so player_to_hit has to come first. The delay is in tenths of
// the normal time and multiplies time_taken, which keeps any haste or slowness already in it: 10
// at delay 15 becomes 15.
void melee_context::player_apply_attack_delay()
{
    int delay = weapon ? player_weapon_delay() : player_unarmed_delay();
    delay = std::max(3, player_shield_delay(delay));
    attack_delay = delay;
    you.time_taken = std::max(2, divide_random_round(you.time_taken * delay, 10));
}

int melee_context::player_weapon_delay()
{
    if (!is_weapon_or_staff(weapon))
        return 0;
    const int speed = item_property_value(*weapon, 2);
    // Two skill levels save one point, down to the floor. A speed of 15 at skill 12 gives 9; at
    // skill 20 it would be 5, but the floor of 15 / 2 = 7 holds.
    int delay = speed - skill_of(weapon_skill) / 2;

    delay_floor = speed / 2;
    if (weapon_skill == SK_SHORT_BLADES)
        delay_floor = std::min(delay_floor, 5);
    if (hands_needed == HANDS_TWO || both_hands_bonus)
        delay_floor = std::min(delay_floor, 7);
    delay_floor = std::max(delay_floor, 3);

    if (both_hands_bonus && delay > 10)
        --delay;
    delay = std::max(delay, delay_floor);

    // The speed brand comes after the floor and may go below it: 7 becomes 4, rounded up.
    if (is_weapon(weapon) && brand == SPWPN_SPEED)
        delay = (delay + 1) / 2;
    return delay;
}

int melee_context::player_unarmed_delay()
{
    delay_floor = 5;
    // With no penalty, one_chance_in(1) always succeeds and skill counts. A penalty of 3 lets it
    // count one time in four, and any burden rules it out.
    if (you.burden_state || !one_chance_in(armour_hit_penalty + 1))
        return 10;
    const int unarmed = skill_of(SK_UNARMED_COMBAT);
    // Skill 20 gives 6, while a bat reaches 4 and is held at 5.
    const int delay = 10 - unarmed / (you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT ? 3 : 5);
    return std::max(delay, 5);
}

int melee_context::player_shield_delay(int delay)
{
    const item_record* sh = you.shield();
    if (!sh)
        return delay;
    const int shields = skill_of(SK_SHIELDS);
    // The rolls span 10 to 26 here and 3 to 19 below, so a large shield can cost two points and
    // skill 27 removes both. Smaller shields cost nothing.
    if (sh->sub_type == ARM_LARGE_SHIELD && shields <= random2(17) + 10)
        ++delay;
    if ((sh->sub_type == ARM_SHIELD || sh->sub_type == ARM_LARGE_SHIELD)
        && shields <= random2(17) + 3)
    {
        ++delay;
    }
    return delay;
}

int melee_context::weapon_speed() { return weapon ? item_property_value(*weapon, 2) : 0; }

int resisted_damage(const actor& defender, beam_type flavour, int level, int damage, bool ranged)
{
    if (level == 0)
        return damage;

    int percent = 100;
    if (flavour == BEAM_MAGMA)
        percent = 35;
    else if (flavour == BEAM_ICE)
        percent = 25;
    else if (flavour == BEAM_POISON_ARROW)
        percent = 40;

    int resistible = damage * percent / 100;
    const int rest = damage - resistible;

    if (level > 0)
    {
        if (defender.atype() == ACT_MONSTER && level > 2)
            resistible = 0;
        else
        {
            const bool harder = flavour == BEAM_ELECTRICITY || flavour == BEAM_MIASMA
                                || flavour == BEAM_STICKY_FIRE;
            // Square of the level plus 1, or plus 2 for the harder flavours: 30 fire damage
            // becomes 15 at level 1 and 6 at level 2, while electricity at level 1 leaves 10. For
            // mixed flavours only the resistible share shrinks: 40 from BEAM_ICE at level 1 is 30
            // + 10 / 2 = 35.
            resistible /= level * level + (harder ? 2 : 1);
        }
    }
    else
        resistible = ranged ? resistible * 15 / 10 : resistible * 2;

    return std::max(0, rest + resistible);
}

int blood_from_damage(int damage, int damage_kind)
{
    // Tenths of the damage spilt, by weapon damage kind 0x1000 .. 0x7000:
    // crushing, slicing, piercing, chopping, slashing, stabbing, clawing.
    // The kind is the high nibble of a weapon's damage type; the low bits
    // (the set of damage kinds a blow may pick) do not change it.
    static const int tenths[8] = {0, 2, 10, 5, 17, 4, 8, 24};
    const int kind = (damage_kind & 0xf000) >> 12;
    // The nibble can reach 15 but the table ends at 7, so the range is tested before the lookup. A
    // kind of 0x4001 reads entry 4, and 12 damage then spills 12 * 17 / 10 = 20.
    if (damage_kind < 0 || kind < 1 || kind > 7)
        return 0;
    return damage * tenths[kind] / 10;
}

std::string melee_context::mons_attack_verb(const monster_attack_def& attack)
{
    if (attacker->monster_type() == MONS_KILLER_KLOWN && attack.type == ATK_HIT)
        return klown_hit_verbs[random2(20)];
    // Types outside the verb table get a placeholder word instead of a read past its end.
    if (attack.type < 0 || attack.type >= 12)
        return "bug";
    return mons_attack_verbs[attack.type];
}
