// The per-tick wear and damage of monster enchantments and the catch-up
// after an absence.
#include "monster_rules/ench_ticks.h"

#include "monster_rules/ench_effects.h"

#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_conditions.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_polymorph.h"
#include "monster_rules/mon_teleport.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player_rules/player_move.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10494 $");

// Polymorph's "any type".
static constexpr int RANDOM_MONSTER_TYPE = 1000;

// One turn of wear for all the records held at the start. Every tick receives its record from the
// copy, so the reference stays valid even when the tick deletes the live one.
void tick_all_enchantments(monsters& mon)
{
    if (mon.enchantments.empty())
        return;
    // Records added during the pass wait for the next one; deleted ones are
    // still visited through the copy.
    const monster_enchantment_map copy = mon.enchantments;
    for (const auto& entry : copy)
    {
        monster_enchantments_tick(mon, entry.second);
        // A tick can kill or dismiss the monster, and the remaining records must not act on it
        // after that.
        if (!mon.alive())
            break;
    }
}

// True when the record ran out and was deleted, with its end effect already run. The degree may
// drop on the way: at degree 3 and maximum 600 the limit is 600 * 5 / 6 = 500, so a duration of
// 498 drops it to degree 2 with 498 as the new maximum.
static bool decay(monsters& mon, const monster_enchantment& e)
{
    return monster_decay_enchantment(mon, e, true);
}

// The monster died of its condition: the record's cause gets the kill.
static bool died_of(monsters& mon, const monster_enchantment& e)
{
    // After a true result the caller must return at once: the death has been handled, and the
    // record must not be worn down any further.
    if (mon.hp > 0)
        return false;
    monster_death(mon, e.killer(), e.kill_agent());
    return true;
}

static void poison_tick(monsters& mon, const monster_enchantment& e)
{
    // Degree 4 deals 1 point for certain and, half the time, 1 to 5 more; up to degree 3 a tick
    // may do nothing. A monster with negative resistance also takes two dice of the degree's size
    // less 1, so 1 to 7 at degree 4.
    int damage = e.degree > 3 ? 1 : 0;
    if (coinflip())
        damage += roll_dice(1, e.degree + 1);
    if (monster_res_poison(mon) < 0)
        damage += roll_dice(2, e.degree) - 1;
    if (damage > 0)
    {
        monster_hurt(mon, nullptr, damage, BEAM_POISON, false);
        if (died_of(mon, e))
            return;
    }
    // Wear comes after the damage, so the poison still hurts in the tick that uses it up.
    decay(mon, e);
}

static void sticky_flame_tick(monsters& mon, const monster_enchantment& e)
{
    // Between 1 and 7 points before fire resistance. When resistance leaves nothing, there is no
    // message or harm, but the flame still wears down.
    const int damage =
        resisted_damage(mon, BEAM_FIRE, monster_res_fire(mon), roll_dice(2, 4) - 1, false);
    if (damage > 0)
    {
        monster_message(mon, " burns!");
        monster_hurt(mon, nullptr, damage, BEAM_STICKY_FIRE, false);
        if (died_of(mon, e))
            return;
    }
    decay(mon, e);
}

static void berserk_tick(monsters& mon, const monster_enchantment& e)
{
    // Nothing more happens until the rage runs out; by then the end effect has scaled the hit
    // points back.
    if (!decay(mon, e))
        return;
    monster_message(mon, " is no longer berserk.");
    delete_enchantment(mon, ENCH_HASTE);
    // One roll serves both records, so fatigue and slowness start with the same length. Haste is
    // removed first: a base speed of 10 goes from 20 back to 10 and then down to 5.
    const int duration = random_range(70, 130);
    add_enchantment(mon, monster_enchantment(ENCH_FATIGUE, 0, KC_OTHER, duration));
    add_enchantment(mon, monster_enchantment(ENCH_SLOW, 0, KC_OTHER, duration));
}

