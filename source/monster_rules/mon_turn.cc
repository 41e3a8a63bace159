/*
 * Runs the monsters' share of a game turn. run_monster_turns walks the monster table and hands
 * each living monster to _handle_monster_move, which records who is acting, calls monster_turn and
 * settles a death the turn left open. monster_turn adds energy for the time passed, ticks
 * enchantments, then makes passes while the energy lasts; the first action that succeeds ends a
 * pass. The shared chosen_move carries the step picked early in a pass to the fight or move at its
 * end. Many calls can kill the monster or reset its record, so its state is tested again after
 * them.
 */
#include "monster_rules/mon_turn.h"

#include <algorithm>
#include <climits>

#include "combat/beam.h"
#include "combat/melee.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "levelgen/mon_place.h"
#include "levelgen/monster_grid_check.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/ench_ticks.h"
#include "monster_rules/mon_polymorph.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_abilities.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_cloud.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_item_use.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_move_choice.h"
#include "monster_rules/mon_move_do.h"
#include "monster_rules/mon_potions.h"
#include "monster_rules/mon_spell_choice.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_choice.h"
#include "monsters/mon_move.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/mon_statics.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10540 $");

using monstuff::chosen_move;

// The name in debugging messages: plain, and given even when unseen.
static std::string debug_name(const monsters& mon) { return mon.name(DESC_PLAIN, true); }

// Reports an attempt that acted without spending any energy.
static void report_free_action(const monsters& mon, int last_energy, const char* what)
{
    // This only reports. The energy test at the head of the loop in monster_turn is what forces
    // the energy down.
    if (mon.energy == last_energy)
        mpr_literal(
            format_whole("%s for monster '%s' consumed no energy", what, debug_name(mon).c_str()),
            MSGCH_DIAGNOSTICS);
}

static int food_on_floor(const coord_def& pos)
{
    int count = 0;
    // Adds up quantities, not stacks, so the harpy's before and after comparison also notices one
    // item eaten out of a larger stack.
    for (int i = igrd(pos); i != NON_ITEM; i = mitm[i].link)
        if (mitm[i].base_type == OBJ_FOOD)
            count += mitm[i].quantity;
    return count;
}

// --- Regeneration ------------------------------------------------------------------

static void monster_regenerates(monsters& mon)
{
    if (has_enchantment(mon, ENCH_SICK) || !monster_can_regenerate(mon))
        return;
    const int feat = grd(mon.pos());
    // A monster outside the terrain it can live in does not heal. Habitat kind 0 skips the test.
    if (monster_habitat_kind(mon) != 0 && !monster_habitable_grid(mon, feat))
        return;
    const int cloud = cgrid(mon.pos());
    // The tests stop at the first that holds, so the random rolls are made only when no certain
    // reason to heal was found. A regeneration chance of 5 heals one pass in five. It is 1 hit
    // point per pass, so monsters that act more often heal faster.
    const bool heals =
        monster_type_in_kind_set(mon.type, 1)
        || (mon.type == MONS_FIRE_ELEMENTAL
            && (feat == DNGN_LAVA || (cloud != NO_CLOUD && env.cloud[cloud].type == CLOUD_FIRE)))
        || (mon.type == MONS_WATER_ELEMENTAL && is_watery_feature(feat))
        || (mon.type == MONS_AIR_ELEMENTAL && cloud == NO_CLOUD && one_chance_in(3))
        || x_in_y_chance(monster_regen_chance(mon), 25);
    if (heals)
        monster_heal(mon, 1, false);
}

// --- Swapping places inside a sanctuary ------------------------------------------------

