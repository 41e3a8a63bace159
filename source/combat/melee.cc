// The melee attack record, its set-up and dispatch, the three entry points
// and the stab classification.
#include "combat/melee.h"

#include "actions/delay.h"
#include "actions/movement.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "magic/sanctuary.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/actor.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "religion/conduct.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10430 $");

static constexpr int EUT_ATTACK = 2; // the energy kind of an attack

// Gives null both for a null actor and for the player, so callers can use the result as a test for
// a monster as well as a cast.
static const monsters* as_monster(const actor* act)
{
    return act && act->atype() == ACT_MONSTER ? static_cast<const monsters*>(act) : nullptr;
}

static monsters* as_monster(actor* act)
{
    return act && act->atype() == ACT_MONSTER ? static_cast<monsters*>(act) : nullptr;
}

// The player sees the actor: always the player, a monster in sight and not
// hidden from the player. (The actor's own visible_to_you still answers yes
// for everything.)
static bool seen_by_player(const actor& act)
{
    return act.atype() == ACT_PLAYER || you.can_see(&act);
}

// The tests run from weakest claim to strongest and each match overwrites the last, so their order
// is the precedence: a fleeing monster that is asleep counts as STAB_ASLEEP. A null attacker
// leaves only the defender's own condition to judge.
int stab_category(const actor* attacker, const actor& defender)
{
    // Scenery and statues cannot fight back, so there is nothing to stab.
    if (defender.has_top_species_flag())
        return STAB_NONE;
    // An attacker who cannot see the target gets no stab, however helpless the target is.
    if (attacker && !attacker->can_see(&defender))
        return STAB_NONE;

    const monsters* mon = as_monster(&defender);
    int category = STAB_NONE;
    // Distraction applies only to the player striking a monster whose foe is someone else; a
    // monster attacker never gets this category.
    if (attacker && attacker->atype() == ACT_PLAYER && mon && mon->foe != MHITYOU
        && !monster_is_erratic(*mon))
    {
        category = STAB_DISTRACTED;
    }
    if (mon && defender.confused())
        category = STAB_CONFUSED;
    if (mon && monster_is_fleeing(*mon))
        category = STAB_FLEEING;
    if (attacker && !attacker->visible_to(&defender))
        category = STAB_INVISIBLE;
    if (mon && monster_is_netted(*mon))
        category = STAB_HELD_IN_NET;
    if (mon && has_enchantment(*mon, ENCH_PETRIFYING))
        category = STAB_PETRIFYING;
    if (mon && has_enchantment(*mon, ENCH_PETRIFIED))
        category = STAB_PETRIFIED;
    // From here the tests also apply when the player is the defender; of the earlier ones, only
    // the invisible attacker does.
    if (defender.paralysed())
        category = STAB_PARALYSED;
    if (defender.asleep())
        category = STAB_ASLEEP;
    return category;
}

// The attacker must not be null, but a missing defender simply gives no advantage.
bool melee_water_advantage(const actor* attacker, const actor* defender)
{
    return defender && attacker->swimming() && defender->floundering();
}

melee_context::melee_context(actor* attacker_in, actor* defender_in, bool unarmed_allowed_in,
                             int attack_number_in)
    : attacker(attacker_in), defender(defender_in), unarmed_allowed(unarmed_allowed_in),
      attack_number(attack_number_in), weapon_skill(SK_UNARMED_COMBAT)
{
    init_attack();
}

// Takes a snapshot of both sides before the blow. Attacker must be set; defender may be null, and
// the fields that describe it are then mostly skipped. Later steps read these fields, so a change
// of weapon or visibility after this point goes unnoticed by them.
void melee_context::init_attack()
{
    weapon = attacker->weapon(attack_number);
    brand = attacker->damage_brand(attack_number);

    // Only random artefacts (unrandarts among them) carry properties; a
    // fixed artefact has none to read.
    if (weapon && weapon->base_type == OBJ_WEAPONS && is_random_artefact(*weapon))
        for (int prop = 0; prop < RAP_NUM_PROPERTIES; ++prop)
            weapon_props[prop] = artefact_property(*weapon, static_cast<artefact_prop_type>(prop));

    // The :: is needed because the member of the same name would otherwise hide the free function.
    weapon_skill = weapon ? ::weapon_skill(*weapon) : SK_UNARMED_COMBAT;
    if (weapon)
    {
        hands_needed = weapon_hands_at_size(*weapon, attacker->body_size(PSIZE_TORSO, false));
        wield_effect = which_fixed_artefact(*weapon);
    }

    shield = attacker->shield();
    if (defender)
        defender_shield = defender->shield();

    water_advantage = melee_water_advantage(attacker, defender);

    // In the arena both sides count as seen, so messages are shown whatever the player's own
    // sight.
    attacker_seen = seen_by_player(*attacker) || yorel_state.arena;
    // True when the player sees the cell but not the actor standing in it.
    attacker_unseen_in_view = !attacker_seen && player_sees_cell(attacker->pos());
    if (defender)
    {
        defender_seen = seen_by_player(*defender) || yorel_state.arena;
        defender_unseen_in_view = !defender_seen && player_sees_cell(defender->pos());
    }
    show_messages = attacker_seen || defender_seen;

    // Kept from before the blow, which may itself change the attitude. It stays 0 when the
    // defender is the player or absent.
    defender_attitude_before = 0;
    if (const monsters* mon = as_monster(defender))
        defender_attitude_before = monster_effective_attitude(*mon);

    // Overrides the caller's permission, so it must follow the constructor's initialisation of the
    // member.
    if (defender && defender->submerged())
        unarmed_allowed = false;

    // Starts with no miscast armed; attack() calls do_miscast() after a player's blow to deal with
    // one that chaos set in the meantime.
    miscast_level = -1;
    miscast_type = 0;
    miscast_target = nullptr;
}

