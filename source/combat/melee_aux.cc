// The player's extra unarmed attacks after the main blow: a kick, a headbutt
// or peck, a tail-slap, a punch or claw, and a bite, each with its own
// to-hit, damage, brand and messages, and the preferred attack of the turn
// that skips its own extra condition.
// No header of its own: these are methods of melee_context, declared with the
// class in combat/melee.h.
#include <algorithm>
#include <string>

#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "combat/melee.h"
#include "combat/melee_reactions.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monster_rules/mon_behaviour.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "player_rules/hunger_changes.h"
#include "religion/piety.h"
#include "religion/religion.h"

// Works through five kinds of extra unarmed blow in a fixed order, once each at most.
// player_aux_unarmed picks one preferred kind up front, then for each kind either skips it or sets
// its name, base damage and brand before a shared to-hit stage. A blow that gets past evasion, god
// and shield goes to aux_attack_hits, which turns the base damage into lost hit points and reports
// a death, ending the loop. The stages talk through fields of the attack record, so to_hit,
// damage_done and others hold the last extra blow's values afterwards; only brand is put back. The
// defender must be a living monster.
REVISION("$Rev: 10431 $");

namespace
{
// The loop in player_aux_unarmed counts from AUX_KICK to AUX_BITE, so the values must stay
// contiguous and their order is the order of the blows. AUX_NONE matches no pass of the loop.
enum aux_attack_kind
{
    AUX_NONE = 0,
    AUX_KICK = 1,
    AUX_HEADBUTT = 2,
    AUX_TAIL_SLAP = 3,
    AUX_PUNCH = 4,
    AUX_BITE = 5
};

// How one extra attack is named and missed.
struct aux_setup
{
    std::string miss_verb; // empty: the attack's own name
    // True gives "You miss the orc."; false gives "Your kick misses the orc."
    bool simple_miss = false;
};
} // namespace

static int form() { return you.attribute[ATTR_CURRENT_FORM]; }

// A draconian, a swimming Merfolk or anyone with a stinger has a tail.
static bool player_has_tail()
{
    return species_is_draconian(you.species) || you.swimming()
           || player_mutation_degree(MUT_STINGER) > 0;
}

// Kicks, headbutts and punches need a body of the player's own shape.
static bool form_refuses_limbs()
{
    // Blade hands are not refused here, because the punch case turns them into a slash.
    const int f = form();
    return f == TRAN_SPIDER || f == TRAN_ICE_BEAST || f == TRAN_DRAGON || f == TRAN_BAT;
}

static const item_record* worn_helmet()
{
    const int slot = you.equip[EQ_HELMET];
    return slot == -1 ? nullptr : &you.inv[slot];
}

// Later rolls overwrite earlier ones, so the last to succeed wins. With no fangs, tail, dragon
// form or blood diet, a non-Naga gets punch half the time and headbutt or kick a quarter each. A
// blood drinker gets bite two times in three from the last roll alone. Whether the chosen attack
// is possible is not checked here; the loop may still skip it.
static int choose_preferred_attack(bool unarmed_master)
{
    if (!unarmed_master)
        return AUX_NONE;
    int preferred;
    if (you.species == SP_NAGA)
        preferred = AUX_HEADBUTT;
    else
        preferred = coinflip() ? AUX_HEADBUTT : AUX_KICK;
    if (player_mutation_degree(MUT_FANGS) > 0 || form() == TRAN_DRAGON)
        preferred = AUX_BITE;
    if ((form() == TRAN_DRAGON || player_has_tail()) && one_chance_in(3))
        preferred = AUX_TAIL_SLAP;
    if (coinflip())
        preferred = AUX_PUNCH;
    if (species_lives_on_blood(you.species) && !one_chance_in(3))
        preferred = AUX_BITE;
    return preferred;
}

