// What a monster's blow carries beyond its damage: the hit message and the
// attack flavours of the species rows (elements, poison, draining, disease,
// confusion, paralysis, rot, hunger, mutation, theft of food, blinking,
// rage, sticky flame, distortion and chaos), with their helpers for stings,
// poison, rot, napalm and acid.
#include "combat/melee_flavours.h"

#include <algorithm>
#include <string>

#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "combat/elemental.h"
#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player_stats.h"
#include "player_rules/player_conditions.h"

// Prints the message of a monster's blow and then applies the flavour attached to it.
// mons_apply_attack_flavour is the centre: it picks one case per blow, often with odds that depend
// on damage_done, so that value has to be settled first. Elemental and acid effects on monsters
// leave their harm in extra_damage rather than dealing it here, while the other effects act on the
// defender at once. The helpers share the melee_context, including its flags for what is seen and
// shown.
REVISION("$Rev: 10431 $");

attack_flavour random_chaos_attack_flavour()
{
    static const attack_flavour flavours[] = {AF_FIRE,     AF_COLD,    AF_ELEC,    AF_POISON_NASTY,
                                              AF_VAMPIRIC, AF_DISTORT, AF_CONFUSE, AF_CHAOS};
    // The bound must match the length of the list. Every entry is equally likely, AF_CHAOS itself
    // included.
    return flavours[random2(8)];
}

void melee_context::mons_attack_message(const monster_attack_def& attack)
{
    if (water_advantage && attacker_seen && attacker != defender)
        mpr_literal(attacker->name(DESC_CAP_THE, false)
                    + " uses the watery terrain to its advantage.");

    if (show_messages)
    {
        mpr_literal(attacker_subject_name(DESC_CAP_THE) + " "
                    + attacker->conjugate_verb(mons_attack_verb(attack)) + " "
                    + defender_object_name() + damage_debug_suffix() + mons_weapon_desc()
                    + attack_strength_punctuation());
    }
}

// "The ice beast freezes you!": the elemental flavours' message.
static void elemental_hit_message(melee_context& attk, const char* verb)
{
    // Reads extra_damage, so the caller must set it first. A fully resisted blow prints nothing.
    if (!attk.show_messages || attk.extra_damage == 0)
        return;
    mpr_literal(attk.attacker_subject_name(DESC_CAP_THE) + " " + attk.attacker->conjugate_verb(verb)
                + " " + attk.defender_object_name() + attk.special_attack_punctuation());
}

// A spore cloud costs the mushroom that sends it a hit die; the one with
// its last die gives its life.
static bool spores_engulf(melee_context& attk, monsters& mon)
{
    // A resistant defender ends the matter before the mushroom pays its hit die, and false tells
    // the caller to skip the confusion as well.
    if (attk.defender->res_poison() > 0)
        return false;
    // Death is only marked through the hit points; the monster stays in place, as the caller still
    // uses it as the attacker for the confusion.
    if (--mon.hit_dice <= 0)
        mon.hp = -1;
    if (attk.defender_seen)
        mpr_literal(attk.defender_name(DESC_CAP_THE) + " " + attk.defender->conjugate_verb("are")
                    + " engulfed in a cloud of spores!");
    return true;
}

static void vampiric_bite(melee_context& attk)
{
    actor& defender = *attk.defender;
    // Each level of negative energy resistance blocks a third of the bites, and three levels block
    // them all. A defender at full health gives nothing either, so the blow has to come off its
    // hit points before this runs.
    if (!defender.can_bleed() || defender.is_summoned(nullptr, nullptr)
        || x_in_y_chance(defender.res_negative_energy(), 3)
        || defender.hit_points() >= defender.max_hit_points())
    {
        return;
    }

    // The heal is 1 up to the damage done: a blow of 8 restores 1 to 8.
    const int amount = 1 + random2(attk.damage_done);
    const bool raise_max = coinflip();
    attk.attacker->heal(amount, raise_max);

    if (attk.show_messages)
        mpr_literal(attk.attacker_subject_name(DESC_CAP_THE) + " "
                    + attk.attacker->conjugate_verb("draw") + " strength from "
                    + attk.defender_name(DESC_NOCAP_ITS) + " injuries!");

    // Blows above 6 cause lasting harm a little over a third of the time, others one time in
    // twenty. The zero passed to rot_defender means no ongoing rot, only the immediate loss of 1
    // or 2.
    if ((attk.damage_done > 6 && one_chance_in(3)) || one_chance_in(20))
    {
        if (defender.atype() == ACT_PLAYER)
            mpr("You feel less resilient.");
        attk.rot_defender(0, coinflip() ? 2 : 1);
    }
}

