/*
 * Decides whom a net catches, how a held creature gets free and how the items on a cell drop down
 * a shaft. The player's hold is a counter in you.attribute[ATTR_HELD], a monster's hold is the
 * enchantment ENCH_HELD, and the net item carries a stationary mark plus its wear in `plus`. A
 * hold therefore has two sides, and code that ends one clears the creature's state and also
 * unmarks or destroys the net. For the player, free_self_from_net weighs tearing against slipping
 * and hands the winning strength to player_tears or player_slips.
 */
#include "dungeon_rules/nets.h"

#include <algorithm>
#include <string>

#include "actions/delay.h"
#include "actions/interrupts.h"
#include "combat/beam.h"
#include "dungeon_rules/terrain_change.h"
#include "dungeon_rules/transit.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_colour.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player_rules/player_move.h"
#include "travel/running.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10482 $");

// Forms and brands that matter for tearing a net.
static constexpr int FORM_BLADE_HANDS = 2;
static constexpr int BRAND_FLAMING = 1;
static constexpr int BRAND_VORPAL = 11;
// Body sizes: above this a net cannot hold the creature.
static constexpr int NET_MAX_BODY_SIZE = 5;
static constexpr int BODY_SIZE_MEDIUM = 3;

void set_net_holding_at(const coord_def& where)
{
    // With a net already holding here there is nothing to do, so repeated calls do not mark a
    // second net.
    if (get_trapping_net(where, true) != NON_ITEM)
        return;
    const int net = get_trapping_net(where, false);
    if (net == NON_ITEM)
        return;
    if (mitm[net].quantity > 1)
    {
        // Only one net of a stack holds: the rest lie beside it.
        item_record rest;
        // The copy is taken before the original is marked stationary, so the spare nets do not
        // carry that mark. They do keep the same wear.
        rest.base_type = mitm[net].base_type;
        rest.sub_type = mitm[net].sub_type;
        rest.plus = mitm[net].plus;
        rest.plus2 = mitm[net].plus2;
        rest.special = mitm[net].special;
        rest.flags = mitm[net].flags;
        // Must be read before the stack is cut to one below: a stack of 5 leaves 4 here and 1
        // holding.
        rest.quantity = mitm[net].quantity - 1;
        item_colour(rest);
        mitm[net].quantity = 1;
        set_item_stationary(mitm[net]);
        move_item_to_cell(rest, where, rest.quantity, false);
        return;
    }
    set_item_stationary(mitm[net]);
}

static int player_size() { return you.body_size(PSIZE_BODY, false); }

bool player_caught_in_net()
{
    if (player_size() > NET_MAX_BODY_SIZE)
        return false;
    const bool flying = you.flight_kind() == FL_FLY;
    // A clear-headed flyer gets away every time, a confused one with one chance in three.
    if (flying && (!you.confused() || one_chance_in(3)))
    {
        mpr("You dart out from under the net!");
        return false;
    }
    // A second net does not set the counter back to its start. The result is false here too, so
    // true means newly caught.
    if (you.attribute[ATTR_HELD])
        return false;

    // Any value above zero means held. Slipping counts it down, so this start value sets how long
    // an escape by slipping takes.
    you.attribute[ATTR_HELD] = NET_HOLD_START;
    mpr("You become entangled in the net!");
    halt_running();
    if (flying)
    {
        mpr("You fall like a stone!");
        // A netted flyer over plain ground only stops flying; only lava and
        // deep water swallow them.
        const dungeon_feature_type feat = grd(you.pos());
        if (is_deep_liquid_feature(feat))
            fall_into_feature(you.pos(), false, feat);
    }
    abort_current_delay();
    return true;
}

static void player_slips(int strength, int net)
{
    if (you.duration[DUR_HASTE] > 0)
        ++strength;
    if (player_size() == BODY_SIZE_MEDIUM)
        strength += coinflip();
    // The cap bounds the speed of slipping. From 10, strength 4 goes 10, 6, 2 and frees on the
    // third try, while strength 1 needs ten tries.
    strength = std::min(strength, 4);

    if (you.attribute[ATTR_HELD] > strength)
    {
        mpr(strength > 2 ? "You try to slip out of the net." : "You struggle to escape the net.");
        you.attribute[ATTR_HELD] -= strength;
        return;
    }
    mpr(strength > 2 ? "You slip out of the net!" : "You break free from the net!");
    you.attribute[ATTR_HELD] = 0;
    // The net stays on the cell with its wear unchanged and merely stops holding.
    remove_item_stationary(mitm[net]);
}