bool melee_context::player_aux_unarmed()
{
    // Kept because brand describes the extra blow while the loop runs; both ways out must restore
    // it.
    const int kept_brand = brand;
    brand = SPWPN_NORMAL;
    const int preferred = choose_preferred_attack(unarmed_master);
    monsters& mon = static_cast<monsters&>(*defender);

    // Inside the switch, continue moves on to the next kind, so a skipped kind costs no food and
    // makes no to-hit roll.
    for (int attack = AUX_KICK; attack <= AUX_BITE; ++attack)
    {
        aux_attack_name.clear();
        aux_setup setup;
        // Cleared on each pass, or a stinger's venom would carry over from the tail-slap to the
        // punch and bite.
        brand = SPWPN_NORMAL;
        aux_attack_damage = 0;
        const bool is_preferred = preferred == attack;

        switch (attack)
        {
        case AUX_KICK:
        {
            if (form_refuses_limbs())
                continue;
            const bool hooves = player_mutation_degree(MUT_HOOVES) > 0;
            const bool talons = player_mutation_degree(MUT_TALONS) > 0;
            // Being preferred skips both the mutation test and the coin flip; otherwise hooves or
            // talons kick half the time.
            if (!is_preferred && (!(hooves || talons) || coinflip()))
                continue;
            if (talons)
            {
                aux_attack_name = "claw";
                setup.miss_verb = "kick";
            }
            else
                aux_attack_name = "kick";
            aux_attack_damage = hooves ? 10 : talons ? 8 : 5;
            break;
        }
        case AUX_HEADBUTT:
        {
            if (form_refuses_limbs())
                continue;
            const int horns = player_mutation_degree(MUT_HORNS);
            const bool beak = player_mutation_degree(MUT_BEAK) > 0;
            if (!is_preferred && (!(horns > 0 || beak) || !one_chance_in(3)))
                continue;
            // A beak without horns always pecks; with both, a coin decides. Only the headbutt
            // gains from a helmet.
            if (beak && (horns == 0 || coinflip()))
            {
                aux_attack_name = "peck";
                aux_attack_damage = 6;
            }
            else
            {
                aux_attack_name = "headbutt";
                // With no horns and a spiked plain helmet this comes to 5 + 2 + 3 = 10; three
                // degrees of horns bareheaded give 14.
                aux_attack_damage = 5 + 3 * horns;
                const item_record* helmet = worn_helmet();
                if (helmet && is_plain_helmet(*helmet))
                {
                    aux_attack_damage += 2;
                    const int look = get_helmet_desc(*helmet);
                    if (look == 2 || look == 5) // horned or spiked
                        aux_attack_damage += 3;
                }
            }
            break;
        }
        case AUX_TAIL_SLAP:
        {
            const int f = form();
            // Dragon form is left out of this list, since a dragon can slap with its tail.
            if (f == TRAN_SPIDER || f == TRAN_ICE_BEAST || f == TRAN_BAT)
                continue;
            const int stinger = player_mutation_degree(MUT_STINGER);
            if (you.religion == GOD_SHINING_ONE && stinger > 0)
                continue;
            if (!is_preferred && (!player_has_tail() || !one_chance_in(4)))
                continue;
            aux_attack_name = "tail-slap";
            aux_attack_damage = 6;
            if (stinger > 0)
            {
                aux_attack_damage = 5 + 2 * stinger;
                brand = SPWPN_VENOM;
            }
            // Replaces either figure above, but a stinger's venom brand stays.
            if (you.species == SP_GREY_DRACONIAN && you.experience_level >= 7)
                aux_attack_damage = 12;
            break;
        }
        case AUX_PUNCH:
        {
            // Unlike the kick, headbutt and tail-slap, a punch has no other way in: it must be the
            // preferred attack, and a shield rules it out.
            if (form_refuses_limbs() || !is_preferred || shield)
                continue;
            // A two-handed weapon leaves no free hand, staves excepted. The leading :: is needed
            // because the member weapon_skill hides the free function of that name.
            if (weapon && hands_needed == HANDS_TWO && weapon->base_type != OBJ_STAVES
                && ::weapon_skill(*weapon) != SK_STAVES)
            {
                continue;
            }
            if (coinflip())
                continue;
            aux_attack_name = "punch";
            aux_attack_damage = 5 + you.skills[SK_UNARMED_COMBAT] / 3;
            if (form() == TRAN_BLADE_HANDS)
            {
                aux_attack_name = "slash";
                setup.simple_miss = true;
                aux_attack_damage += 6;
            }
            else if (player_has_usable_claws(you, true))
            {
                aux_attack_name = "claw";
                setup.simple_miss = true;
                aux_attack_damage += roll_dice(1, 3);
            }
            break;
        }
        case AUX_BITE:
        {
            const int fangs = player_mutation_degree(MUT_FANGS);
            // Preference alone is not enough here; without fangs there is no bite.
            if (!is_preferred || fangs < 1)
                continue;
            // Only those who don't live on blood face this roll, and then the one in seven below
            // as well, so they get through 4/5 x 6/7, about 69% of the time.
            if (!species_lives_on_blood(you.species) && one_chance_in(5))
                continue;
            if (one_chance_in(7))
                continue;
            const item_record* helmet = worn_helmet();
            if (helmet && get_helmet_desc(*helmet) == 6) // visored
                continue;
            aux_attack_name = "bite";
            setup.simple_miss = true;
            aux_attack_damage = 2 * fangs + you.skills[SK_UNARMED_COMBAT] / 5;
            if (species_lives_on_blood(you.species))
            {
                // Prey that can be drunk from is always bitten, but the bite drains blood only by
                // hunger: always when starving, half the time up to hungry, a quarter of the time
                // above that. Other prey is bitten one time in three.
                if (vampire_can_drink_from(mon))
                {
                    if (you.hunger_state == HUNGER_STARVING
                        || (you.hunger_state <= HUNGER_HUNGRY && coinflip())
                        || (you.hunger_state > HUNGER_HUNGRY && !coinflip() && !coinflip()))
                    {
                        brand = SPWPN_VAMPIRICISM;
                    }
                }
                else if (!one_chance_in(3))
                    continue;
            }
            break;
        }
        default:
            continue;
        }

        // To-hit.
        int total =
            you.stat_dex / 2 + you.skills[SK_UNARMED_COMBAT] / 2 + you.skills[SK_FIGHTING] / 5;
        // With dexterity 16 and both skills at 10 the sum is 8 + 5 + 2 + 13 = 28, so before other
        // bonuses the roll below runs from 0 to 27.
        total += player_wearing_amulet(AMU_INACCURACY) ? 8 : 13;
        // This tests the turn's preference, not the current attack, so the first point helps each
        // extra blow of the turn. The hunger bonus needs the vampiric brand, which only the bite
        // sets.
        if (species_lives_on_blood(you.species) && preferred == AUX_BITE)
        {
            ++total;
            if (brand == SPWPN_VAMPIRICISM)
            {
                if (you.hunger_state == HUNGER_STARVING)
                    total += 2;
                else if (you.hunger_state <= HUNGER_HUNGRY)
                    ++total;
            }
        }
        else if (!species_lives_on_blood(you.species) && you.hunger_state == HUNGER_STARVING)
            total -= 3;
        total += player_slaying_bonus(1);
        to_hit = random2(total);

        // Paid for each blow attempted, whether it hits or misses.
        spend_nutrition(2);
        alert_monsters_seeing_player();
        // Stays false on a miss or a shield block; aux_attack_hits sets it.
        blow_landed = false;

        const int evasion = defender->evasion(&you);
        // Only a roll that would have hit can be blocked, which also keeps to_hit - evasion from
        // being negative when the penance is reduced below.
        const bool god_blocked = you.religion != GOD_VEDIREDI && you.penance[GOD_VEDIREDI] > 0
                                 && to_hit >= evasion && one_chance_in(20);
        if (god_blocked)
            god_message(" blocks your attack.", GOD_VEDIREDI);

        // A roll below evasion still hits one time in thirty, but a god's block cannot be
        // overridden this way.
        if (!god_blocked && (to_hit >= evasion || one_chance_in(30)))
        {
            // Sent before the shield check, so a blocked blow still counts as an attack on the
            // monster.
            monster_event(mon, MEV_ATTACKED, MHITYOU, coord_def(), true);
            if (defender_shield_blocks(true))
                continue;
            // On a kill the loop must stop at once, as the remaining kinds would strike a dead
            // monster.
            if (aux_attack_hits())
            {
                brand = kept_brand;
                return true;
            }
            continue;
        }

        if (setup.simple_miss)
            mpr_literal("You miss " + defender_name(DESC_NOCAP_THE) + ".");
        else
            mpr_literal("Your " + (setup.miss_verb.empty() ? aux_attack_name : setup.miss_verb)
                        + " misses " + defender_name(DESC_NOCAP_THE) + ".");

        // With to_hit 15 against evasion 10 the penance drops by 1 to 5.
        if (god_blocked)
            reduce_penance(GOD_VEDIREDI, random2(to_hit - evasion) + 1);
    }

    brand = kept_brand;
    return false;
}

