// The monsters' side of a melee attack: the checks before the blows (a
// sanctuary, an exploding attacker, a warded defender), one blow per attack
// slot with its energy, block, dodge, damage, blood, hydra heads, flavour
// and brand, the defender's skill practice and reactions, and the hand-over
// of a killed monster to its death, which the player's side uses too.
// No header of its own: these are methods of melee_context, declared with the
// class in combat/melee.h.
#include <algorithm>
#include <memory>
#include <string>

#include "actions/delay.h"
#include "actions/delay_completion.h"
#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_inventory.h"
#include "monsters/enchantments.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"
#include "world/map_knowledge.h"

// Runs a monster's turn of melee against the player or another monster. Both entry points go
// through mons_attack_common, which lets the attacker explode or flinch before the loop over its
// attack slots begins. Each slot fills the shared melee_context afresh (weapon, brand, to_hit,
// damage_done, extra_damage), and the steps of a blow pass their results on through those fields.
// blow_landed and defender_alerted outlive the loop and tell the entry points what to report and
// whom to rouse. Since a blow can kill, move or banish either side, the loop checks both again and
// again.
REVISION("$Rev: 10431 $");

static constexpr int EUT_ATTACK = 2; // the energy kind of an attack

// The assert guards the cast: a null or player attacker stops here and is not read as a monster
// record.
static monsters& attacking_monster(actor* attacker)
{
    ASSERT(attacker && attacker->atype() == ACT_MONSTER);
    return *static_cast<monsters*>(attacker);
}

// A sanctuary stands somewhere on the level.
static bool sanctuary_exists() { return in_bounds(env.sanctuary_pos); }

// The notice comes after the blows, because defender_alerted is settled only by then.
bool melee_context::mons_attack_player()
{
    mons_attack_common();
    note_attack_on_player();
    return blow_landed;
}

bool melee_context::mons_attack_monster()
{
    monsters& mon = attacking_monster(attacker);
    // A confused monster striking itself is exempt from the sanctuary check.
    if (attacker != defender
        && (cell_in_sanctuary(attacker->pos()) || cell_in_sanctuary(defender->pos())))
    {
        // Only an ally that the player has sent against a monster may fight
        // there, and not even that one while it is out of its mind.
        if (!monster_is_friendly(mon) || you.pet_target == MHITNOT || you.pet_target == MHITYOU)
        {
            // Only a visible ally's restraint is explained. Any other attacker stopped here is
            // stopped without a word, but called_off is set for all of them.
            if (monster_is_friendly(mon) && you.can_see(attacker))
            {
                if (attacker->confused())
                    mpr("Zin prevents your ally from violating sanctuary in its confusion.",
                        MSGCH_GOD);
                else if (has_enchantment(mon, ENCH_BERS))
                    mpr("Zin prevents your ally from violating sanctuary in its berserker rage.",
                        MSGCH_GOD);
            }
            called_off = true;
            return false;
        }
    }

    mons_attack_common();

    if (defender_alerted)
    {
        monsters& victim = *static_cast<monsters*>(defender);
        // A victim that has no foe yet is told for certain, one that is already busy only one time
        // in three. Both must still be alive, since the blows may have killed either.
        if ((victim.foe == MHITNOT || one_chance_in(3)) && attacker->alive() && defender->alive())
            monster_event(victim, MEV_ATTACKED, attacker->monster_index(), coord_def(), true);

        // An attacked ally gives the player's other allies a target, but only if none is set, so a
        // choice already made is kept. No target is set while a sanctuary exists.
        if (attacker->alive() && monster_is_friendly(victim) && !monster_is_peaceful(mon)
            && you.pet_target == MHITNOT && !sanctuary_exists())
        {
            you.pet_target = attacker->monster_index();
        }
    }
    return blow_landed;
}

// A monster hitting itself skips both early exits. An explosion counts as a landed blow, a flinch
// does not, yet both alert the defender.
bool melee_context::mons_attack_common()
{
    if (attacker != defender && mons_self_destructs())
    {
        defender_alerted = blow_landed = true;
        return true;
    }
    if (attacker != defender && mons_flinches())
    {
        // Flinching still costs energy, although no blow is struck.
        attacker->lose_energy(EUT_ATTACK, 2, 1);
        defender_alerted = true;
        return false;
    }
    mons_perform_attacks();
    return blow_landed;
}

bool melee_context::mons_self_destructs()
{
    monsters& mon = attacking_monster(attacker);
    if (!monster_is_exploder(mon))
        return false;
    // Its death is its explosion.
    mon.hp = -1;
    // The monster is recorded as its own killer. The attacker is dead once this returns, so
    // callers must test alive() before using it further.
    monster_death(mon, KILL_MONSTER, mon.monster_index());
    return true;
}

void melee_context::mons_set_attack_weapon(const monster_attack_def& attack)
{
    // Only an ATK_HIT slot uses a held weapon; for a bite or claw the pointer is null, and later
    // steps take that to mean unarmed. The brand is asked of the attacker for every kind of slot.
    weapon = attack.type == ATK_HIT ? attacker->weapon(attack_number) : nullptr;
    brand = attacker->damage_brand(attack_number);
}