static bool swap_in_sanctuary(monsters& mover, monsters& other)
{
    if (monster_is_stationary(other) || monster_is_confused(mover))
        return false;
    // Both cells must lie in the sanctuary; one monster at its edge is not enough.
    if (!cell_in_sanctuary(mover.pos()) || !cell_in_sanctuary(other.pos()))
        return false;
    // The two must be on opposite sides, and by the next test exactly one of them must be fleeing.
    if (monster_peaceful_attitude(mover) == monster_peaceful_attitude(other))
        return false;
    if (monster_is_fleeing(mover) == monster_is_fleeing(other))
        return false;
    // Once the player has pointed the allies at a particular monster, no friendly creature trades
    // places.
    if ((monster_is_friendly(mover) || monster_is_friendly(other)) && you.pet_target != MHITYOU
        && you.pet_target != MHITNOT)
    {
        return false;
    }
    // Each must be able to enter the other's cell, and by the test after this also to live on its
    // terrain, or a swap could strand a swimmer on land.
    if (!mover.can_pass_through(other.pos()) || !other.can_pass_through(mover.pos()))
        return false;
    if (!monster_habitable_grid(mover, grd(other.pos()))
        || !monster_habitable_grid(other, grd(mover.pos())))
    {
        return false;
    }
    const coord_def a = mover.pos();
    const coord_def b = other.pos();
    // Both positions and both grid entries change together. Each target cell is occupied, so two
    // ordinary moves could not do it, and a grid entry left behind would make monster_turn report
    // the monster as detached.
    mover.position = b;
    other.position = a;
    mgrd(b) = static_cast<uint16_t>(mover.monster_index());
    mgrd(a) = static_cast<uint16_t>(other.monster_index());
    if (you.can_see(&mover) && you.can_see(&other))
        mpr_literal(mover.name(DESC_CAP_THE, false) + " and " + other.name(DESC_NOCAP_THE, false)
                    + " swap places.");
    return true;
}

// --- Potions and reaching --------------------------------------------------------------

namespace monstuff
{
bool _handle_potion(monsters& mon)
{
    // An awake monster with a potion considers it on only one pass in three.
    if (monster_is_asleep(mon) || mon.inv[MSLOT_POTION] == NON_ITEM || !one_chance_in(3))
        return false;
    const int slot = mon.inv[MSLOT_POTION];
    item_record& potion = mitm[slot];
    const int kind = potion.sub_type;
    if (!monster_can_drink_potion(mon, kind) || !monster_should_drink_potion(mon, kind))
        return false;

    // Noted before the drink, because drinking can change whether the player sees the monster.
    const bool seen = you.can_see(&mon);
    const int ident = monster_drink_potion(mon, kind);
    // A result of 0 means that the drink showed the player nothing about the kind.
    if (seen && ident != 0)
        set_type_id_state(OBJ_POTIONS, kind, static_cast<item_type_id_state>(ident));

    // A lone blood potion is used up whole just below, so the timers matter only when part of the
    // stack remains.
    if (is_blood_potion(potion) && potion.quantity > 1)
        check_blood_potion_timers(potion);
    // True means the stack is used up. The slot must then be emptied, or it would go on naming an
    // item that no longer exists.
    if (dec_floor_item_quantity(slot, 1))
        mon.inv[MSLOT_POTION] = NON_ITEM;
    mon.lose_energy(6, 1, 1);
    return true;
}

bool _handle_reaching(monsters& mon)
{
    if (mons_is_submerged(mon) || monsters_allied_by_index(mon.monster_index(), mon.foe))
        return false;
    const int slot = mon.inv[MSLOT_WEAPON];
    if (slot == NON_ITEM)
        return false;
    item_record& weapon = mitm[slot];
    if (weapon_brand_of(weapon) != SPWPN_REACHING)
        return false;

    bool attacked = false;
    if (mon.foe == MHITYOU)
    {
        // The distance must be exactly 2, since a neighbour is left to the ordinary attack at the
        // end of the pass. The target must also be the player's present cell, so a remembered
        // position draws no strike.
        if (mon.target == you.pos() && player_sees_cell_no_trans(mon.pos())
            && grid_distance(mon.pos(), you.pos()) == 2)
        {
            attacked = true;
            monster_attack(mon, false);
        }
    }
    else if (mon.foe != MHITNOT && mon.foe < MAX_MONSTERS)
    {
        monsters& foe = menv[mon.foe];
        // The same rule for a monster foe: alive, in sight, still on the targeted cell and exactly
        // two cells away.
        if (foe.alive() && foe.pos() == mon.target && monster_can_see_cell(mon, foe.pos(), false)
            && grid_distance(mon.pos(), foe.pos()) == 2)
        {
            attacked = true;
            monsters_fight(mon, foe, false);
        }
    }
    // A player who sees the wielder strike from two cells away learns the weapon's type. Artefacts
    // are left out.
    if (attacked && !is_artefact(weapon) && you.can_see(&mon))
        set_item_ident_flags(weapon, ISFLAG_TYPE_KNOWN);
    return attacked;
}
} // namespace monstuff