static void rot_tick(monsters& mon, const monster_enchantment& e)
{
    // Rot does its single point of damage only above 1 hit point, so it does not take the last
    // one.
    if (mon.hp > 1 && one_chance_in(3))
    {
        monster_hurt(mon, nullptr, 1, BEAM_MISSILE, true);
        if (!mon.alive())
            return;
        // The maximum shrinks only while it is above the current hit points, so it cannot fall
        // below them: 20 of 20 becomes 19 of 20 and then perhaps 19 of 19.
        if (mon.hp < mon.max_hp && coinflip())
            --mon.max_hp;
    }
    decay(mon, e);
}

// Comes up at random now and then, more readily when it has something in
// view to go for; a badly hurt monster stays down.
static void submerged_tick(monsters& mon)
{
    // Any cloud over its cell keeps the monster down, whatever its kind or health.
    if (env.cgrid(mon.pos()) != NO_CLOUD)
        return;
    if (mon.type == MONS_AIR_ELEMENTAL)
    {
        mon.heal(1, one_chance_in(5));
        if (one_chance_in(5))
            delete_enchantment(mon, ENCH_SUBMERGED);
        return;
    }
    // The cell no longer lets it submerge, so it comes up without a roll.
    if (!monster_can_submerge(mon, grd(mon.pos())))
    {
        delete_enchantment(mon, ENCH_SUBMERGED);
        return;
    }
    // Exactly half counts as badly hurt: 10 of 20 stays down, 11 of 20 goes on to the rolls.
    if (mon.hp <= mon.max_hp / 2)
        return;

    const bool in_view = sees_target_index(mon, MHITYOU);
    const bool unhurt = mon.hp == mon.max_hp;
    bool surface = false;
    // A trapdoor spider does not roll: it stays hidden as long as it lurks and tries to come up
    // once it does not.
    if (mon.type == MONS_TRAPDOOR_SPIDER)
        surface = mon.behaviour != BEH_LURK;
    else
    {
        // These types get an extra roll first: 1 in 50 at any time, or about nine in ten when
        // unhurt and with the player in view. If it fails they still take the common roll below,
        // which is 1 in 200, or about four in five under the same conditions.
        if (mons_type_surfaces_to_strike(mon.type))
        {
            if (one_chance_in(50))
                surface = true;
            else if (in_view && unhurt && !one_chance_in(10))
                surface = true;
        }
        if (!surface)
        {
            if (one_chance_in(200))
                surface = true;
            else if (in_view && unhurt && !one_chance_in(5))
                surface = true;
        }
    }
    // prepare_to_surface can still refuse; the record then stays and the next tick tries again.
    if (surface)
        delete_enchantment(mon, ENCH_SUBMERGED);
}