static void player_tears(int strength, int net, bool cutting)
{
    // Doubled before the coin flip and the cap, so a berserk pull of 3 becomes 6 and is then cut
    // to 5.
    if (you.duration[DUR_BERSERKER] > 0)
        strength *= 2;
    if (player_size() == BODY_SIZE_MEDIUM)
        strength += coinflip();
    strength = std::min(strength, 5);

    const int wear = mitm[net].plus - strength;
    // Wear is stored on the net, so damage adds up over turns. A net at 0 pulled with strength 5
    // goes to -5 and holds, and the next such pull takes it to -10, below NET_WEAR_LIMIT, and
    // breaks it.
    mitm[net].plus = wear;
    if (wear >= NET_WEAR_LIMIT)
    {
        // A strong pull slices or gashes the net; a weak one only struggles.
        if (strength > 3)
            mpr_printf("You %s into the net.", cutting ? "slice" : "tear a large gash");
        else
            mpr("You struggle against the net.");
        // A failed tear may also loosen the hold by one or two, but both steps ask for a counter
        // above 1. It thus stays at 1 or more here, and the player remains held until the net
        // breaks or they slip out.
        if (you.attribute[ATTR_HELD] > 1 && coinflip())
        {
            --you.attribute[ATTR_HELD];
            if (you.attribute[ATTR_HELD] > 1 && wear < -random2(5))
                --you.attribute[ATTR_HELD];
        }
        return;
    }
    const char* verb =
        cutting ? (strength > 3 ? "slice" : "cut") : (strength > 3 ? "shred" : "rip");
    mpr_printf("You %s the net and break free!", verb);
    // Destroying the net removes the item side of the hold, the next line the player's side.
    destroy_item(net);
    you.attribute[ATTR_HELD] = 0;
}

void free_self_from_net()
{
    const int net = get_trapping_net(you.pos(), true);
    // The counter can outlast its net. With no net holding on this cell the player is simply free.
    if (net == NON_ITEM)
    {
        you.attribute[ATTR_HELD] = 0;
        return;
    }
    const int wear = mitm[net].plus;
    const int size = player_size();
    // The two scores start as opposites: size 5 gives tear 2 and slip -2, size 1 gives tear -2 and
    // slip 2, size 3 gives 0 for both. Big bodies lean to tearing, small ones to slipping.
    int tear = size - 3;
    int slip = 3 - size;

    const item_record* wpn = you.weapon(0);
    const bool blade_hands = you.attribute[ATTR_CURRENT_FORM] == FORM_BLADE_HANDS;
    // A wielded weapon comes first, so blade hands and claws add nothing while one is held, even
    // if it cannot cut.
    if (wpn)
    {
        tear += can_cut_meat(*wpn);
        const int brand = weapon_brand_of(*wpn);
        tear += brand == BRAND_FLAMING || brand == BRAND_VORPAL;
    }
    else if (blade_hands)
        tear += 2;
    else if (player_has_usable_claws(you, true))
    {
        const int claws = player_claws_level(you, true);
        // Level 1 claws help half the time, level 2 adds 1 and level 3 adds 2.
        tear += claws == 1 ? coinflip() : claws - 1;
    }

    if (you.duration[DUR_BERSERKER] > 0)
        tear += 2;
    if (x_in_y_chance(you.stat_str, 18))
        ++tear;
    if (x_in_y_chance(you.stat_dex, 12))
        ++slip;
    if (x_in_y_chance(player_evasion(), 20))
        ++slip;
    // Watching monsters raise both scores alike: the effort grows by one without changing which
    // score leads.
    if (monsters_in_view_exist(true, true, false))
    {
        ++tear;
        ++slip;
    }
    if (you.confused())
    {
        // Confusion takes from one score, slipping first. Both tests need a value above 1, so
        // neither score is pushed below zero by this step.
        if (slip > 1)
            --slip;
        else if (tear > 1)
            tear -= 2;
    }
    // A worn net makes both ways easier. Tear is raised first because the slip test below compares
    // against the raised value.
    if (wear < 0)
    {
        tear += random2(-wear / 3 + 1);
        // While the counter is above 4 and tearing leads, slipping gets no bonus, which keeps the
        // player at the tearing already begun.
        if (!(you.attribute[ATTR_HELD] > 4 && slip < tear))
            slip += random2(-wear / 2) + 1;
    }

    // The sign picks the way: zero or below tears, above zero slips, and a tie tears. Tear 2 and
    // slip 1 give -2, tear -1 and slip 1 give 1. The larger score cannot be negative, since the
    // two start as opposites and confusion leaves the one it lowers at zero or more.
    const int v = tear >= slip ? -tear : slip;
    if (v > 0)
        player_slips(v, net);
    else
    {
        const bool cutting = blade_hands || (wpn && can_cut_meat(*wpn));
        // A pull of strength 0 counts as 1, so every tearing attempt wears the net.
        player_tears(std::max(1, -v), net, cutting);
    }
}

