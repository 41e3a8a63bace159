// The brand stage of a melee blow, for the player's blows and for monsters'
// alike: the extra damage, poison, draining, healing, confusion, distortion
// or chaos of the weapon's (or the unarmed attack's) brand. It only works
// out and records: the caller deals `extra_damage` and prints
// `effect_message`.
// No header of its own: these are methods of melee_context, declared with the
// class in combat/melee.h.
#include <string>

#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "combat/chaos_effects.h"
#include "combat/melee.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_record.h"
#include "player/actor.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "religion/conduct.h"

REVISION("$Rev: 10431 $");

// The defender's poison as a number that grows with every dose.
static int poison_level(const actor& defender)
{
    if (defender.atype() == ACT_PLAYER)
        return you.duration[DUR_POISONING];
    return get_enchantment(static_cast<const monsters&>(defender), ENCH_POIS).degree;
}

// Whether the player knows the brand of the weapon, as the chaos god's
// judgement of a chaos weapon counts it.
static bool brand_is_known(const item_record* weapon)
{
    if (!weapon)
        return false;
    if (is_random_artefact(*weapon))
        return artefact_known_property(*weapon, RAP_BRAND) != 0;
    return type_is_identified(*weapon);
}

// Orc and dragon slaying: convulsions for the one kind they hurt.
static void slaying_damage(melee_context& attk, bool of_the_kind)
{
    if (!of_the_kind)
        return;
    attk.extra_damage = 1 + random2(3 * attk.damage_done / 2);
    if (attk.defender_seen)
        attk.effect_message = attk.defender->name(DESC_CAP_THE, false) + " "
                              + attk.defender->conjugate_verb("convulse")
                              + attk.special_attack_punctuation();
}

static void vampiric_brand(melee_context& attk)
{
    actor& attacker = *attk.attacker;
    actor& defender = *attk.defender;

    if (attacker.atype() == ACT_PLAYER && species_lives_on_blood(you.species)
        && player_in_bat_form() && defender.atype() == ACT_MONSTER)
    {
        attk.player_vampire_bite(static_cast<monsters&>(defender), attk.damage_done, false);
        return;
    }

    if (x_in_y_chance(defender.res_negative_energy(), 3) || !attk.weapon
        || defender.holiness() != MH_NATURAL || attk.damage_done <= 0
        || attacker.hit_points() >= attacker.max_hit_points()
        || (defender.atype() == ACT_MONSTER && defender.is_summoned(nullptr, nullptr))
        || one_chance_in(5))
    {
        return;
    }

    attk.effect_noticed = true;
    if (attacker.atype() == ACT_PLAYER)
        attk.effect_message = "You feel better.";
    else if (attk.attacker_seen)
    {
        attk.effect_message =
            attacker.name(DESC_CAP_THE, false)
            + (defender.atype() == ACT_MONSTER ? " is healed."
                                               : " draws strength from your injuries!");
    }

    // Vampire's Tooth gives back all it takes.
    const int amount =
        is_fixed_artefact(*attk.weapon) && attk.weapon->special == SPWPN_VAMPIRES_TOOTH
            ? attk.damage_done
            : 1 + random2(attk.damage_done);
    attacker.heal(amount, false);

    if (attacker.hunger_level() != HUNGER_ENGORGED)
        attacker.change_nutrition(-random2avg(59, 2), true);
    attacker.god_conduct(CONDUCT_NECROMANCY, 2);
}

static void pain_brand(melee_context& attk)
{
    actor& defender = *attk.defender;
    if (defender.res_negative_energy())
        return;
    const int skill = attk.attacker->skill(SK_NECROMANCY, false);
    if (x_in_y_chance(skill + 1, 8))
    {
        if (attk.defender_seen)
            attk.effect_message = attk.defender_name(DESC_CAP_THE) + " "
                                  + defender.conjugate_verb("writhe") + " in agony.";
        attk.extra_damage += random2(skill + 1);
    }
    // Judged whether or not the pain took hold.
    attk.attacker->god_conduct(CONDUCT_NECROMANCY, 4);
}

static void confusion_brand(melee_context& attk)
{
    actor& defender = *attk.defender;
    attk.print_pending_hit_message();

    const int hdcheck = defender.holiness() == MH_NATURAL ? random2(30) : random2(22);
    if (defender.atype() == ACT_MONSTER && mons_type_is_confusable(defender.monster_type())
        && defender.get_experience_level() <= hdcheck)
    {
        beam bolt;
        bolt.flavour = BEAM_CONFUSION;
        bolt.killer = attk.attacker->atype() == ACT_PLAYER ? KILL_PLAYER : KILL_MONSTER;
        bolt.firer_index = attk.attacker->monster_index();
        apply_enchantment_to_monster(bolt, static_cast<monsters&>(defender));
        attk.effect_noticed = bolt.effect_noticed;
    }

    // The player's confusing touch wears off with use, but never ends by
    // it; a chaos weapon that rolled confusion leaves the touch alone.
    if (attk.attacker->atype() == ACT_PLAYER && attk.brand == SPWPN_CONFUSE)
    {
        ASSERT(you.duration[DUR_CONFUSING_TOUCH]);
        you.duration[DUR_CONFUSING_TOUCH] -= roll_dice(3, 5);
        if (you.duration[DUR_CONFUSING_TOUCH] < 1)
            you.duration[DUR_CONFUSING_TOUCH] = 1;
        attk.effect_noticed = false;
    }
}

