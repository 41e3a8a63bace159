// Beams meeting monsters: the hit roll, shields, armour and resistances of a
// damaging beam, its side effects by flavour, the range a hit uses up, the
// hit hooks, statues that crumble and monsters hidden inside walls.
#include "combat/beam_monster.h"

#include "combat/beam.h"

#include <algorithm>

#include "combat/beam_enchant.h"
#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "dungeon_rules/nets.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "magic/sanctuary.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "religion/conduct.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

// Carries a beam's hit on one monster from the first exemptions to the death. affect_monster()
// sends tracers, statues and enchantments their own ways, then has damage_to_monster() work out
// the damage before the beam is known to hit. Only after the hit roll and the shield does
// monster_flavoured_damage() run a second time, now with messages and side effects. The damage
// dealt is the figure from the first run. Range hooks and hit hooks close the hit and may be
// handed a copy of a monster that has died.
REVISION("$Rev: 10512 $");

// A tie hits. The attack is one flat roll from 0 to to_hit - 1, while the defence averages two
// rolls and so stays mostly near its middle. HIT_ALWAYS is a marker and must not reach the dice.
bool beam_hit_roll(int to_hit, int defence)
{
    if (to_hit == HIT_ALWAYS)
        return true;
    const int hit = random2(to_hit);
    return hit >= random2avg(defence, 2);
}

// A cost of 1000 marks a hit that is meant to use up the beam, 0 lets it pass freely and 1 is the
// normal price of passing through. The first matching test decides, so an enchantment is judged
// before the name or the flavour.
int beam::range_cost_of_hit(actor* victim)
{
    int cost;
    if (!passes_through)
        cost = 1000;
    else if (is_enchantment())
        cost = flavour == BEAM_DIGGING ? 0 : 1000;
    else if (name.find("hellfire") != std::string::npos)
        cost = 0;
    else if (is_explosion || bursts_into_cloud || flavour == BEAM_ACID)
        cost = 1000;
    else if (flavour == BEAM_ELECTRICITY)
        cost = 0;
    else
        cost = 1;

    // A tracer sees what lies behind.
    if (is_tracer && cost == 1000)
        cost = 1;

    // Cells of an explosion are not points along a flight, so the range hooks are left out there.
    if (in_explosion_phase)
        return cost;
    // The first hook that returns true ends the list, so the order of the hooks matters.
    for (beam_range_hook hook : range_hooks)
        if (hook(*this, victim, cost))
            break;
    return cost;
}

bool beam::run_hit_hooks(actor* victim, int dmg, int corpse)
{
    bool result = false;
    // The hook call stands left of the || so that each hook runs. The other way round, the first
    // true result would skip the calls of the hooks after it.
    for (beam_hit_hook hook : hit_hooks)
        result = hook(*this, victim, dmg, corpse) || result;
    return result;
}

// ---------------------------------------------------------------------------
// Resistances by flavour.

// Unharmed: " completely resists." when there was damage to resist.
static const char* unharmed_text(int given)
{
    return given > 0 ? " completely resists." : " appears unharmed.";
}