void clear_trapping_net()
{
    // The net is looked up at the player's present position, so this must run while they still
    // stand on the netted cell.
    if (!you.attribute[ATTR_HELD] || !in_bounds(you.pos()))
        return;
    const int net = get_trapping_net(you.pos(), true);
    if (net != NON_ITEM)
        remove_item_stationary(mitm[net]);
    you.attribute[ATTR_HELD] = 0;
}

void untangle_monster(monsters& mon)
{
    // The turn is spent even when no net turns out to hold the monster.
    you.turn_is_over = true;
    const int net = get_trapping_net(mon.pos(), true);
    if (net == NON_ITEM)
    {
        delete_enchantment(mon, ENCH_HELD);
        return;
    }
    const bool perceived = player_can_perceive_monster(mon);
    const int size = static_cast<int>(mon.body_size(PSIZE_BODY, false));
    const int skill = you.skills[SK_TRAPS_DOORS];
    const int paralysed = mon.paralysed() ? random2(5) : 0;
    const int hidden = perceived ? 0 : random2(5) + 3;

    // Skill and the monster's paralysis help, while its size and not being perceived hinder. The
    // comparison is strict, so a tie fails.
    const int effort = random2(skill + 2) + paralysed;
    if (effort > random2(2 * size + 3) + hidden)
    {
        delete_enchantment(mon, ENCH_HELD);
        remove_item_stationary(mitm[net]);
        if (perceived)
            mpr_literal(format_whole("You free %s.", monster_name(mon, DESC_NOCAP_THE).c_str()));
        else
            mpr("You loosen the net.");
        return;
    }

    bool came_apart = false;
    // Clumsiness damages the net, less often with more skill and dexterity: skill 4 and dexterity
    // 12 make it one chance in ten.
    if (one_chance_in(skill + you.stat_dex / 2))
    {
        --mitm[net].plus;
        mpr("You tear at the net.");
        // A net at -7 drops to -8 here and breaks, so a botched attempt can still free the
        // monster.
        if (mitm[net].plus < NET_WEAR_LIMIT)
        {
            mpr("Whoops! The net comes apart in your hands!");
            delete_enchantment(mon, ENCH_HELD);
            destroy_item(net);
            came_apart = true;
        }
    }
    if (!came_apart)
    {
        if (perceived)
            mpr_literal(format_whole("You fail to remove the net from %s.",
                                     monster_name(mon, DESC_NOCAP_THE).c_str()));
        else
            mpr("You fail to remove the net.");
    }
    // Reached after a failure or a broken net, since a clean removal has returned above. The
    // player learns from attempts that did not go well.
    if (const int deftness = random2(you.stat_dex); deftness > random2(2 * size) + 5)
        you.exercise(SK_TRAPS_DOORS, random2(size / 2) + 1);
}

static bool oozes_through_nets(int type)
{
    return type == MONS_OOZE || type == MONS_PULSATING_LUMP;
}