// --- One monster's turn ------------------------------------------------------------

namespace
{
// How the turn ended: the record was reset on the way (no death check),
// or the turn ran to its end.
enum class turn_end
{
    removed,
    normal
};
} // namespace

// A confused monster staggers into a random passable cell around it;
// returns false when its turn must end.
static bool stumble(monsters& mon, int last_energy, bool& next_action)
{
    next_action = false;
    chosen_move = coord_def(0, 0);
    int passable = 0;
    for (radius_iterator ri(mon.pos(), 1, true, false, false); ri; ++ri)
    {
        // Keeps the nth passable cell with chance 1/n, which gives all cells equal odds without a
        // list. With three cells the last is taken one time in three, and the second stays with
        // 1/2 times 2/3, also a third.
        if (mon.can_pass_through(*ri) && one_chance_in(++passable))
            chosen_move = *ri - mon.pos();
    }
    const coord_def dest = mon.pos() + chosen_move;
    monsters* other = monster_at(dest);
    // With nobody in the way, no step at all, or a start inside a sanctuary there is no blow here,
    // and the pass goes on with the new step.
    if (!other || dest == mon.pos() || cell_in_sanctuary(mon.pos()))
        return true;
    if (monsters_fight(mon, *other, true))
    {
        chosen_move = coord_def(0, 0);
        report_free_action(mon, last_energy, "monsters_fight()");
        // The blow was this pass's action; the flag sends the caller on to the next pass.
        next_action = true;
        return true;
    }
    // No fight took place, so the monster takes fright instead, and the event is raised only if
    // the fear was really added. The false result makes the caller leave its loop with energy
    // unspent, which the monster keeps.
    if (add_enchantment(mon, monster_enchantment(ENCH_FEAR, 0, KC_OTHER, 0)))
        monster_event(mon, MEV_SCARE, MHITNOT, dest, true);
    return false;
}