// Runs in two modes. Without messages it only works out the damage; with them it also poisons,
// drains or slows the monster. affect_monster() relies on this by asking for the damage first and
// for the effects once the hit is certain. Both calls have to be given the same damage after
// armour, or the text would not fit the harm.
int monster_flavoured_damage(monsters& mon, beam& bolt, int dmg, bool with_messages)
{
    const int given = dmg;
    auto say = [&](const char* text)
    {
        if (with_messages)
            monster_message(mon, text);
    };

    switch (bolt.flavour)
    {
    case BEAM_FIRE:
    case BEAM_STEAM:
    {
        const bool fire = bolt.flavour == BEAM_FIRE;
        dmg =
            resisted_damage(mon, bolt.flavour, fire ? mon.res_fire() : mon.res_steam(), dmg, true);
        if (dmg == 0)
            say(unharmed_text(given));
        else if (dmg < given)
            say(" resists.");
        else if (dmg > given)
            say(mons_type_is_icy(mon.type) ? " melts!"
                : fire                     ? " is burned terribly!"
                                           : " is scalded terribly!");
        break;
    }
    case BEAM_COLD:
        dmg = resisted_damage(mon, bolt.flavour, mon.res_cold(), dmg, true);
        if (dmg == 0)
            say(unharmed_text(given));
        else if (dmg < given)
            say(" resists.");
        else if (dmg > given)
            say(" is frozen!");
        break;
    case BEAM_ELECTRICITY:
        dmg = resisted_damage(mon, bolt.flavour, mon.res_elec(), dmg, true);
        if (dmg == 0)
            say(unharmed_text(given));
        break;
    case BEAM_ACID:
        dmg = resisted_damage(mon, bolt.flavour, monster_res_acid(mon), dmg, true);
        if (dmg == 0)
            say(unharmed_text(given));
        break;
    case BEAM_POISON:
    {
        const int res = mon.res_poison();
        dmg = resisted_damage(mon, bolt.flavour, res, dmg, true);
        if (dmg == 0 && res > 0)
            say(unharmed_text(given));
        else if (res <= 0 && with_messages && x_in_y_chance(2, 3))
            poison_monster(mon, bolt.kill_category(), 1, false, true);
        break;
    }
    case BEAM_NEGATIVE_ENERGY:
        // A resistance of 3 is full immunity. Below that the damage passes unchanged, and the
        // drain comes on top.
        if (mon.res_negative_energy() == 3)
        {
            say(" completely resists.");
            dmg = 0;
        }
        else if (with_messages)
        {
            // Noted before the drain, because the drain can kill the monster and it might then no
            // longer be seen.
            if (you.can_see(&mon))
                bolt.effect_noticed = true;
            // The usual strength of a draining touch.
            mon.drain_experience(bolt.agent(), false, 3);
            if (bolt.is_players())
                apply_god_conduct(CONDUCT_NECROMANCY, 2, bolt.known_effect);
        }
        break;
    case BEAM_MIASMA:
        if (mon.res_negative_energy() == 3)
        {
            say(" completely resists.");
            dmg = 0;
        }
        else if (with_messages)
        {
            if (mon.res_poison() < 1)
                poison_monster(mon, bolt.kill_category(), 1, false, true);
            // The chance falls with resistance: 1 in 3 at 0, 1 in 5 at 1 and 1 in 7 at 2.
            if (mon.alive() && one_chance_in(2 * mon.res_negative_energy() + 3))
            {
                // The slowing is a small beam of its own. Killer and firer are copied so that the
                // credit stays with the original shooter, and whether it was noticed is passed
                // back afterwards.
                beam slow;
                slow.flavour = BEAM_SLOW;
                slow.base_flavour = BEAM_SLOW;
                slow.killer = bolt.killer;
                slow.firer_index = bolt.firer_index;
                apply_enchantment_to_monster(slow, mon);
                bolt.effect_noticed = bolt.effect_noticed || slow.effect_noticed;
            }
        }
        break;
    case BEAM_POISON_ARROW:
        dmg = resisted_damage(mon, bolt.flavour, mon.res_poison(), dmg, false);
        // A resisting monster still gets 2 levels, forced past its resistance, but only if it is
        // natural or a plant. One that takes full damage gets 4 levels, unforced.
        if (dmg < given)
        {
            say(" partially resists.");
            const int holiness = monster_holiness(mon);
            if (with_messages && (holiness == HOLINESS_NATURAL || holiness == HOLINESS_PLANT))
                poison_monster(mon, bolt.kill_category(), 2, true, true);
        }
        else if (with_messages)
            poison_monster(mon, bolt.kill_category(), 4, false, true);
        break;
    case BEAM_HELLFIRE:
    {
        const int res = mon.res_fire();
        // Resistance 3 and up is immune, and 1 or 2 both halve the damage. Below 0 it grows by a
        // fifth, rounded down: 20 becomes 24 and 9 becomes 10.
        if (res > 2)
        {
            say(unharmed_text(given));
            dmg = 0;
        }
        else if (res > 0)
        {
            say(" partially resists.");
            dmg /= 2;
        }
        else if (res < 0)
        {
            say(mons_type_is_icy(mon.type) ? " melts!" : " is burned terribly!");
            dmg = dmg * 12 / 10;
        }
        break;
    }
    case BEAM_HOLY_ENERGY:
    {
        const int res = mon.res_holy_energy(bolt.agent());
        // A resistance of -1 has no branch and takes the damage as it is. At 0 it is halved, and
        // from -2 down 10 becomes 15.
        if (res > 0)
            dmg = 0;
        else if (res == 0)
            dmg /= 2;
        else if (res < -1)
            dmg = dmg * 3 / 2;
        // The text goes by the final number, so a hit of 1 that is halved to 0 also reads as
        // unharmed.
        say(dmg ? " writhes in agony!" : " appears unharmed.");
        break;
    }
    case BEAM_MAGMA:
        dmg = resisted_damage(mon, bolt.flavour, mon.res_fire(), dmg, true);
        if (dmg < given)
            say(" partially resists.");
        else if (dmg > given)
            say(mons_type_is_icy(mon.type) ? " melts!" : " is burned terribly!");
        break;
    case BEAM_ICE:
        dmg = resisted_damage(mon, bolt.flavour, mon.res_cold(), dmg, true);
        if (dmg < given)
            say(" partially resists.");
        else if (dmg > given)
            say(" is frozen!");
        break;
    default:
        break;
    }
    return dmg;
}