// Expects the name, base damage and brand to be set by the caller. Stat and slaying bonuses go in
// before the random roll and so only widen its range, while skill, condition and armour change the
// rolled result. Returns true when the defender died, after which it must not be touched.
bool melee_context::aux_attack_hits()
{
    blow_landed = true;

    aux_attack_damage = aux_stat_damage_modifier(aux_attack_damage);
    aux_attack_damage += player_slaying_bonus(0);
    aux_attack_damage = random2(aux_attack_damage);

    // Not put back afterwards, unlike brand.
    weapon_skill = SK_UNARMED_COMBAT;

    aux_attack_damage = weapon_skill_modifier(aux_attack_damage);
    aux_attack_damage = fighting_skill_modifier(aux_attack_damage, true);
    aux_attack_damage = player_condition_damage_modifier(aux_attack_damage);
    // Drops the main blow's stab grade before the armour step, so an extra blow is not treated as
    // a stab.
    stab_quality = 0;
    aux_attack_damage = defender_armour_reduction(aux_attack_damage);

    // The hit points actually lost.
    const int hp_before = defender->hit_points();
    if (aux_attack_damage > 0)
        defender->hurt(&you, aux_attack_damage, BEAM_MISSILE, false);
    // The messages and the bite below use this measured loss, not the rolled damage; it is held at
    // zero should the hit points have risen.
    aux_attack_damage = std::max(0, hp_before - defender->hit_points());
    damage_done = aux_attack_damage;

    const std::string target = defender_name(DESC_NOCAP_THE);
    // The lack of damage is mentioned only if the player can see the defender. Such a blow trains
    // no skill and brings no poison or bite.
    if (damage_done < 1)
        mpr_literal("You " + aux_attack_name + " " + target
                    + (you.can_see(defender) ? ", but do no damage" : "") + ".");
    else
    {
        practise_attack_skills();
        mpr_literal("You " + aux_attack_name + " " + target + damage_debug_suffix()
                    + attack_strength_punctuation());
        monsters& mon = static_cast<monsters&>(*defender);
        // Only the stinger's tail-slap sets venom, and half of its damaging hits poison.
        if (brand == SPWPN_VENOM && coinflip())
            poison_monster(mon, KC_YOU, 1, false, true);
        if (brand == SPWPN_VAMPIRICISM && species_lives_on_blood(you.species))
            player_vampire_bite(mon, damage_done, false);
    }

    // Comes last so that the message, poison and bite still work on a monster that has not yet
    // been through monster_dies.
    if (defender->hit_points() < 1)
    {
        monster_dies(static_cast<monsters&>(*defender), KILL_PLAYER, NON_MONSTER);
        return true;
    }
    return false;
}