static turn_end monster_turn(monsters* monster)
{
    monsters& mon = *monster;
    const int index = mon.monster_index();

    // Speed 10 over 10 time units gives 10 energy. Speed 5 over 5 units is 25 / 10, rounded at
    // random to 2 or 3. The floor of 1 keeps a very slow monster gaining something each turn.
    if (mon.speed > 0)
        mon.energy += std::max(1, divide_random_round(mon.speed * you.time_taken, 10));

    // A monster of speed 0 gains no energy and so may never reach the cloud handling inside the
    // loop; its cloud is dealt with here.
    if (mon.speed == 0 && cgrid(mon.pos()) != NO_CLOUD && !mons_is_submerged(mon))
        monster_in_cloud(mon);

    // Enchantments tick once per 10 time units, whatever the speed.
    mon.ench_countdown = static_cast<int8_t>(mon.ench_countdown - (you.time_taken & 0xff));
    // A countdown of 3 after 15 time units is -12, which gives two ticks (-2, then 8) and carries
    // the 8 over to the next turn.
    while (mon.ench_countdown < 0)
    {
        mon.ench_countdown = static_cast<int8_t>(mon.ench_countdown + 10);
        tick_all_enchantments(mon);
        // A tick can reset the record, and nothing after that may read it.
        if (mon.type == -1)
            return turn_end::removed;
        // A monster killed by a tick gets no further ticks. Its death is left to
        // _handle_monster_move.
        if (mon.hp <= 0)
            break;
    }

    // Counts down once per turn, however many actions the monster gets.
    if (mon.foe_memory > 0)
        --mon.foe_memory;

    // Put back every turn, so a shapeshifter that has lost the enchantment goes on changing.
    if (mon.type == MONS_GLOWING_SHAPESHIFTER)
        add_enchantment(mon, monster_enchantment(ENCH_GLOSHIFTER, 0, KC_OTHER, 0));
    else if (mon.type == MONS_SHAPESHIFTER)
        add_enchantment(mon, monster_enchantment(ENCH_SHIFTER, 0, KC_OTHER, 0));

    // The counterpart of the BEH_WANDER set after an erratic monster's blow further down: with a
    // foe in mind it goes back to seeking.
    if (mon.foe != MHITNOT && monster_is_wandering(mon) && monster_is_erratic(mon))
        mon.behaviour = BEH_SEEK;

    monster_fix_speed(mon);

    // Without a species row the monster cannot act, but the caller still checks it for death.
    if (!monster_species_row(mon))
        return turn_end::normal;
    // The largest int lets the first pass through the energy comparison below.
    int last_energy = INT_MAX;
    const int move_cost = mons_energy_cost(mon, 0);
    const int swim_cost = mons_energy_cost(mon, 1);
    // Passes spent without moving are charged the cheaper of a walked and a swum step.
    const int non_move_cost = std::min(move_cost, swim_cost);
    // Remembers whether the grid already missed the monster, so the loop reports only a change and
    // not the same state on every pass.
    bool detached = mgrd(mon.pos()) != index;

    while (monster_has_action_energy(mon))
    {
        if (!mon.alive())
            break;
        // Compared after the move to find a step that left the monster where it was.
        const coord_def old_pos = mon.pos();

        if (detached && mgrd(mon.pos()) == index)
        {
            mpr_literal(
                format_whole("Monster %s re-attached itself to mgrd in _handle_monster_move() loop",
                             debug_name(mon).c_str()),
                MSGCH_DIAGNOSTICS);
            detached = false;
        }
        else if (!detached && mgrd(mon.pos()) != index)
        {
            mpr_literal(
                format_whole("Monster %s became detached from mgrd in _handle_monster_move() loop",
                             debug_name(mon).c_str()),
                MSGCH_ERROR);
            mpr("[[[[[[[[[[[[[[[[[[", MSGCH_WARN);
            check_monster_grid();
            mpr("]]]]]]]]]]]]]]]]]]", MSGCH_WARN);
            detached = true;
        }

        // Every pass costs at least 10 energy, so a faulty action that
        // spends nothing cannot loop forever.
        if (mon.energy >= last_energy)
        {
            mpr_literal(format_whole(mon.energy == last_energy
                                         ? "'%s' has same energy as last loop"
                                         : "'%s' has MORE energy than last loop",
                                     debug_name(mon).c_str()),
                        MSGCH_DIAGNOSTICS);
            // Energy and last_energy are now equal, so the next pass lands here as well and takes
            // 10 more: 95, 85, 75 and so on until too little is left to act. A monster caught here
            // does nothing else this turn.
            last_energy -= 10;
            mon.energy = last_energy;
            continue;
        }
        last_energy = mon.energy;

        // Blocks are counted afresh for each action, not for each turn.
        mon.shield_blocks = 0;

        const int cloud = cgrid(mon.pos());
        bool avoid_cloud = false;
        if (cloud != NO_CLOUD)
        {
            int cloud_kind = 0;
            // Asked before the cloud takes effect. The answer also decides further down whether
            // the monster dives and whether a submerged one stays down.
            avoid_cloud = monster_avoids_cloud(mon, cloud, cloud_kind, false);
            // Already below a cloud it shuns, it pays for a swim and gives up the rest of the
            // turn.
            if (avoid_cloud && mons_is_submerged(mon))
            {
                mon.energy -= swim_cost;
                break;
            }
            if (avoid_cloud && mon.type == -1)
            {
                mon.energy -= move_cost;
                break;
            }
            monster_in_cloud(mon);
            // The cloud can remove the monster, and every step below reads its record.
            if (mon.type == -1)
            {
                mon.energy = 1;
                break;
            }
        }

        if (mon.type == MONS_TIAMAT && one_chance_in(3))
        {
            static const int colours[] = {RED, WHITE, DARKGREY, GREEN, MAGENTA};
            mon.colour = colours[random2(5)];
        }

        monster_regenerates(mon);

        // Comes after the cloud and the healing, so a helpless monster still suffers and
        // regenerates. It has to pay for the pass, or the energy test above would catch it.
        if (monster_cannot_act(mon))
        {
            mon.energy -= non_move_cost;
            continue;
        }

        // Brings foe and target up to date before the steps that rely on them. Life is tested
        // again right after it.
        update_monster_behaviour(mon);
        if (!mon.alive())
            break;
        ASSERT(!yorel_state.arena || monster->foe != MHITYOU);
        ASSERT(in_bounds(monster->target) || monster->target.origin());

        // A monster that can submerge escapes the cloud by diving, for half a swim: 10 becomes 5,
        // and a cost of 1 stays 1.
        if (avoid_cloud && monster_can_submerge(mon, grd(mon.pos())) && !mon.caught()
            && !mon.submerged())
        {
            add_enchantment(mon, monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER, 0));
            mon.energy -= std::max(1, swim_cost / 2);
            continue;
        }

        // At speed 100 or more the pass is paid for and skipped, so such a monster never gets to
        // the actions below.
        if (mon.speed >= 100)
        {
            mon.energy -= non_move_cost;
            continue;
        }

        // A harpy looks for food only when peaceful or not next to the player. The chance is one
        // in five, or 1/3 + 2/3 * 1/5 = 7/15 while wandering.
        if (mon.type == MONS_HARPY && !monster_is_fleeing(mon)
            && (monster_is_peaceful(mon) || grid_distance(mon.pos(), you.pos()) > 1)
            && ((monster_is_wandering(mon) && one_chance_in(3)) || one_chance_in(5)))
        {
            const int food_before = food_on_floor(mon.pos());
            expose_floor_items_to_element(BEAM_STEAL_FOOD, mon.pos(), 10);
            // Whether anything was eaten is read from the drop in food. With no drop the pass
            // continues and costs nothing yet.
            if (food_on_floor(mon.pos()) < food_before)
            {
                monster_message(mon, " eats something on the ground.");
                mon.energy -= non_move_cost;
                continue;
            }
        }

        // Neutral and charmed monsters leave items alone, and friendly ones pick up only when the
        // player's setting allows it.
        if (igrd(mon.pos()) != NON_ITEM
            && (monster_item_use(mon) == 4 || monster_item_use(mon) == 1)
            && !monster_is_neutral(mon) && !has_enchantment(mon, ENCH_CHARM)
            && (!monster_is_friendly(mon) || you.friendly_pickup != 0))
        {
            if (handle_pickup(mon))
            {
                if (mon.alive())
                    report_free_action(mon, last_energy, "handle_pickup()");
                continue;
            }
        }

        if (monster_is_lurking(mon) || has_enchantment(mon, ENCH_SUBMERGED))
        {
            // A hidden monster waits, paying for the pass, until it has a foe and its target is at
            // most one cell away.
            if (mon.foe == MHITNOT || grid_distance(mon.target, mon.pos()) > 1)
            {
                mon.energy -= non_move_cost;
                continue;
            }
            if (mons_is_submerged(mon))
            {
                // It stays under at half its hit points or less (10 of 20 stays, 11 rises), when
                // afraid, or below a bad cloud. Removing the enchantment is the surfacing itself,
                // so it must be the last test.
                if (mon.hp <= mon.max_hp / 2 || has_enchantment(mon, ENCH_FEAR) || avoid_cloud
                    || !delete_enchantment(mon, ENCH_SUBMERGED))
                {
                    mon.energy -= non_move_cost;
                    continue;
                }
            }
            mon.behaviour = BEH_SEEK;
        }

        // A netted monster pays here and chooses no step. It can still use the abilities and items
        // below, but the move at the end is skipped.
        if (monster_is_netted(mon))
            lose_move_or_swim_energy(mon);
        else if (!monster_is_petrified(mon))
        {
            // Sets chosen_move for the end of the pass; a confused monster has it replaced in
            // stumble.
            monster_choose_move(mon);
            if (monster_is_confused(mon, true)
                || (mon.type == MONS_AIR_ELEMENTAL && mons_is_submerged(mon)))
            {
                bool next_action = false;
                if (!stumble(mon, last_energy, next_action))
                    break;
                if (next_action)
                    continue;
            }
        }

        monster_nearby_ability(mon);

        // Sleeping, wandering and berserk monsters use no spells, items or missiles and go
        // straight on to the step.
        if (!monster_is_asleep(mon) && !monster_is_wandering(mon)
            && !has_enchantment(mon, ENCH_BERS))
        {
            beam pbolt;
            pbolt.source = mon.pos();
            pbolt.target = mon.target;
            pbolt.firer_index = index;

            const bool friendly_or_near =
                monster_is_friendly(mon) || sees_target_index(mon, mon.foe);
            if (friendly_or_near || mon.type == MONS_TEST_SPAWNER)
            {
                bool acted;
                // The coin decides which kind is tried first. The second is tried only when the
                // first did nothing, so at most one of them acts in a pass.
                if (coinflip())
                    acted = monster_special_ability(mon, pbolt) || monster_choose_spell(mon, pbolt);
                else
                    acted = monster_choose_spell(mon, pbolt) || monster_special_ability(mon, pbolt);
                if (acted)
                {
                    report_free_action(mon, last_energy, "spell or special");
                    continue;
                }
            }
            // Items are tried in a fixed order, potion, scroll, wand, then reaching, and the first
            // one used ends the pass.
            if (friendly_or_near)
            {
                if (monstuff::_handle_potion(mon))
                {
                    report_free_action(mon, last_energy, "_handle_potion()");
                    continue;
                }
                if (monstuff::_handle_scroll(mon))
                {
                    report_free_action(mon, last_energy, "_handle_scroll()");
                    continue;
                }
                if (monstuff::_handle_wand(mon, pbolt))
                {
                    report_free_action(mon, last_energy, "_handle_wand()");
                    continue;
                }
                if (monstuff::_handle_reaching(mon))
                {
                    report_free_action(mon, last_energy, "_handle_reaching()");
                    continue;
                }
            }
            // Throwing stands outside the test for a foe in sight, so it is tried even when that
            // test failed.
            if (monstuff::_handle_throw(mon, pbolt))
            {
                report_free_action(mon, last_energy, "_handle_throw()");
                continue;
            }
        }

        if (!monster_is_netted(mon))
        {
            // With no step chosen this is the monster's own cell, which is why the test below
            // leaves out the monster itself.
            const coord_def dest = mon.pos() + chosen_move;
            monsters* other = in_bounds(dest) ? monster_at(dest) : nullptr;
            if (other && other != &mon && !monsters_allied_by_index(index, other->monster_index()))
            {
                // The swap is tried before the fight, since the two are on opposite sides and
                // would otherwise come to blows. It costs one step.
                if (swap_in_sanctuary(mon, *other))
                {
                    lose_move_or_swim_energy(mon);
                    continue;
                }
                if (monsters_fight(mon, *other, true))
                {
                    // After a blow an erratic monster breaks off towards a random target.
                    if (monster_is_erratic(mon))
                    {
                        mon.behaviour = BEH_WANDER;
                        pick_random_target(mon);
                    }
                    // Cleared so that a later pass that chooses no step does not repeat this one.
                    chosen_move = coord_def(0, 0);
                    report_free_action(mon, last_energy, "monsters_fight()");
                    continue;
                }
            }

            if (dest == you.pos())
            {
                ASSERT(!yorel_state.arena);
                // A peaceful monster that is not confused never strikes the
                // player (monster_attack refuses it): it goes on to the move
                // as a friendly one does, where the step is paid for.
                const bool refuses = monster_is_peaceful(mon) && !mon.confused();
                if (!monster_is_friendly(mon) && !refuses)
                {
                    // The step may lead into the player while the monster was after something
                    // else, so foe and target are turned to the player before the blow.
                    mon.foe = MHITYOU;
                    mon.target = you.pos();
                    monster_attack(mon, true);
                    if (monster_is_erratic(mon))
                    {
                        mon.behaviour = BEH_WANDER;
                        pick_random_target(mon);
                    }
                    report_free_action(mon, last_energy, "monster_attack()");
                    chosen_move = coord_def(0, 0);
                    continue;
                }
            }

            if (invalid_monster(&mon) || monster_is_stationary(mon))
            {
                // Charged only when the pass has cost nothing so far, so that a monster is not
                // made to pay twice.
                if (mon.energy == last_energy)
                    mon.energy -= non_move_cost;
                continue;
            }

            // A monster held in place, a refused move and a move that ends on the starting cell
            // all cost the cheaper step, so each such pass uses up energy.
            if (monster_cannot_move(mon))
                mon.energy -= non_move_cost;
            else if (!monster_do_move(mon) || mon.pos() == old_pos)
                mon.energy -= non_move_cost;
        }

        update_mesmeriser(mon, false);

        if (mon.alive())
        {
            // The move may have changed what the monster sees, and after the last pass this is the
            // state it carries into the next turn.
            update_monster_behaviour(mon);
            ASSERT(in_bounds(monster->target) || monster->target.origin());
        }
    }
    return turn_end::normal;
}