bool melee_context::apply_damage_brand()
{
    const bool brand_known = brand_is_known(weapon);

    extra_damage = 0;
    effect_noticed = false;

    // A chaos weapon strikes with another brand each blow; `brand` itself
    // stays chaos.
    int res = brand;
    if (res == SPWPN_CHAOS)
        res = random_chaos_brand(*this);

    bool banished = false;
    switch (res)
    {
    case SPWPN_FLAMING:
        elemental_brand_damage(BEAM_FIRE, effective_fire_resistance(defender->res_fire()),
                               defender->is_ice_bodied() ? "melt" : "burn");
        defender->expose_to_element(BEAM_FIRE, 0);
        break;

    case SPWPN_FREEZING:
        elemental_brand_damage(BEAM_COLD, defender->res_cold(), "freeze");
        defender->expose_to_element(BEAM_COLD, 0);
        break;

    case SPWPN_HOLY_WRATH:
        if (!defender_is_unholy())
            break;
        extra_damage = 1 + random2(15 * damage_done) / 10;
        if (extra_damage && defender_seen)
            effect_message = defender_name(DESC_CAP_THE) + " "
                             + defender->conjugate_verb("convulse") + special_attack_punctuation();
        break;

    case SPWPN_ELECTROCUTION:
        if (defender->airborne() || defender->res_elec() > 0)
            break;
        if (one_chance_in(3))
        {
            effect_message = defender->atype() == ACT_MONSTER
                                 ? "There is a sudden explosion of sparks!"
                                 : "You are electrocuted!";
            extra_damage = 10 + random2(15);
        }
        break;

    case SPWPN_ORC_SLAYING:
        slaying_damage(*this, actor_is_orc_kind(defender));
        break;

    case SPWPN_DRAGON_SLAYING:
        slaying_damage(*this, actor_is_dragon_kind(defender));
        break;

    case SPWPN_VENOM:
    case SPWPN_STAFF_OF_DUVADI:
        if (!one_chance_in(4))
        {
            const int before = poison_level(*defender);
            print_pending_hit_message();
            defender->poison(attacker, 2);
            if (poison_level(*defender) > before)
                effect_noticed = true;
        }
        break;

    case SPWPN_DRAINING:
        drain_defender();
        break;

    case SPWPN_VORPAL:
        extra_damage = 1 + random2(damage_done) / 2;
        break;

    case SPWPN_VAMPIRICISM:
        vampiric_brand(*this);
        break;

    case SPWPN_PAIN:
        pain_brand(*this);
        break;

    case SPWPN_DISTORTION:
        banished = distortion_affects_defender();
        break;

    case SPWPN_CHAOS:
        chaos_affects_defender();
        break;

    case SPWPN_CONFUSE:
        confusion_brand(*this);
        break;

    default:
        // Normal, protection, speed, the launcher brands, reaching,
        // returning and the other fixed artefacts add nothing to a blow.
        break;
    }

    // A chaos weapon that struck with an ordinary brand may still go wild
    // later, after the blow.
    if (brand == SPWPN_CHAOS && res != SPWPN_CHAOS && !banished && miscast_level == -1
        && one_chance_in(20))
    {
        miscast_level = 0;
        miscast_type = SPTYP_RANDOM;
        miscast_target = coinflip() ? attacker : defender;
    }

    if (attacker->atype() == ACT_PLAYER && brand == SPWPN_CHAOS)
    {
        const int level = random2(3) + 2;
        if (apply_god_conduct(CONDUCT_CHAOTIC_WEAPON, level, brand_known))
            effect_noticed = true;
    }

    if (!effect_noticed && !effect_message.empty())
        effect_noticed = true;

    // A brand seen at work becomes known, except on the named artefacts.
    if (effect_noticed && attacker_seen && weapon && !is_unrandom_artefact(*weapon)
        && !is_fixed_artefact(*weapon))
    {
        if (is_random_artefact(*weapon))
            artefact_learn_property(*weapon, RAP_BRAND);
        else
            set_item_ident_flags(*weapon, ISFLAG_TYPE_KNOWN);
    }

    return banished;
}