// For a monster the flag is not enough: it must also be gone, so one that bears the flag but is
// still alive does not count.
bool melee_context::was_banished(const actor* act)
{
    if (!act)
        return false;
    // The player stays alive when sent away, so the flag alone answers.
    if (const monsters* mon = as_monster(act))
        return !mon->alive() && (mon->flags & MF_BANISHED) != 0;
    return you.banished;
}

// Accepts null and the player, for whom it does nothing. A mimic the player cannot see keeps its
// disguise.
void melee_context::reveal_mimic(actor* act)
{
    monsters* mon = as_monster(act);
    if (mon && mons_is_mimic(mon->type) && you.can_see(mon))
        mon->flags |= MF_MIMIC_REVEALED;
}

void melee_context::check_angry_weapon()
{
    if (!weapon)
        return;
    const int anger = weapon_props[RAP_ANGRY];
    // The higher the property, the likelier the rage: a value of 1 gives one chance in 2, and 3
    // gives three in 4.
    if (anger > 0 && !one_chance_in(anger + 1))
        attacker->go_berserk(false);
}

// Carries one attack from confirmation to after-effects. It returns false when the player calls it
// off or the attacker fumbles, true when rock takes the blow, and otherwise the result of the
// method for that pair of fighters. The early returns skip the conducts, the sanctuary check and
// the miscast.
bool melee_context::attack()
{
    reveal_mimic(attacker);
    reveal_mimic(defender);

    monsters* mon_defender = as_monster(defender);
    // A true answer means the player backed out. This is asked before the reactions, hunger and
    // energy below, so backing out costs none of them; called_off tells the caller to give the
    // turn back.
    if (attacker->atype() == ACT_PLAYER && mon_defender
        && confirm_attack_on_monster(*mon_defender, false, attacker->pos()))
    {
        called_off = true;
        return false;
    }

    // Confused actors can strike themselves, and that neither provokes a reaction nor wakes an
    // angry weapon.
    if (attacker != defender)
    {
        attacker->react_to_attack(defender);
        check_angry_weapon();
    }

    attacker->change_nutrition(3, true);
    fixed_artefact_attack_effects();

    if (attacker->fumbles_in_water(true))
    {
        attacker->lose_energy(EUT_ATTACK, 1, 1);
        raise_xom_interest(attacker == defender ? 255 : 14, 0, false);
        // A chaos weapon acts up even when the blow never lands, for monsters as well as the
        // player.
        if (brand == SPWPN_CHAOS)
            chaos_weapon_side_effects();
        return false;
    }

    if (attacker == defender && attacker->confused())
        raise_xom_interest(attacker->atype() == ACT_PLAYER ? 255 : 128, 0, false);

    // A wall-dweller inside its rock takes the blow on the rock.
    if (mon_defender && grid_is_solid_at(mon_defender->pos()) && mons_wall_shielded(*mon_defender))
    {
        const std::string feature = plain_feature_name(grd(mon_defender->pos()), 0, false);
        if (attacker->atype() == ACT_PLAYER)
        {
            player_apply_attack_delay();
            if (you.can_see(mon_defender))
                mpr_literal(format_whole("The %s protects %s from harm.", feature.c_str(),
                                         defender->name(DESC_NOCAP_THE, false).c_str()));
            else
                mpr_printf("You hit the %s.", feature.c_str());
        }
        else if (you.can_see(attacker))
        {
            attacker->lose_energy(EUT_ATTACK, 1, 1);
            if (sees_target_index(*defender, MHITYOU))
                mpr_literal(format_whole("%s tries to hit the %s, but is blocked by the %s.",
                                         attacker->name(DESC_CAP_THE, false).c_str(),
                                         defender->name(DESC_PLAIN, false).c_str(),
                                         feature.c_str()));
            else
                monster_message(*as_monster(attacker), " hits something");
        }
        if (brand == SPWPN_CHAOS)
            chaos_weapon_side_effects();
        return true;
    }

    to_hit = calc_to_hit(true);

    // The conducts are recorded before the blow, while the monster is still alive and its attitude
    // unchanged, but held back until the fight is resolved.
    conduct_trigger conducts[3];
    disable_conduct_triggers(conducts);
    if (attacker->atype() == ACT_PLAYER && mon_defender && attacker != defender)
        record_attack_conducts(conducts, *mon_defender, true);

    bool result;
    // The attacker is tested first, so a player striking themselves goes to player_attack, while a
    // monster striking itself ends up in mons_attack_monster.
    if (attacker->atype() == ACT_PLAYER)
        result = player_attack();
    else if (defender->atype() == ACT_PLAYER)
        result = mons_attack_player();
    else
        result = mons_attack_monster();

    // A sanctuary ends when the player or a friendly monster attacks on purpose with either
    // fighter inside it. Blows that are confused, self-inflicted or by monsters not friendly leave
    // it standing.
    if (env.sanctuary_time > 0 && result && !called_off && attacker != defender
        && !attacker->confused()
        && (cell_in_sanctuary(attacker->pos()) || cell_in_sanctuary(defender->pos())))
    {
        const monsters* mon_attacker = as_monster(attacker);
        if (!mon_attacker || monster_is_friendly(*mon_attacker))
            end_sanctuary(true);
    }

    if (attacker->atype() == ACT_PLAYER)
    {
        if (brand == SPWPN_CHAOS)
            chaos_weapon_side_effects();
        do_miscast();
    }

    // Armed now, the triggers apply their conducts as they are destroyed,
    // the last first.
    enable_conduct_triggers(conducts);
    return result;
}