void melee_context::practise_dodging()
{
    if (defender->armour_fits_skill(true) && attacker_seen && one_chance_in(3))
    {
        // Practice also marks the defender as alerted, so even a blow that then misses can rouse
        // it.
        defender_alerted = true;
        defender->exercise(SK_DODGING, 1);
    }
}

void melee_context::practise_armour()
{
    const item_record* armour = defender->slot_item(EQ_BODY_ARMOUR);
    if (!armour || defender->armour_fits_skill(false))
        return;
    // Heavier armour is practised more often. A mass of 199 gives 200 in 1000, halved by the coin
    // to one time in ten, and the gain is then one or two points.
    if (coinflip() && x_in_y_chance(item_mass(*armour) + 1, 1000))
        defender->exercise(SK_ARMOUR, coinflip() ? 2 : 1);
}

void melee_context::note_attack_on_player()
{
    if (!defender_alerted || defender->atype() != ACT_PLAYER)
        return;
    interrupt_argument arg;
    arg.kind = INTERRUPT_DATA_MONSTER;
    arg.data = attacker;
    interrupt_delays(AI_MONSTER_ATTACKS, arg);
    // The attacker becomes the allies' target only if none is set and no sanctuary stands on the
    // level.
    if (you.pet_target == MHITNOT && !sanctuary_exists())
        you.pet_target = attacker->monster_index();
}

// The energy a blow costs beyond the attack itself: a slow weapon makes the
// turn dearer, and the second slot's cost is blended toward the monster's
// usual attack cost. A fast weapon refunds nothing.
static void pay_weapon_energy(monsters& mon, int attack_number, int& attack_delay)
{
    // Slots from the third on cost nothing extra, and neither does a delay of zero or less.
    if (attack_number > 1 || attack_delay <= 0)
        return;
    const int cost = mons_energy_cost(mon, EUT_ATTACK);
    // With a delay of 16 and a cost of 10, the first slot pays (16 + 10 - 20) / 2 = 3 extra. The
    // second first blends the delay to (16 + 20) / 3 = 12 and so pays 1. attack_delay is a
    // reference, so the blended value stays with the caller.
    if (attack_number == 1)
        attack_delay = divide_random_round(attack_delay + 2 * cost, 3);
    const int extra = divide_random_round(attack_delay + cost - 20, 2);
    if (extra > 0)
        mon.energy -= extra;
}