// ---------------------------------------------------------------------------
// Damage.

bool beam::damage_to_monster(monsters& mon, int& rolled, int& after_armour, int& final_damage,
                             std::vector<std::string>& messages)
{
    // A tracer takes the average instead of rolling, so equal shots are judged equally: 3d6 gives
    // 3 * 7 / 2 = 10. The original roll stays in rolled, while the hooks and the water below work
    // on a copy.
    rolled = is_tracer ? damage.num * (damage.size + 1) / 2 : roll_dice(damage.num, damage.size);
    after_armour = final_damage = 0;

    int dmg = rolled;
    // A hook that returns false ends the matter, with both damage figures already at zero for the
    // caller.
    if (!apply_damage_hooks(&mon, dmg, messages))
        return false;

    // A submerged monster can be hurt only by a beam aimed at its spot. Electricity ends in the
    // water, and other beams lose a third, so 15 becomes 10.
    if (mon.submerged())
    {
        if (!aimed_at_spot)
            return false;
        if (flavour == BEAM_ELECTRICITY)
        {
            if (!is_tracer && player_sees_cell(mon.pos()))
                mpr_literal(format_whole("The %s arcs harmlessly into the water.", name.c_str()));
            stop();
            return false;
        }
        dmg = dmg * 2 / 3;
    }

    const int ac = mon.armour_class();
    // Fragments meet the armour three times. Against armour 10 a tracer takes off 5 per round, 15
    // in all, and a real beam 0 to 10 per round.
    const int rounds = flavour == BEAM_FRAGMENTS ? 3 : 1;
    for (int i = 0; i < rounds; ++i)
        dmg -= is_tracer ? (ac + 1) / 2 : random2(ac + 1);
    // Armour can take off more than the beam dealt, and negative damage must not go on to the
    // resistances.
    after_armour = std::max(0, dmg);

    final_damage = monster_flavoured_damage(mon, *this, after_armour, false);
    return true;
}

// For a monster that stands inside a wall. Enchantments reach it regardless. A wall-shielded one
// is reached only by electricity, and only in metal; other monsters can be hit by a direct beam
// but not by a blast or a bursting cloud.
bool beam::reaches_monster_in_wall(const monsters& mon) const
{
    if (is_enchantment())
        return true;
    if (mons_wall_shielded(mon))
        return flavour == BEAM_ELECTRICITY && grd(mon.pos()) == DNGN_METAL_WALL;
    return !is_explosion && !bursts_into_cloud;
}

// Returns false without touching anything when the beam or the target does not fit, and the normal
// handling goes on. True means the statue has been dealt with in full, hooks included, and the
// beam has been stopped.
bool beam::destroy_statue(monsters& mon)
{
    if (flavour != BEAM_DISINTEGRATION && flavour != BEAM_NUKE)
        return false;
    if (!mons_type_is_statue(mon.type, true))
        return false;

    const bool seen = player_sees_cell(mon.pos());
    // The silence at the player's own cell decides. Without sound a visible statue gets another
    // text, and an unseen one gets none.
    if (!square_silenced(you.pos()))
    {
        if (seen)
            mpr("The statue screams as its substance crumbles away!");
        else
            mpr("You hear a hideous screaming!", MSGCH_SOUND);
    }
    else if (seen)
        mpr("The statue twists and shakes as its substance crumbles away!");

    effect_noticed = true;
    tally_effect(mon);
    mon.hurt(agent(), INSTANT_DEATH, flavour, true);
    run_hit_hooks(&mon, INSTANT_DEATH, -1);
    stop();
    return true;
}

// ---------------------------------------------------------------------------
// The whole effect.

static bool is_flying_net(const item_record* item)
{
    return item && item->base_type == OBJ_MISSILES && item->sub_type == MI_THROWING_NET;
}