// One turn in a net: the monster either wriggles out, which wears down the record, or tears at the
// net, which wears down the item. Small monsters tend to do the first, large ones the second.
static void held_tick(monsters& mon, const monster_enchantment& e)
{
    // A monster that cannot struggle makes no progress, so its record does not wear down either.
    if (monster_is_stationary(mon) || monster_cannot_act(mon) || mon.behaviour == BEH_SLEEP)
        return;
    const int net = get_trapping_net(mon.pos(), true);
    // The net is gone from this cell, so nothing holds the monster any more.
    if (net == NON_ITEM)
    {
        delete_enchantment(mon, ENCH_HELD);
        return;
    }
    if (monster_item_use(mon) == ITEM_USE_EATS)
        return;

    // The net's plus is its remaining strength and falls as it is torn.
    const int hold = mitm[net].plus;
    const int size = mon.body_size(PSIZE_BODY, false);
    const bool berserk = has_enchantment(mon, ENCH_BERS);
    const bool confused = monster_is_confused(mon);
    const bool in_view = sees_target_index(mon, MHITYOU);
    const bool perceived = player_can_perceive_monster(mon);

    // random2(5) gives 0 to 4, so size 0 tries to slip out four times in five, size 2 twice in
    // five, and size 4 or more never does. Berserk monsters and dancing weapons always tear
    // instead.
    if (size < random2(5) && !berserk && mon.type != MONS_DANCING_WEAPON)
    {
        if (in_view && !perceived)
            mpr("Something wriggles in the net.");
        else
            monster_message(mon, " struggles to escape the net.");
        if (confused && !one_chance_in(5))
            return;
        // Both steps start from the record as it stood before the tick.
        if (monster_decay_enchantment(mon, e, true))
            return;
        if ((1 - hold) / 2 >= size)
            monster_decay_enchantment(mon, e, true);
        return;
    }

    if (in_view && !perceived)
        mpr("Something wriggles in the net.");
    else
        monster_message(mon, " struggles against the net.");
    if (confused && one_chance_in(3))
        return;

    // The base point has a chance of 1 in 6 at size 0 and 3 in 4 at size 2, and is certain at size
    // 3, where the odds reach 4 to 3.
    int damage = x_in_y_chance(size + 1, 6 - size) ? 1 : 0;
    if (mon.type == MONS_DANCING_WEAPON)
    {
        if (one_chance_in(3))
            ++damage;
        const item_record* weapon = monster_inventory_item(mon, MSLOT_WEAPON);
        if (weapon && can_cut_meat(*weapon))
            ++damage;
    }
    if (size == SIZE_BIG || (size == SIZE_LARGE && coinflip()))
        ++damage;
    // A damaged net tears more easily: at size 2 and plus 0 the roll only reaches 2 and never
    // succeeds, while at plus -5 it runs from 0 to 7 and succeeds half the time.
    if (random2(size - hold + 1) >= 4)
        ++damage;
    if (berserk)
        damage *= 2;
    // Scaled to a speed of 10, with the remainder rounded at random: 3 points at speed 15 make
    // 4.5, so 4 or 5. Speed 0 is left out, as it would cancel the damage.
    if (mon.speed != 0)
        damage = divide_random_round(damage * mon.speed, 10);

    mitm[net].plus = static_cast<int16_t>(mitm[net].plus - damage);
    // The net holds down to -7 and gives way at -8, so one starting at 0 takes 8 points. Damage
    // stays on the item between ticks.
    if (mitm[net].plus >= -7)
        return;
    if (in_view)
    {
        if (perceived)
            mpr_literal("The net rips apart, and " + monster_name(mon, DESC_NOCAP_THE)
                        + " comes free!");
        else
            mpr("All of a sudden the net rips apart!");
    }
    // The net is destroyed before the record goes, so the end effect does not find it and try to
    // free it. The removal is quiet because the ripping message has already been printed.
    destroy_item(net);
    delete_enchantment(mon, ENCH_HELD, true);
}