void melee_context::mons_perform_attacks()
{
    monsters& mon = attacking_monster(attacker);
    // A hydra gets one blow per head; other monsters have up to four slots.
    const int rounds = monster_is_hydra(mon) ? mon.number : 4;
    const coord_def where = defender->pos();
    // Read before the first blow, because the test after the loop needs the state the attack began
    // with.
    const bool was_delayed = delay_queue_nonempty();

    monster_wield_melee_weapon(mon, -1);

    // The defender as it was before the first chaotic blow, for what a
    // chaos kill leaves behind.
    std::unique_ptr<monsters> defender_copy;

    for (attack_number = 0; attack_number < rounds; ++attack_number)
    {
        // The blows are aimed at a cell. If the defender died or an earlier blow moved it, the
        // remaining slots are lost.
        if (!defender->alive() || defender->pos() != where)
            break;
        // A confused monster hits itself only once.
        if (attack_number > 0 && attacker == defender)
            break;

        init_attack();
        const monster_attack_def attack = mons_attack_spec(mon, attack_number);
        if (attack.type == ATK_NONE)
        {
            // An empty slot ends the list. If it is the very first, the attack is still paid for,
            // or this turn would cost no energy here.
            if (attack_number == 0)
                attacker->lose_energy(EUT_ATTACK, 1, 1);
            break;
        }
        if (attack.type == ATK_SHOOT || (attack.type != ATK_HIT && !unarmed_allowed))
            continue;

        damage_done = 0;
        mons_set_attack_weapon(attack);
        to_hit = mons_to_hit();

        const bool chaos_attack =
            (brand == SPWPN_CHAOS || attack.flavour == AF_CHAOS) && attacker != defender;
        if (chaos_attack && defender->atype() == ACT_MONSTER && !defender_copy)
            defender_copy = std::make_unique<monsters>(*static_cast<monsters*>(defender));

        attack_delay = weapon_speed();
        // A delay of 10 becomes 6. The added 1 keeps a very small delay above zero.
        if (brand == SPWPN_SPEED)
            attack_delay = attack_delay / 2 + 1;
        if (attack_number == 0)
            attacker->lose_energy(EUT_ATTACK, 1, 1);
        pay_weapon_energy(mon, attack_number, attack_delay);

        bool blocked = false;
        // A block counts as a landed blow but leaves damage_done at 0, so the whole damage part
        // below, flavour and brand included, is passed over. An attacker striking itself never
        // tests the shield.
        if (attacker != defender && defender_shield_blocks(true))
        {
            blocked = true;
            blow_landed = true;
        }
        else
            practise_dodging();

        if (!blocked)
        {
            // An attacker striking itself cannot miss.
            const bool hit =
                attacker == defender || melee_hit_roll(to_hit, defender->evasion(attacker));
            if (hit)
            {
                blow_landed = defender_alerted = true;
                damage_done = mons_calc_damage(attack);
                if (damage_done < 1)
                    no_damage_message(attack);
            }
            else
            {
                // A miss alerts the defender only if the attacker was seen.
                if (attacker_seen)
                    defender_alerted = true;
                if (show_messages)
                    mpr_literal(attacker_subject_name(DESC_CAP_THE) + " misses "
                                + defender_object_name() + ".");
            }
        }

        if (damage_done > 0)
        {
            mons_attack_message(attack);
            practise_armour();

            if (defender->can_bleed() && !defender->is_summoned(nullptr, nullptr)
                && !defender->submerged())
            {
                // Capped by the defender's hit points, so this must be worked out before hurt()
                // lowers them.
                const int blood =
                    std::min(blood_from_damage(damage_done, attacker->damage_type(-1)),
                             defender->hit_points());
                splash_blood_at(where, defender->monster_type(), blood, true, true);
            }

            // A head cut off uses the blow up.
            if (check_decapitation(damage_done, attacker->damage_type(attack_number)))
                continue;

            // Reset for each blow, or the extra damage and message of the previous slot would be
            // used again.
            extra_damage = 0;
            effect_message.clear();
            if (attacker != defender)
                mons_apply_attack_flavour(attack);
            if (!effect_message.empty())
                mpr_literal(effect_message);

            // A banished defender is out of reach: it takes no damage from this blow, and the
            // remaining slots are dropped.
            if (was_banished(defender))
            {
                if (chaos_attack && attacker->alive())
                    chaos_weapon_side_effects();
                do_miscast();
                break;
            }

            // The blow and its flavour are dealt as one wound. The brand follows as a second one,
            // because it works only on a defender that survived the first.
            defender->hurt(attacker, damage_done + extra_damage, BEAM_MISSILE, true);

            if (defender->alive())
            {
                // Hurting the defender can cost the attacker its life, and a dead attacker's brand
                // does nothing. An unarmed blow at oneself has no weapon brand to apply either.
                if (!attacker->alive() || (attacker == defender && !weapon))
                {
                    if (miscast_target == defender)
                        do_miscast();
                    break;
                }

                extra_damage = 0;
                effect_message.clear();
                apply_damage_brand();
                if (!effect_message.empty())
                {
                    mpr_literal(effect_message);
                    if (miscast_level == 0)
                        miscast_level = -1;
                }
                if (extra_damage > 0)
                    defender->hurt(attacker, extra_damage, BEAM_MISSILE, true);
            }

            // Reached after either wound, so a kill by the blow and a kill by the brand end the
            // same way.
            if (!defender->alive())
            {
                if (chaos_attack)
                {
                    // Only a monster defender was copied; a killed player leaves no copy, and this
                    // step is skipped.
                    if (defender_copy)
                        chaos_killed_defender(*defender_copy);
                    if (attacker->alive())
                        chaos_weapon_side_effects();
                }
                do_miscast();
                break;
            }

            if (chaos_attack && attacker->alive())
                chaos_weapon_side_effects();
            if (miscast_target == defender)
                do_miscast();
            if (attacker->alive() && miscast_target == attacker)
                do_miscast();
            // The attacker's own miscast or the side effects of chaos may have killed it, so this
            // is tested last.
            if (!attacker->alive())
                break;
        }

        // Seen fighting with it, a cursed launcher in hand shows its curse.
        item_record* held = monster_slot_item(mon, MSLOT_WEAPON);
        if (held && you.can_see(attacker) && is_range_weapon(*held) && held->cursed())
            set_item_ident_flags(*held, ISFLAG_CURSE_KNOWN);
    }

    defender_copy.reset();

    if (was_delayed && defender->atype() == ACT_PLAYER && defender_alerted && !attacker_seen)
        handle_interrupted_swap(false, true, false);
}

bool melee_context::player_killed_defender()
{
    if (defender->alive())
        return false;
    // The effects run first, because they still read the defender's record, which monster_dies
    // then hands over to its death.
    player_hits_monster_effects(true);
    monster_dies(static_cast<monsters&>(*defender), KILL_PLAYER, NON_MONSTER);
    return true;
}

void melee_context::monster_dies(monsters& mon, int killer_type, int killer_index)
{
    std::unique_ptr<monsters> copy;
    // Copied before the death is handled, since chaos_killed_defender needs the monster as it was
    // and runs afterwards.
    if (brand == SPWPN_CHAOS)
        copy = std::make_unique<monsters>(mon);
    // The attitude from before the attack is put back, so that the death is judged by it and not
    // by any change the attack made. A banished monster keeps its current one.
    if (&mon == defender && killer_type != KILL_BANISHED)
        mon.attitude = static_cast<monster_attitude>(defender_attitude_before);
    // A record whose type is already -1 is not sent to its death again.
    if (mon.type != -1)
        monster_death(mon, killer_type, killer_index);
    if (copy)
        chaos_killed_defender(*copy);
}