void beam::affect_monster(monsters& mon)
{
    // The hooks still run here, with no damage and no corpse, so code that follows the beam learns
    // of the monster.
    if (!mon.alive() || flavour == BEAM_DIGGING
        || (name == "great blast of fire" && mon.type == MONS_FIRE_VORTEX))
    {
        run_hit_hooks(&mon, 0, -1);
        return;
    }
    // Tracers leave before anything that can harm, anger or print. Steps with a lasting effect
    // belong below this point.
    if (is_tracer)
    {
        trace_monster(mon);
        return;
    }
    if (flavour == BEAM_VISUAL_EFFECTS)
    {
        monster_event(mon, MEV_DISTURB, firer_index, source, true);
        run_hit_hooks(&mon, 0, -1);
        return;
    }
    if (destroy_statue(mon))
        return;
    if (is_enchantment())
    {
        enchantment_hits_monster(mon);
        return;
    }
    if (mon.submerged() && !aimed_at_spot)
        return;
    // A beam that is to explode does no harm by touching the monster. It only stops, and the
    // monster is hurt when the explosion affects its cell.
    if (is_explosion && !in_explosion_phase)
    {
        stop();
        return;
    }

    int rolled = 0, after_armour = 0, final_damage = 0;
    std::vector<std::string> messages;
    // Worked out ahead of the hit roll because the conduct check below needs to know whether the
    // beam would do damage.
    if (!damage_to_monster(mon, rolled, after_armour, final_damage, messages))
        return;

    // The god judges the attack once this function is done, and only when
    // the beam really hit.
    conduct_trigger conducts[3];
    disable_conduct_triggers(conducts);
    if (harms_monster(mon) && is_players() && final_damage > 0)
    {
        // This comes before the hit roll, so a shot that goes on to miss ends the sanctuary as
        // well.
        if (env.sanctuary_time > 0
            && (cell_in_sanctuary(mon.pos()) || cell_in_sanctuary(you.pos())))
        {
            end_sanctuary(true);
        }
        // An attack counts as known only if the player can see the monster. With the scroll of
        // immolation the effect must also have been known beforehand.
        const bool known =
            you.can_see(&mon) && !(cause_text == "scroll of immolation" && !known_effect);
        record_attack_conducts(conducts, mon, known);
    }

    const bool engulfs = is_explosion || bursts_into_cloud;
    if (!engulfs)
    {
        // An explosion or a bursting cloud skips all of this: it cannot miss or be blocked.
        int hit = to_hit;
        // HIT_ALWAYS must not be halved, or it would no longer be recognised and the beam could
        // miss.
        if (mon.invisible() && !firer_sees_invisible && hit != HIT_ALWAYS)
            hit /= 2;
        // The evasion is rolled once here and again inside the hit roll, so evasion 20 gives a
        // defence of 0 to 19 before the averaging.
        if (!beam_hit_roll(hit, random2(mon.evasion(agent()))))
        {
            if (you.can_see(&mon))
                mpr_literal("The " + name + " misses " + monster_name(mon, DESC_NOCAP_THE) + ".");
            return;
        }
        if (is_blockable() && monster_blocks(mon))
            return;
    }

    tally_effect(mon);
    // Misses and blocks have returned by now, so only a beam that connected is judged.
    enable_conduct_triggers(conducts);

    if (player_sees_cell(mon.pos()))
    {
        const std::string victim =
            you.can_see(&mon) ? monster_name(mon, DESC_NOCAP_THE) : "something";
        mpr_literal("The " + name + (engulfs ? " engulfs " : " hits ") + victim + ".");
    }
    else if (!square_silenced(you.pos()) && flavour == BEAM_MISSILE && is_players())
        mpr_literal("The " + name + " hits something.", MSGCH_SOUND);

    if (is_flying_net(item))
        monster_caught_in_net(mon);
    if (final_damage > 0)
        for (const std::string& message : messages)
            mpr(message, MSGCH_MONSTER_DAMAGE);
    // The result is dropped on purpose: final_damage already holds the figure, and this call is
    // for the messages and side effects. It must get after_armour, since final_damage has been
    // through the resistances once.
    monster_flavoured_damage(mon, *this, after_armour, true);
    // Leaving here keeps a monster that is already dead away from hurt() and monster_death()
    // below, while the range and the hooks are still settled.
    if (!mon.alive())
    {
        // The side effects killed it (poison cannot, draining can).
        range_spent += range_cost_of_hit(&mon);
        run_hit_hooks(&mon, final_damage, -1);
        return;
    }

    if (!engulfs && (flavour == BEAM_MISSILE || flavour == BEAM_MAGIC_MISSILE)
        && !monster_is_summoned(mon) && !mon.submerged())
    {
        // Read before hurt() lowers the hit points. The amount is half the damage after armour, at
        // most the hit points left: damage 9 on a monster with 3 gives 3, and damage 1 gives no
        // blood.
        const int blood = std::min(mon.hp, after_armour / 2);
        if (blood > 0)
            splash_blood_at(mon.pos(), mon.type, blood, true, true);
    }

    // Death may free the slot: the copy answers for the monster afterwards.
    monsters before(mon);
    mon.hurt(agent(), final_damage, flavour, false);
    int corpse = -1;
    monsters* victim = &mon;
    if (mon.alive())
        after_monster_damage(mon, final_damage);
    else
    {
        // The corpse index goes to the hit hooks; for a survivor it stays at -1.
        corpse = monster_death(mon, killer, source_index());
        // A type of -1 means the record has been cleared, so the hooks get the copy made before
        // the damage. If the record still holds the monster, they get the real one.
        if (mon.type == -1)
            victim = &before;
    }

    range_spent += range_cost_of_hit(victim);
    run_hit_hooks(victim, final_damage, corpse);
}