void monster_caught_in_net(monsters& mon)
{
    if (static_cast<int>(mon.body_size(PSIZE_BODY, false)) > NET_MAX_BODY_SIZE)
    {
        // For a monster too big to hold, the net is destroyed rather than just unmarked.
        const int net = get_trapping_net(mon.pos(), true);
        if (net != NON_ITEM)
            destroy_item(net);
        if (player_sees_cell(mon.pos()))
        {
            if (player_can_perceive_monster(mon))
                mpr_literal(format_whole("The net rips apart, and %s comes free!",
                                         monster_name(mon, DESC_NOCAP_THE).c_str()));
            else
                mpr("All of a sudden the net rips apart!");
        }
        return;
    }
    const bool insubstantial = monster_type_insubstantial(mon.type);
    if (insubstantial || oozes_through_nets(mon.type))
    {
        // Such a monster gets no ENCH_HELD, so the net must lose its mark or it would go on
        // counting as holding with nobody in it.
        const int net = get_trapping_net(mon.pos(), true);
        if (net != NON_ITEM)
            remove_item_stationary(mitm[net]);
        monster_message(mon, insubstantial ? " drifts right through the net!"
                                           : " oozes right through the net!");
        return;
    }
    add_enchantment(mon, monster_enchantment(ENCH_HELD, 0, KC_OTHER));
}

void net_trap_catches_monster(monsters& mon, const beam& net)
{
    // Too big a body is passed over without a message, and no net item is touched anywhere in this
    // function.
    if (static_cast<int>(mon.body_size(PSIZE_BODY, false)) > NET_MAX_BODY_SIZE)
        return;
    if (monster_type_insubstantial(mon.type))
    {
        // Told only of a monster the player sees: in sight and not hidden.
        if (you.can_see(&mon))
            mpr_literal(format_whole("The net passes right through %s!",
                                     monster_name(mon, DESC_NOCAP_THE).c_str()));
        return;
    }
    // Kept from before the enchantment is added, so the fall at the end goes by how the monster
    // moved when the net came down.
    const bool flying = mon.airborne();
    // The same odds as for the player: a confused flyer still escapes one time in three.
    if (flying && !(mon.confused() && !one_chance_in(3)))
    {
        monster_message(mon, " darts out from under the net!");
        return;
    }
    if (oozes_through_nets(mon.type))
    {
        monster_message(mon, " oozes right through the net!");
        return;
    }
    if (mon.caught())
        return;
    add_enchantment(mon, monster_enchantment(ENCH_HELD, 0, KC_OTHER));
    // The nameless message is for a cell in sight whose monster the player cannot perceive.
    if (!player_sees_cell(mon.pos()) || player_can_perceive_monster(mon))
        monster_message(mon, " is caught in the net!");
    else
        mpr("Something gets caught in the net!");
    if (flying)
    {
        monster_message(mon, " falls like a stone!");
        // The one use of the beam: its killer and firer are passed on for a death in the terrain
        // below.
        monster_terrain_death(mon, mon.pos(), net.killer, net.firer_index);
    }
}

void handle_items_on_shaft(const coord_def& where, bool open_shaft)
{
    const level_id here = current_level_id();
    if (!shaft_allowed_here(here))
        return;
    // A destination equal to the present level means there is nowhere to fall, and the items stay.
    const level_id dest = shaft_destination_of(level_position{here, where});
    if (dest == here)
        return;
    int link = igrd(where);
    if (link == NON_ITEM)
        return;

    // The cell lets go of its item chain before the records are cleared, so it does not point at
    // emptied slots.
    igrd(where) = NON_ITEM;
    const bool seen = cell_seen(where);
    // Reached with at least one item on the cell, so an empty shaft cell is not revealed here.
    if (seen && open_shaft)
    {
        mpr("A shaft opens up in the floor!");
        grd(where) = DNGN_TRAP_NATURAL;
    }
    while (link != NON_ITEM)
    {
        item_record& item = mitm[link];
        // The link must be read before clear() empties the record, or the rest of the chain would
        // be lost.
        const int next = item.link;
        if (is_valid_item(item))
        {
            if (seen)
                mpr_literal(format_whole("%s falls through the shaft.",
                                         item_name(item, DESC_INVENTORY).c_str()));
            add_item_to_transit(dest, item);
        }
        item.clear();
        link = next;
    }
}