namespace monstuff
{
void _handle_monster_move(monsters* monster)
{
    monster->hp = std::min(monster->hp, monster->max_hp);
    // A monster placed since its last chance to act loses this turn: the flag is cleared and
    // nothing else happens.
    if (monster->flags & MF_JUST_PLACED)
    {
        monster->flags &= ~MF_JUST_PLACED;
        return;
    }

    enter_monster_action(yorel_state, monster);
    // Pops the acting monster on every way out, unless something reached
    // from the turn already forgot it.
    struct acting_guard
    {
        monsters* mon;
        ~acting_guard()
        {
            if (yorel_state.acting_monster() == mon)
                leave_monster_action(yorel_state, mon);
        }
    } guard{monster};

    if (monster_turn(monster) == turn_end::removed)
        return;
    // A turn that ran to its end can still leave an emptied record, because the cloud steps break
    // out of the loop with type -1. Only a record that still holds a monster may be handed on for
    // its death.
    if (monster->type != -1 && monster->hp <= 0)
        monster_death(*monster, KILL_MISC, NON_MONSTER, false, false);
}
} // namespace monstuff

void run_monster_turns()
{
    init_monstuff_statics();
    std::fill(std::begin(monstuff::moved_this_turn), std::end(monstuff::moved_this_turn), false);

    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[i];
        // Each record is tested when its turn comes, so a monster killed earlier in the walk is
        // skipped, and one placed in a later slot is reached and spends its turn on
        // MF_JUST_PLACED.
        if (!mon.alive() || monstuff::moved_this_turn[i])
            continue;
        const coord_def old_pos = mon.pos();
        monstuff::_handle_monster_move(&mon);
        // The position means something only while the record still holds a monster, so validity is
        // tested first.
        if (!invalid_monster(&mon) && mon.pos() != old_pos)
            monstuff::moved_this_turn[i] = true;

        // Once the player is banished the remaining monsters get no turn, and the mesmerisers'
        // hold is dropped, both the list and the duration.
        if (you.banished)
        {
            if (you.duration[DUR_MESMERISED])
            {
                you.mesmerisers.clear();
                you.duration[DUR_MESMERISED] = 0;
            }
            break;
        }
    }

    // Creatures placed in slots the walk had already passed still carry the flag. Without this
    // they would lose the whole of the next turn as well.
    for (monsters& mon : menv)
        mon.flags &= ~MF_JUST_PLACED;
}