void melee_context::mons_apply_attack_flavour(const monster_attack_def& attack)
{
    // The cast below depends on this, as does the one in mons_do_napalm.
    ASSERT(attacker->atype() == ACT_MONSTER);
    monsters& mon = *static_cast<monsters*>(attacker);

    // A chaos attack takes another flavour for this blow; a second chaos
    // draw goes to the chaos effects instead of drawing again.
    int flavour = attack.flavour;
    if (flavour == AF_CHAOS)
        flavour = random_chaos_attack_flavour();

    switch (flavour)
    {
    case AF_PLAIN:
    case AF_UNUSED_13:
    case AF_KLOWN:
        break;

    case AF_ACID:
        // The spiny worm adds poison of strength 2 to 5 to its acid, unless the defender resists
        // poison.
        if (mon.type == MONS_SPINY_WORM && defender->res_poison() <= 0)
            defender->poison(attacker, 2 + random2(4));
        splash_defender_with_acid(3);
        break;

    case AF_BLINK:
        if (one_chance_in(3))
        {
            if (attacker_seen)
                mpr_literal(attacker->name(DESC_CAP_THE, false) + " "
                            + attacker->conjugate_verb("blink") + "!");
            attacker->blink(true);
        }
        break;

    case AF_COLD:
    {
        const int hd = attacker->get_experience_level();
        // At 6 hit dice the cold is 6 to 17 before resistance. The defender's exposure to the
        // element below happens even when resistance leaves no damage.
        extra_damage = resisted_damage(*defender, BEAM_COLD, defender->res_cold(),
                                       hd + random2(2 * hd), false);
        elemental_hit_message(*this, "freeze");
        defender->expose_to_element(BEAM_COLD, 2);
        break;
    }

    case AF_CONFUSE:
        if (attack.type == ATK_SPORE && !spores_engulf(*this, mon))
            break;
        // A blow of more than 2 confuses about 40% of the time: one in ten, or else one in three.
        // Weaker blows have only the one in ten.
        if (one_chance_in(10) || (damage_done > 2 && one_chance_in(3)))
            defender->confuse(attacker, 1 + random2(attacker->get_experience_level() + 3));
        break;

    case AF_DISEASE:
        defender->sicken(50 + random2(100));
        break;

    case AF_DRAIN_DEX:
    case AF_DRAIN_STR:
        if (one_chance_in(20) || (damage_done > 0 && one_chance_in(3)))
        {
            // The resistance is compared with a roll of 0 to 3: without any, three drains in four
            // go through, at level 1 half do, and level 3 stops them all.
            if (defender->res_negative_energy() < random2(4))
                defender->drain_stat(flavour == AF_DRAIN_STR ? STAT_STR : STAT_DEX, 1, attacker);
        }
        break;

    case AF_DRAIN_XP:
        // The last condition serves attacks whose definition carries no damage. They could never
        // pass the damage test, so they drain about two times in three.
        if (one_chance_in(30) || (damage_done > 5 && coinflip())
            || (attack.damage == 0 && !one_chance_in(3)))
        {
            drain_defender();
        }
        break;

    case AF_ELEC:
    {
        const int hd = attacker->get_experience_level();
        // The roll is narrower than for fire or cold: 10 hit dice give 10 to 14. An airborne
        // defender takes two thirds of what resistance leaves, so 12 becomes 8.
        extra_damage = resisted_damage(*defender, BEAM_ELECTRICITY, defender->res_elec(),
                                       hd + random2(hd / 2), false);
        // Off the ground, only part of the charge finds its way.
        if (defender->airborne())
            extra_damage = 2 * extra_damage / 3;
        elemental_hit_message(*this, "shock");
        break;
    }

    case AF_FIRE:
    {
        // A fire vortex spends itself on the blow.
        if (mon.type == MONS_FIRE_VORTEX)
            mon.hp = -10;
        const int hd = attacker->get_experience_level();
        extra_damage =
            resisted_damage(*defender, BEAM_FIRE, defender->res_fire(), hd + random2(hd), false);
        if (show_messages && extra_damage)
            mpr_literal(defender_name(DESC_CAP_THE) + " " + defender->conjugate_verb("are")
                        + " engulfed in flames" + special_attack_punctuation());
        defender->expose_to_element(BEAM_FIRE, 2);
        break;
    }

    case AF_HUNGER:
        // The undead are left alone, before any roll is made.
        if (defender->holiness() == MH_UNDEAD)
            break;
        if (one_chance_in(20) || (damage_done > 0 && coinflip()))
            defender->change_nutrition(400, false);
        break;

    case AF_MUTATE:
        if (one_chance_in(4))
            defender->polymorph();
        break;

    case AF_PARALYSE:
        wasp_paralyse_defender();
        break;

    case AF_POISON:
    case AF_POISON_NASTY:
    case AF_POISON_MEDIUM:
    case AF_POISON_STRONG:
    {
        // mons_do_poison judges by the flavour inside the attack. After a chaos draw the original
        // still says AF_CHAOS, so a copy carries the drawn flavour.
        monster_attack_def blow = attack;
        blow.flavour = flavour;
        mons_do_poison(blow);
        break;
    }

    case AF_POISON_STR:
        if (defender->res_poison() <= 0)
        {
            defender->poison(attacker, roll_dice(1, 3));
            if (one_chance_in(4))
                defender->drain_stat(STAT_STR, 1, attacker);
        }
        break;

    case AF_ROT:
        if (one_chance_in(20) || (damage_done > 2 && one_chance_in(3)))
        {
            const int amount = 2 + random2(3);
            // Lasting rot is 2 to 4, and only blows above 5 also take a point at once.
            rot_defender(amount, damage_done > 5 ? 1 : 0);
        }
        break;

    case AF_VAMPIRIC:
        vampiric_bite(*this);
        break;

    case AF_DISTORT:
        distortion_affects_defender();
        break;

    case AF_RAGE:
        // It is the defender that goes berserk here, not the attacker, and only if it is able to.
        if (one_chance_in(3) && defender->can_go_berserk())
        {
            if (show_messages)
                mpr_literal(attacker_subject_name(DESC_CAP_THE) + " "
                            + attacker->conjugate_verb("infuriate") + " " + defender_object_name()
                            + "!");
            defender->go_berserk(false);
        }
        break;

    case AF_NAPALM:
        mons_do_napalm();
        break;

    case AF_CHAOS:
        chaos_affects_defender();
        break;

    case AF_STEAL_FOOD:
        if (defender->atype() != ACT_PLAYER)
            break;
        // The message depends on the result, so a player from whom nothing is taken sees none. The
        // roll-free part comes first: monsters are ruled out above.
        if (expose_items_to_element(BEAM_STEAL_FOOD, 10) && show_messages)
            mpr_literal(attacker_subject_name(DESC_CAP_THE) + " steals some of your food!");
        break;

    default:
        break;
    }
}