// Returns true only if attack() does. A refusal, at the prompt here or inside attack(), clears
// turn_is_over, while a fumble also returns false but leaves the turn spent.
bool player_attacks_monster(int monster_index, bool unarmed_allowed)
{
    ASSERT(!yorel_state.arena);
    monsters& mon = menv[monster_index];
    melee_context attk(&you, &mon, unarmed_allowed);

    interrupt_argument arg;
    arg.kind = INTERRUPT_DATA_MONSTER;
    arg.data = &mon;
    interrupt_delays(AI_HIT_MONSTER, arg);

    // Asked once, until weapon_warning_given is cleared elsewhere. An unseen monster or a confused
    // player skips it, as the attack may not be deliberate.
    if (you.can_see(&mon) && !you.weapon_warning_given && !you.confused())
    {
        const item_record* wielded = you.weapon(-1);
        // Bare hands, staves and weapons that are not ranged count as proper, so a bow or a
        // wielded potion brings up the question.
        const bool proper = !wielded || (wielded->base_type == OBJ_STAVES)
                            || (wielded->base_type == OBJ_WEAPONS && !is_range_weapon(*wielded));
        // Even a proper weapon is queried after an interrupted swap, provided the weapon slot can
        // be used, since the player may be holding something unintended.
        const bool ask = !proper
                         || (you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED]
                             && equipment_slot_usable(EQ_WEAPON, true));
        if (ask)
        {
            const std::string prompt =
                std::string("Really attack while ")
                + (wielded ? "wielding " + item_name(*wielded, DESC_NOCAP_YOUR) + "? "
                           : "being unarmed?");
            const bool yes = yesno(prompt.c_str(), true, 'n', true, true, false, nullptr);
            tutorial_hint(TEV_WEAPON_SWITCH_ADVICE);
            if (!yes)
            {
                // Leaves before attack() is called, so no food or energy has been spent.
                you.turn_is_over = false;
                return false;
            }
            you.weapon_warning_given = true;
        }
    }

    if (attk.attack())
        return true;
    if (attk.called_off)
        you.turn_is_over = false;
    return false;
}

// Returns false only for a peaceful monster that is not confused, which does nothing at all. A
// miss or a fumble still returns true, because the result of attack() is dropped.
bool monster_attack(monsters& attacker, bool unarmed_allowed)
{
    ASSERT(!yorel_state.arena);
    if (monster_is_peaceful(attacker) && !attacker.confused())
        return false;
    // Comes before the context is built, so the set-up sees the monster as the alert leaves it.
    monster_event(attacker, MEV_ALERT, MHITYOU, coord_def(), true);
    melee_context attk(&attacker, &you, unarmed_allowed);
    attk.attack();
    return true;
}

// Unlike the other two entry points it has no arena assertion, and it passes on the result of
// attack() without checking either side's attitude.
bool monsters_fight(monsters& attacker, monsters& defender, bool unarmed_allowed)
{
    melee_context attk(&attacker, &defender, unarmed_allowed);
    return attk.attack();
}

// The player's stab category against a monster worth judging: one that shows
// what state it is in and is not on the player's side; -1 for any other.
static int judged_stab_category(const monsters& mon)
{
    if (!monster_shows_awareness(mon) || monster_is_friendly(mon))
        return -1;
    return stab_category(&you, mon);
}

bool monster_stab_helpless(const monsters& mon)
{
    const int category = judged_stab_category(mon);
    return category == STAB_PARALYSED || category == STAB_ASLEEP;
}

bool monster_stab_distracted(const monsters& mon)
{
    const int category = judged_stab_category(mon);
    // Depends on the numeric order of the categories: whatever lies strictly between STAB_NONE and
    // STAB_PARALYSED counts, so a category added to the enum must be placed with this in mind.
    return category > STAB_NONE && category < STAB_PARALYSED;
}