// e must be a copy and not a reference into the monster's map: the ticks delete or rewrite the
// live record and go on reading e afterwards.
void monster_enchantments_tick(monsters& mon, const monster_enchantment& e)
{
    switch (e.type)
    {
    case ENCH_SLOW:
    case ENCH_HASTE:
    case ENCH_FEAR:
    case ENCH_ABJ:
    case ENCH_BACKLIT:
    case ENCH_CHARM:
    case ENCH_WARY:
    case ENCH_PARALYSIS:
    case ENCH_SICK:
    case ENCH_NEUTRAL:
    case ENCH_PETRIFYING:
    case ENCH_PETRIFIED:
    case ENCH_MAGIC_VULNERABLE:
    case ENCH_SOUL_RIPE:
        decay(mon, e);
        break;
    case ENCH_CONF:
        // Types that are confused by nature never lose the record through wear; the invisible
        // types below are treated the same way.
        if (!mons_type_flag(mon.type, MSF_ALWAYS_CONFUSED))
            decay(mon, e);
        break;
    case ENCH_INV:
        if (!mons_type_flag(mon.type, MSF_INVISIBLE))
            decay(mon, e);
        break;
    case ENCH_POIS:
        poison_tick(mon, e);
        break;
    case ENCH_BERS:
        berserk_tick(mon, e);
        break;
    case ENCH_ROT:
        rot_tick(mon, e);
        break;
    case ENCH_FIRE:
        sticky_flame_tick(mon, e);
        break;
    // A shapeshifter following the player down or up the stairs keeps its
    // form until it has arrived: the level change copies it as it is.
    case ENCH_GLOSHIFTER:
        if (mon.flags & MF_TAKING_STAIRS)
            break;
        // In its own form a glowing shapeshifter changes every tick; in any other form it changes
        // one tick in four.
        if (mon.type == MONS_GLOWING_SHAPESHIFTER || one_chance_in(4))
            polymorph_monster(mon, RANDOM_MONSTER_TYPE, 2, false);
        break;
    case ENCH_SHIFTER:
        if (mon.flags & MF_TAKING_STAIRS)
            break;
        // In its own form it changes at once. Otherwise more hit dice make a form last longer: 5
        // hit dice give 1000 / 15 = 66 in 1000 per tick. The minimum of 1 prevents a division by
        // zero.
        if (mon.type == MONS_SHAPESHIFTER
            || x_in_y_chance(1000 / (std::max(1, static_cast<int>(mon.hit_dice)) * 3), 1000))
        {
            polymorph_monster(mon, RANDOM_MONSTER_TYPE, 2, false);
        }
        break;
    case ENCH_TP:
        // The record is a countdown: the teleport happens in the tick that uses it up.
        if (decay(mon, e))
            teleport_monster(mon, true);
        break;
    case ENCH_SUBMERGED:
        submerged_tick(mon);
        break;
    case ENCH_SHORT_LIVED:
        if (decay(mon, e))
            mon.hp = -1;
        break;
    case ENCH_SLEEP:
        // Removed at its first tick, whatever duration it has left.
        delete_enchantment(mon, ENCH_SLEEP);
        break;
    case ENCH_FATIGUE:
        if (decay(mon, e))
        {
            monster_message(mon, " looks more energetic.");
            // Ends the slowness that berserk_tick added along with the fatigue. Quiet drops only
            // the message; the speed is still restored.
            delete_enchantment(mon, ENCH_SLOW, true);
        }
        break;
    case ENCH_HELD:
        held_tick(mon, e);
        break;
    case ENCH_BLOOD_LUST:
        // Only the duration wears down; the degree stays the same until the record ends.
        monster_decay_enchantment(mon, e, false);
        break;
    default:
        break;
    }
}

// Ends or weakens records in one pass instead of ticking them. The types named below have fixed
// treatment whatever levels is; the rest lose that many degrees.
void monster_timeout_enchantments(monsters& mon, int levels)
{
    if (mon.enchantments.empty())
        return;
    const monster_enchantment_map copy = mon.enchantments;
    for (const auto& entry : copy)
    {
        const monster_enchantment& e = entry.second;
        switch (e.type)
        {
        // These survive untouched, so a shapeshifter, a summoned monster or a submerged one is
        // still what it was.
        case ENCH_NONE:
        case ENCH_SUMMON:
        case ENCH_GLOSHIFTER:
        case ENCH_SHIFTER:
        case ENCH_SUBMERGED:
            break;
        case ENCH_CONF:
            if (!mons_type_flag(mon.type, MSF_ALWAYS_CONFUSED))
                delete_enchantment(mon, ENCH_CONF);
            mon.blink(false);
            break;
        case ENCH_BERS:
            // Unlike berserk_tick, this adds no fatigue or slowness: the rage and its haste simply
            // end.
            delete_enchantment(mon, ENCH_BERS);
            delete_enchantment(mon, ENCH_HASTE);
            break;
        case ENCH_TP:
            // A pending teleport is carried out now instead of being dropped.
            delete_enchantment(mon, ENCH_TP);
            mon.teleport(true, false);
            break;
        case ENCH_FATIGUE:
            delete_enchantment(mon, ENCH_FATIGUE);
            delete_enchantment(mon, ENCH_SLOW);
            break;
        case ENCH_HELD:
            delete_enchantment(mon, ENCH_HELD);
            break;
        default:
            // With levels 2, degree 3 falls to 1, while degree 2 or lower is deleted with its end
            // effect. For an abjuration record that dismisses the monster, hence the test after
            // the switch.
            monster_lower_enchantment_levels(mon, e, levels);
            break;
        }
        if (!mon.alive())
            break;
    }
}