void melee_context::splash_defender_with_acid(int strength)
{
    // The two sides take acid by different routes: for a monster it joins extra_damage, for the
    // player acid_damage_player handles it directly, and only there does the strength matter.
    if (defender->atype() == ACT_MONSTER)
    {
        splash_monster_with_acid(strength);
        return;
    }
    mpr("You are splashed with acid!");
    acid_damage_player(strength, true);
}

// Acid on a monster burns by its own dice, whatever the strength.
void melee_context::splash_monster_with_acid(int)
{
    // Adds 2 to 8 to extra_damage instead of replacing it, so harm already gathered for this blow
    // is kept.
    extra_damage += roll_dice(2, 4);
    if (defender_seen)
        mpr_literal(defender->name(DESC_CAP_THE, false) + " is splashed with acid.");
}

// Tries poison first, then either paralyses or slows. A red wasp poisons every time, the others
// one time in three.
void melee_context::wasp_paralyse_defender()
{
    const int type = attacker->monster_type();
    if (type == MONS_RED_WASP || one_chance_in(3))
        defender->poison(attacker, coinflip() ? 2 : 1);

    if (defender->res_poison() > 0)
        return;

    // A blow of 5 or more raises the chance of paralysis from 1 in 20 to 1 in 3; for the yellow
    // wasp it goes from 1 in 23 to 1 in 6. When the roll fails the defender is slowed instead, so
    // one without poison resistance always suffers one of the two.
    int roll = damage_done < 5 ? 20 : 3;
    if (type == MONS_YELLOW_WASP)
        roll += 3;
    if (one_chance_in(roll))
        defender->paralyse(attacker, roll_dice(1, 3));
    else
        defender->slow_down(attacker, roll_dice(1, 3));
}

void melee_context::mons_do_poison(const monster_attack_def& attack)
{
    if (defender->res_poison() > 0)
        return;

    // The nasty kind poisons with every blow; the others need a telling
    // blow, or luck.
    if (attack.flavour != AF_POISON_NASTY)
    {
        const bool plain = attack.flavour == AF_POISON;
        // Luck alone gives 1 in 20 for the plain kind and 1 in 15 for the stronger ones. A blow of
        // 2 or more gets a second try at 1 in 4 or 1 in 3, for about 29% and 38% in all.
        if (!one_chance_in(plain ? 20 : 15) && (damage_done < 2 || !one_chance_in(plain ? 4 : 3)))
        {
            return;
        }
    }

    if (show_messages)
    {
        // A bite or sting on the player is described by the attack's own verb, and only if the
        // attacker is seen. Everything else gets the general wording.
        if (defender->atype() == ACT_MONSTER
            || (attack.type != ATK_BITE && attack.type != ATK_STING))
        {
            mpr_literal(attacker_subject_name(DESC_CAP_THE) + " poisons " + defender_object_name()
                        + "!");
        }
        else if (attacker_seen)
        {
            mpr_literal(possessive_form(attacker->name(DESC_CAP_THE, false)) + " "
                        + mons_attack_verb(attack) + " was poisonous!");
        }
    }

    // The plain kind keeps strength 1, the nasty kind has 2, the medium 1 to 3 and the strong 3 to
    // 11.
    int strength = 1;
    if (attack.flavour == AF_POISON_NASTY)
        strength = 2;
    else if (attack.flavour == AF_POISON_MEDIUM)
        strength = 1 + random2(3);
    else if (attack.flavour == AF_POISON_STRONG)
        strength = 1 + roll_dice(2, 5);
    defender->poison(attacker, strength);
}

void melee_context::rot_defender(int amount, int immediate)
{
    // A false result means that the rot did not take hold, so no message is prepared.
    if (!defender->rot(attacker, amount, immediate, true))
        return;
    // The text is stored in effect_message, not printed here. An amount of zero means immediate
    // loss only, hence the other wording.
    if (defender->atype() == ACT_MONSTER && defender_seen)
        effect_message = defender_name(DESC_CAP_THE) + " "
                         + (amount > 0 ? "rots" : "looks less resilient") + "!";
}

void melee_context::mons_do_napalm()
{
    if (defender->res_sticky_flame() > 0)
        return;
    // A blow of 3 or more sets the defender alight a little over a third of the time, a weaker one
    // only by the one in twenty.
    if (!one_chance_in(20) && (damage_done < 3 || !one_chance_in(3)))
        return;

    if (show_messages)
        mpr_literal(defender_name(DESC_CAP_THE) + " " + defender->conjugate_verb("are")
                    + " covered in liquid flames" + special_attack_punctuation());

    if (defender->atype() == ACT_PLAYER)
    {
        // The blow's own message announces the flames.
        player_cover_in_liquid_flames(random2avg(7, 3) + 1, true);
        return;
    }
    const monsters& mon = *static_cast<const monsters*>(attacker);
    // At 10 hit dice the roll gives 1 to 5, and the cap brings 5 down to 4.
    const int strength = std::min(4, random2(attacker->get_experience_level()) / 2 + 1);
    // The attitude of the attacker decides who is credited if the flames kill later.
    coat_monster_in_flame(*static_cast<monsters*>(defender),
                          monster_has_friendly_attitude(mon) ? KC_FRIENDLY : KC_OTHER, strength);
}
