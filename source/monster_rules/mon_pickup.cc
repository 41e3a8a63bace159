/*
 * Decides whether a monster takes an item, into which slot, and what it gives up for it.
 * monster_pickup_item first refuses by mood, allegiance and health, then hands over to the rule of
 * the item's class, which compares the item with what is held. A rule that replaces something
 * calls monster_drop_item first and then monster_pickup_into_slot, because an occupied slot only
 * accepts a stack that merges. These two functions keep the monster's inventory slots and the item
 * records in step. Corpses go another way: they are eaten where they are and take no slot. A false
 * result means the item was not taken.
 */
#include "monster_rules/mon_pickup.h"

#include <algorithm>
#include <string>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "item_rules/item_leaving.h"
#include "item_rules/item_value.h"
#include "items/blood_potions.h"
#include "items/god_items.h"
#include "items/item_queries.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_inventory.h"
#include "monsters/mon-util.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_move.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/actor.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/monster_los.h"
#include "world/terrain.h"

REVISION("$Rev: 10531 $");

namespace
{
int torso_size(const monsters& mon) { return mon.body_size(PSIZE_TORSO, false); }

// An empty slot may be passed as null and needs no hands. Whether a weapon takes two hands depends
// on the monster's size, so the same weapon can leave room for a shield on one monster and not on
// another.
bool needs_two_hands(const monsters& mon, const item_record* item)
{
    return item && (item->base_type == OBJ_WEAPONS || item->base_type == OBJ_STAVES)
           && weapon_hands_at_size(*item, torso_size(mon)) == HANDS_TWO;
}

// Wandering monsters, and allies sent after the player, fetch what they
// find and skip most refusals.
bool is_fetching(const monsters& mon)
{
    return mon.behaviour == BEH_WANDER || (monster_is_friendly(mon) && mon.foe == MHITYOU);
}

// What the player lets allies take.
bool friendly_pickup_allows(const item_record& item)
{
    // Setting 1 admits only what an ally dropped, which monster_drop_item marks. Setting 2 adds
    // what the player dropped or threw, and higher values admit everything.
    switch (you.friendly_pickup)
    {
    case 0:
        return false;
    case 1:
        return item.flags & ISFLAG_DROPPED_BY_ALLY;
    case 2:
        return item.flags & (ISFLAG_DROPPED_BY_ALLY | ISFLAG_DROPPED | ISFLAG_THROWN);
    default:
        return true;
    }
}

bool holy_or_good(const monsters& mon) { return mons_is_holy(mon) || god_is_good(mon.god); }

int melee_value(const item_record& weapon)
{
    return weapon_damage_rating(weapon) + weapon_brand_rank(weapon);
}

// The tie-break between items of equal worth: what the item would fetch in
// a shop for what is known of it, twice that when its make suits the
// monster's kind.
int tie_value(const monsters& mon, const item_record& item)
{
    // Example: against a rival of price 80, an item of price 50 whose make suits the monster
    // counts as 100 and wins.
    const int price = shop_price_of(item, true);
    return item_race_matches_monster(item, mon) ? 2 * price : price;
}

// The weapons some uniques and kinds never give up.
bool is_signature_weapon(const monsters& mon, const item_record& weapon)
{
    if (weapon.base_type != OBJ_WEAPONS)
        return false;
    // monster_pickup_melee_weapon asks this about the weapon in hand, and only for monsters that
    // don't wield two: a match there refuses any new melee weapon, however good.
    switch (mon.type)
    {
    case MONS_DAEVA:
        return weapon.sub_type == WPN_BLESSED_EUDEMON_BLADE;
    case MONS_SIGMUND:
        return weapon.sub_type == WPN_SCYTHE;
    case MONS_DAVAROZO:
        return weapon.special == 193;
    case MONS_DAVERUV:
        return weapon.special == 192;
    case MONS_ZERAZAVE:
        return weapon.special == 194;
    default:
        return false;
    }
}

// The slot body armour or a shield takes on this monster, or
// NUM_MONSTER_SLOTS when it does not want it. Bardings go by genus, so that
// the warriors, captains and uniques of a kind wear them too.
int armour_equipment_slot(const monsters& mon, const item_record& item)
{
    // A barding on any other genus gives -1, which monster_pickup_armour takes as a refusal before
    // it looks for a slot. A fitting barding takes the place of body armour and so competes with
    // it.
    const int genus = mons_genus(mon.type);
    if (item.sub_type == ARM_CENTAUR_BARDING)
        return genus == MONS_CENTAUR || genus == MONS_YAKTAUR ? EQ_BODY_ARMOUR : -1;
    if (item.sub_type == ARM_NAGA_BARDING)
        return genus == MONS_NAGA ? EQ_BODY_ARMOUR : -1;
    return get_armour_slot(item);
}

std::string plain_item_name(const item_record& item)
{
    return item_name(item, DESC_PLAIN, false, true);
}

std::string plain_monster_name(const monsters& mon) { return mon.name(DESC_PLAIN, true); }

// A record that names a holder is reported and taken from that holder.
// False only when this slot already holds this very item.
bool settle_old_holder(monsters& mon, item_record& item, int index, int slot)
{
    monsters* holder = item.holding_monster();
    if (!holder)
        return true;
    if (holder == &mon)
    {
        // The item is already where it should go. Going on would find the slot occupied by the
        // item itself and try to merge it with itself.
        if (mon.inv[slot] == index)
        {
            mpr_literal(format_whole("Monster %s already holding item %s.",
                                     plain_monster_name(mon).c_str(),
                                     plain_item_name(item).c_str()),
                        MSGCH_DIAGNOSTICS);
            return false;
        }
        // Held by the same monster in another slot: this is only reported, and the item then moves
        // to the new slot.
        mpr_literal(format_whole("Item %s thinks it's already held by monster %s.",
                                 plain_item_name(item).c_str(), plain_monster_name(mon).c_str()),
                    MSGCH_DIAGNOSTICS);
    }
    else if (holder->type == -1)
        mpr_literal(format_whole("Item %s, held by dead monster, being picked up by monster %s.",
                                 plain_item_name(item).c_str(), plain_monster_name(mon).c_str()),
                    MSGCH_DIAGNOSTICS);
    else
        mpr_literal(format_whole("Item %s, held by monster %s, being picked up by monster %s.",
                                 plain_item_name(item).c_str(), plain_monster_name(*holder).c_str(),
                                 plain_monster_name(mon).c_str()),
                    MSGCH_DIAGNOSTICS);

    // Unlinking clears the holder's slot. A holder that does not list the
    // item at all has nothing to clear, and unlinking would give the record
    // up as damaged: it then simply lies nowhere.
    bool listed = false;
    // The scan covers all slots of the holder, which may be the very monster that is picking up.
    // If the item is listed, its position and link stay as they are, since unlinking needs them.
    for (int s = 0; s < NUM_MONSTER_SLOTS; ++s)
        listed = listed || holder->inv[s] == index;
    if (!listed)
    {
        item.pos.reset();
        item.link = NON_ITEM;
    }
    return true;
}
} // namespace

// --- Moving items ------------------------------------------------------------------

void monster_pickup_message(const monsters& mon, const item_record& item, int near)
{
    // The near argument is a hint about whether the player can see the monster, passed down
    // unchanged through all the functions here.
    if (!visible_to_you_by_hint(mon, near))
        return;
    const std::string what =
        item.base_type == OBJ_GOLD ? std::string("some gold") : item_name(item, DESC_NOCAP_A);
    mpr_literal(
        format_whole("%s picks up %s.", mon.name(DESC_CAP_THE, false).c_str(), what.c_str()),
        MSGCH_PLAIN);
}

// The one way into a slot. An empty slot takes the record itself; an occupied one accepts the item
// only by merging and destroys the picked record, so a caller must not use the item after success
// without looking it up again. Turn energy is spent only on success.
bool monster_pickup_into_slot(monsters& mon, item_record& item, int slot, int near,
                              bool force_merge)
{
    ASSERT(is_valid_item(item));
    ASSERT(slot >= 0 && slot < NUM_MONSTER_SLOTS);
    const int index = mitm_index_of(item);
    // The old holder is settled before anything else, because the unlinking below relies on the
    // record saying truly where it lies.
    if (!settle_old_holder(mon, item, index, slot))
        return false;

    if (slot == MSLOT_WEAPON || slot == MSLOT_ALT_WEAPON)
    {
        // A two-handed weapon pushes the shield out, in either weapon slot. If the shield can't be
        // dropped, the weapon is refused.
        const item_record* shield = monster_slot_item(mon, MSLOT_SHIELD);
        if (shield && needs_two_hands(mon, &item) && !monster_drop_item(mon, MSLOT_SHIELD, near))
            return false;
    }
    // The other way round nothing is given up: a shield is refused while either weapon slot holds
    // a two-handed weapon.
    if (slot == MSLOT_SHIELD
        && (needs_two_hands(mon, monster_slot_item(mon, MSLOT_WEAPON))
            || needs_two_hands(mon, monster_slot_item(mon, MSLOT_ALT_WEAPON))))
        return false;

    const dgn_event pickup_event(DET_ITEM_PICKUP, mon.pos(), 0, coord_def(), index,
                                 mon.monster_index());
    item_record* held = monster_slot_item(mon, slot);
    if (!held)
    {
        // The event goes out while the item still has its old place. Unlinking must come before
        // the new slot and holder are written, because it works from the old position and clears
        // the former holder's slot. Equipping comes last, when the item is properly owned.
        dungeon_event_dispatcher.dispatch_cell_event(pickup_event, mon.pos());
        unlink_item(index);
        mon.inv[slot] = static_cast<short>(index);
        item.set_holding_monster(mon.monster_index());
        monster_pickup_message(mon, item, near);
        monster_equip_item(mon, item, slot, near);
    }
    else
    {
        // Nothing is swapped here. An item that doesn't stack with the held one, or a blood stack
        // without room, is refused, and several class rules rely on this as their final refusal.
        if (!items_stack(*held, item, force_merge) || !blood_stack_has_room(*held, item.quantity))
            return false;
        dungeon_event_dispatcher.dispatch_cell_event(pickup_event, mon.pos());
        // The message is printed before merging, so it names the item as it was picked up and not
        // the combined stack.
        monster_pickup_message(mon, item, near);
        // The timers move before the quantities change.
        merge_item_stacks(item, *held);
        // The picked record must live until its quantity has been added; destroying it is
        // therefore the last step.
        held->quantity = static_cast<int16_t>(held->quantity + item.quantity);
        destroy_item(index);
    }
    monster_lose_pickup_energy(mon);
    return true;
}

// True means that the slot is now empty, whether the item landed on the floor, vanished or sank.
// False leaves it in the slot, so a caller that wants the place for something else has to stop.
bool monster_drop_item(monsters& mon, int slot, int near)
{
    if (slot < 0 || slot >= NUM_MONSTER_SLOTS)
        return false;
    const int index = mon.inv[slot];
    // An empty slot counts as success, so callers may ask for a drop without checking first, and
    // may ask twice.
    if (index == NON_ITEM)
        return true;
    item_record& item = mitm[index];

    // A second weapon is in use only for a monster that fights with both. Taking off can be
    // refused, and then nothing has changed yet.
    const bool in_use = slot == MSLOT_WEAPON || slot == MSLOT_ARMOUR
                        || (slot == MSLOT_ALT_WEAPON && monster_is_dual_wielder(mon));
    if (in_use && !monster_unequip_item(mon, item, slot, near, false))
        return false;

    // Summoned items never reach the floor. The message and the destruction notice both read the
    // record, so they come before destroy_item.
    if (item.flags & ISFLAG_SUMMONED)
    {
        if (visible_to_you_by_hint(mon, near))
            mpr_literal(format_whole("%s %s as %s drops %s!", item_name(item, DESC_CAP_THE).c_str(),
                                     summoned_item_vanish_verb(&mon, item).c_str(),
                                     mon.name(DESC_NOCAP_THE, false).c_str(),
                                     item.quantity > 1 ? "them" : "it"),
                        MSGCH_PLAIN);
        item_was_destroyed(item, mon.monster_index());
        destroy_item(index);
    }
    else
    {
        // The name is taken before the move, since on the floor the item may join a stack and
        // would then read with another count.
        const std::string dropped = item_name(item, DESC_NOCAP_A);
        int obj = index;
        // A monster not yet on the level (one being equipped) has no cell
        // to drop onto.
        if (!in_bounds(mon.pos()) || !copy_item_to_cell(obj, mon.pos()))
        {
            // The item was taken off above but could not be put down, so it is put on again. The
            // test makes sure that the record still exists and is still in this slot.
            if (in_use && is_valid_item(item) && mon.inv[slot] == index)
                monster_equip_item(mon, item, slot, near);
            return false;
        }
        // The floor record is looked up through obj, since it need not be the record that was
        // carried.
        item_record& moved = mitm[obj];
        // This mark is what lets allies pick the item up again under the stricter settings of
        // friendly_pickup_allows.
        if (monster_is_friendly(mon))
            moved.flags |= ISFLAG_DROPPED_BY_ALLY;
        if (visible_to_you_by_hint(mon, near))
            mpr_literal(format_whole("%s drops %s.", mon.name(DESC_CAP_THE, false).c_str(),
                                     dropped.c_str()),
                        MSGCH_PLAIN);
        const int feat = grd(mon.pos());
        // Over deep liquid the item is lost after it was dropped. The drop still counts as done:
        // the slot is emptied below and the result is true.
        if (is_deep_liquid_feature(feat))
        {
            if (can_hear_at(mon.pos()))
            {
                const std::string sound = item_fall_sound(feat);
                if (!sound.empty())
                    mpr(sound, MSGCH_SOUND);
            }
            item_was_destroyed(moved, mon.monster_index());
            destroy_item(obj);
        }
    }
    // Both branches meet here, and only after the item has really gone. The failing paths above
    // return with the slot still filled.
    mon.inv[slot] = NON_ITEM;
    return true;
}

bool monster_eat_corpse(monsters& mon, item_record& corpse, int near)
{
    if (!monster_is_corpse_eater(mon))
        return false;
    if (corpse.base_type != OBJ_CORPSES || corpse.sub_type != CORPSE_BODY)
        return false;

    // The corpse's plus field holds the monster type it came from. A type without a species row
    // counts as weight 0.
    const int type = corpse.plus;
    const int weight = species_row(type) ? mons_type_weight(type) : 0;
    // A meal never takes hit points away: one already above the limit of
    // 100 is kept. The roll is made all the same, so that what a seeded
    // game draws next does not depend on the eater's hit points.
    const int gain = random2(weight) / 100 + 1;
    if (mon.hp < 100)
        mon.hp = std::min(100, mon.hp + gain);
    // The maximum follows the hit points upwards, so a meal can make an eater with a low maximum
    // grow: 50 of 50 with a gain of 6 becomes 56 of 56.
    mon.max_hp = std::max(mon.max_hp, mon.hp);

    // The message and the blood need the corpse as it was, so both come before it is turned into a
    // skeleton or destroyed.
    if (visible_to_you_by_hint(mon, near))
        mpr_literal(format_whole("%s eats %s.", mon.name(DESC_CAP_THE, false).c_str(),
                                 item_name(corpse, DESC_NOCAP_THE).c_str()),
                    MSGCH_PLAIN);

    // Only a fresh corpse bleeds, in proportion to its weight: 750 gives 750 / 150 = 5.
    if (!food_is_rotten(corpse))
        splash_blood_at(mon.pos(), type, weight / 150, true, true);

    // One meal in three leaves the bones of a kind that has them, and for other kinds no roll is
    // made. In every other case the corpse is gone.
    if (mons_type_leaves_skeleton(type) && one_chance_in(3))
        turn_corpse_into_skeleton(corpse);
    else
        destroy_item(mitm_index_of(corpse));

    monster_lose_pickup_energy(mon);
    return true;
}

// --- The missile tests -------------------------------------------------------------

bool monster_may_use_missiles(const monsters& mon)
{
    if (mon.type == MONS_DEEP_ELF_BLADEMASTER)
        return false;
    const bool friendly = monster_is_friendly(mon);
    for (int i = 0; i < NUM_MONSTER_SPELL_SLOTS; ++i)
    {
        // One conjuration among the spells is enough to rule missiles out. Summoning rules them
        // out only for monsters that aren't friendly, so an allied summoner may still shoot.
        const int spell = mon.spells[i];
        if (spell == SPELL_NO_SPELL)
            continue;
        const int schools = spell_schools_of(spell);
        if (schools & SPTYP_CONJURATION)
            return false;
        if (!friendly && (schools & SPTYP_SUMMONING))
            return false;
    }
    return true;
}

bool monster_can_use_missile(const monsters& mon, const item_record& item)
{
    if (!monster_may_use_missiles(mon))
        return false;
    // Things thrown by hand are judged by is_throwable alone. What goes past this test is
    // ammunition that belongs to a launcher.
    if (item.base_type == OBJ_WEAPONS || (item.base_type == OBJ_MISSILES && !has_launcher(item)))
        return is_throwable(&mon, item, false);
    if (item.base_type != OBJ_MISSILES)
        return false;
    // Darts and stones are accepted even without the launcher they belong to.
    if (item.sub_type == MI_DART || item.sub_type == MI_STONE)
        return true;
    // Other ammunition is of use only with a fitting launcher in one of the two weapon slots.
    // Carrying it in the second slot is enough.
    for (int slot : {MSLOT_WEAPON, MSLOT_ALT_WEAPON})
    {
        const item_record* weapon = monster_slot_item(mon, slot);
        if (is_launcher(weapon) && ammo_fits_launcher(item, *weapon))
            return true;
    }
    return false;
}

// --- The class rules ---------------------------------------------------------------

bool monster_pickup_launcher(monsters& mon, item_record& item, int near)
{
    if (!monster_may_use_missiles(mon))
        return false;

    int candidate = -1;
    int held_slot = -1;
    // The search for a launcher goes on past an empty slot, and a later empty slot replaces an
    // earlier one. With both empty the launcher goes to MSLOT_ALT_WEAPON, leaving the first slot
    // for a melee weapon.
    for (int slot : {MSLOT_WEAPON, MSLOT_ALT_WEAPON})
    {
        const item_record* weapon = monster_slot_item(mon, slot);
        if (!weapon)
            candidate = slot;
        else if (is_launcher(weapon))
        {
            held_slot = slot;
            break;
        }
    }
    // No launcher is held. With both slots full of other weapons there is no candidate, and the
    // launcher is refused rather than exchanged for one of them.
    if (held_slot == -1)
        return candidate != -1 && monster_pickup_into_slot(mon, item, candidate, near, false);

    const item_record& held = *monster_slot_item(mon, held_slot);
    const item_record* missiles = monster_missiles(mon);
    // A monster with missiles keeps to the launcher type that uses them; a better launcher of
    // another type would make its ammunition useless.
    if (missiles && weapon_ammo_type(held) != weapon_ammo_type(item))
        return false;
    const int old_value = weapon_damage_rating(held);
    const int new_value = weapon_damage_rating(item);
    // More damage wins outright. At equal damage the new launcher wins only by having a brand
    // where the held one has none, and only if that brand goes with the missiles in hand.
    const bool wins = new_value > old_value
                      || (new_value == old_value && weapon_brand_of(held) == SPWPN_NORMAL
                          && weapon_brand_of(item) != SPWPN_NORMAL
                          && launcher_ammo_brands_compatible(&item, missiles));
    if (!wins || !monster_drop_item(mon, held_slot, near))
        return false;
    return monster_pickup_into_slot(mon, item, held_slot, near, false);
}

// Fills a free hand of a two-weapon wielder without comparing. Otherwise the weapon has to beat a
// held one, and the loop finds the slot it may take: target stays -1 when there is none.
bool monster_pickup_melee_weapon(monsters& mon, item_record& item, int near)
{
    const bool dual = monster_is_dual_wielder(mon);
    if (dual)
    {
        if (mon.inv[MSLOT_WEAPON] == NON_ITEM)
            return monster_pickup_into_slot(mon, item, MSLOT_WEAPON, near, false);
        if (mon.inv[MSLOT_ALT_WEAPON] == NON_ITEM)
            return monster_pickup_into_slot(mon, item, MSLOT_ALT_WEAPON, near, false);
    }

    const int new_value = melee_value(item);
    int target = -1;
    for (int slot : {MSLOT_WEAPON, MSLOT_ALT_WEAPON})
    {
        const item_record* held = monster_slot_item(mon, slot);
        // Only monsters with one weapon get here, as the free hands of the others were filled
        // above. The loop goes on after noting the slot, because a melee weapon in the other slot
        // must still be beaten.
        if (!held)
        {
            if (target == -1)
                target = slot;
            continue;
        }
        // A launcher is neither compared nor replaced, so a monster can keep a launcher and a
        // melee weapon side by side. Two launchers leave no target.
        if (is_launcher(held))
            continue;
        if (!dual && is_signature_weapon(mon, *held))
            return false;

        const int old_value = melee_value(*held);
        // At equal value tie_value decides, and a complete tie keeps the held weapon, which stops
        // a monster from exchanging equal weapons again and again.
        const bool better = new_value > old_value
                            || (new_value == old_value && tie_value(mon, item) > tie_value(mon, *held));
        if (better && !held->cursed())
        {
            // The beaten weapon's slot overrides an empty one noted before. The new weapon thus
            // replaces the old instead of joining it.
            if (!dual)
            {
                target = slot;
                break;
            }
            if (slot == MSLOT_WEAPON)
                target = slot;
            else
            {
                // Of two weapons in hand the weaker goes, the first on a tie.
                const item_record* first = monster_slot_item(mon, MSLOT_WEAPON);
                // Example: a weapon worth 9 against 7 in the first slot and 5 in the second. The
                // first pass targets the first slot, then 7 > 5 moves the target to the second,
                // and the 5 is dropped.
                if (!first || melee_value(*first) > old_value)
                    target = slot;
            }
        }
        else if (!dual)
            return false;
    }

    if (target == -1)
        return false;
    if (mon.inv[target] != NON_ITEM && !monster_drop_item(mon, target, near))
        return false;
    return monster_pickup_into_slot(mon, item, target, near, false);
}

bool monster_pickup_throwable_weapon(monsters& mon, item_record& item, int near)
{
    // No weapon is kept for throwing. Missiles handed over for throwing
    // (darts, javelins and nets of a new monster) take the missile slot.
    if (item.base_type != OBJ_MISSILES)
        return false;
    return monster_pickup_into_slot(mon, item, MSLOT_MISSILE, near, false);
}

bool monster_pickup_weapon(monsters& mon, item_record& item, int near, bool force)
{
    // Force skips this usability test only. The weapon must still win against what is held, so a
    // forced weapon can be refused.
    if (!force && !monster_weapon_usable(mon, item))
        return false;
    if (is_range_weapon(item))
        return monster_pickup_launcher(mon, item, near);
    return monster_pickup_melee_weapon(mon, item, near)
           || monster_pickup_throwable_weapon(mon, item, near);
}

bool monster_pickup_missile(monsters& mon, item_record& item, int near, bool force)
{
    // Works in stages: whether the monster wants missiles at all, then adding to a matching stack,
    // then exchanging a worse one. The held stack is dropped only when a reason to replace it is
    // found.
    const item_record* held = monster_missiles(mon);
    if (!force)
    {
        if (item.sub_type == MI_THROWING_NET)
        {
            // A netted monster must not pocket the net it is caught in.
            if (monster_is_netted(mon) && is_stationary_net(item))
                return false;
        }
        else
        {
            if (monster_has_ranged_spell(mon, true, false))
                return false;
            // Unless it is fetching, a monster ignores fewer than 5 missiles, and ignores any
            // number once it holds more than 6.
            if (!is_fetching(mon) && (item.quantity < 5 || (held && held->quantity > 6)))
                return false;
        }
    }

    // Topping up a matching stack comes before the usability test, so more of the same is accepted
    // even when no launcher for it is at hand.
    if (held && items_stack(*held, item, false))
        return monster_pickup_into_slot(mon, item, MSLOT_MISSILE, near, false);

    if (!force && !monster_can_use_missile(mon, item))
        return false;

    if (held)
    {
        // What the held missiles were, for after they may have been dropped.
        const int held_type = held->sub_type;
        const int held_plus = held->plus;
        const int held_brand = get_ammo_brand(*held);
        const int new_brand = get_ammo_brand(item);
        // A full copy is needed because the loop asks whether the held missiles fit a launcher,
        // and the record may change or disappear once it is dropped.
        const item_record held_copy = *held;

        for (int slot : {MSLOT_WEAPON, MSLOT_ALT_WEAPON})
        {
            const item_record* weapon = monster_slot_item(mon, slot);
            if (!is_launcher(weapon) || !ammo_fits_launcher(item, *weapon))
                continue;
            // Missiles that fit the launcher replace ones that don't, whatever their quality. If
            // both fit, the new ones need a higher plus with the same brand, or a compatible brand
            // against none with a plus at least as high: +1 branded beats +1 plain, +0 branded
            // does not.
            bool replace = !ammo_fits_launcher(held_copy, *weapon);
            if (!replace)
                replace = (item.plus > held_plus && new_brand == held_brand)
                          || (item.plus >= held_plus && held_brand == SPMSL_NORMAL
                              && new_brand != SPMSL_NORMAL
                              && launcher_ammo_brands_compatible(weapon, &item));
            if (replace)
            {
                if (!monster_drop_item(mon, MSLOT_MISSILE, near))
                    return false;
                break;
            }
        }

        // Darts are compared with darts even without a launcher, since they can be thrown by hand.
        // If the loop has already dropped the held ones, a second drop finds an empty slot and
        // returns true.
        if (held_type == MI_DART && item.sub_type == MI_DART
            && (item.plus > held_plus
                || (item.plus == held_plus && held_brand == SPMSL_NORMAL
                    && new_brand != SPMSL_NORMAL))
            && !monster_drop_item(mon, MSLOT_MISSILE, near))
            return false;
    }
    // If nothing was dropped, the slot still holds missiles that don't stack with these, and this
    // call refuses. That is how worse missiles are turned down.
    return monster_pickup_into_slot(mon, item, MSLOT_MISSILE, near, false);
}

bool monster_pickup_armour(monsters& mon, item_record& item, int near, bool force)
{
    ASSERT(item.base_type == OBJ_ARMOUR);
    if (!force && !monster_can_wear_shield_or_armour(mon, item))
        return false;

    const int eq = armour_equipment_slot(mon, item);
    if (eq == -1)
        return false;
    // Without force only body armour and shields are wanted; forced armour may name another place,
    // provided that the monster has a slot for it.
    if (!force && eq != EQ_BODY_ARMOUR && eq != EQ_SHIELD)
        return false;
    const int slot = equipment_slot_to_monster_slot(eq);
    if (slot == NUM_MONSTER_SLOTS)
        return false;

    if (const item_record* held = monster_slot_item(mon, slot))
    {
        if (!force)
        {
            const int old_value = armour_ac(*held);
            const int new_value = armour_ac(item);
            // Equal armour class goes to the tie-break, and a complete tie keeps what is worn.
            // Force skips the comparison and replaces even better armour.
            if (old_value > new_value
                || (old_value == new_value && tie_value(mon, *held) >= tie_value(mon, item)))
                return false;
        }
        // The worn piece has to come off first. If that is refused, the new piece stays where it
        // is.
        if (!monster_drop_item(mon, slot, near))
            return false;
    }
    return monster_pickup_into_slot(mon, item, slot, near, false);
}

bool monster_pickup_wand(monsters& mon, item_record& item, int near)
{
    // A wand with plus 0 is refused, as is any wand for a monster of more than 13 hit dice.
    if (item.plus == 0 || mon.hit_dice > 13)
        return false;
    if (holy_or_good(mon) && is_evil_item(item))
        return false;
    if (const item_record* held = monster_slot_item(mon, MSLOT_WAND))
        if (held->plus != 0 || !monster_drop_item(mon, MSLOT_WAND, near))
            return false;
    return monster_pickup_into_slot(mon, item, MSLOT_WAND, near, false);
}

bool monster_pickup_scroll(monsters& mon, item_record& item, int near)
{
    // Only these three kinds are taken. There is no exchange: with the slot filled, the scroll has
    // to stack with the one held. Potions and miscellany below follow the same rule.
    if (item.sub_type != SCR_TELEPORTATION && item.sub_type != SCR_SUMMONING
        && item.sub_type != SCR_BLINKING)
        return false;
    if (holy_or_good(mon) && is_evil_item(item))
        return false;
    return monster_pickup_into_slot(mon, item, MSLOT_SCROLL, near, false);
}

bool monster_pickup_potion(monsters& mon, item_record& item, int near)
{
    if (item.base_type != OBJ_POTIONS
        || (item.sub_type != POT_SPEED && item.sub_type != POT_INVISIBILITY)
        || !monster_can_drink_potion(mon, item.sub_type))
        return false;
    return monster_pickup_into_slot(mon, item, MSLOT_POTION, near, false);
}

bool monster_pickup_misc(monsters& mon, item_record& item, int near)
{
    if (item.sub_type == MISC_RUNE_OF_ZOT)
        return false;
    if (holy_or_good(mon) && is_evil_item(item))
        return false;
    return monster_pickup_into_slot(mon, item, MSLOT_MISCELLANY, near, false);
}

bool monster_pickup_gold(monsters& mon, item_record& item, int near)
{
    // Gold has no test of its own: it starts the slot or joins the stack already there.
    return monster_pickup_into_slot(mon, item, MSLOT_GOLD, near, false);
}

// --- The entry point ---------------------------------------------------------------

bool monster_pickup_item(monsters& mon, item_record& item, int near, bool force)
{
    if (!force)
    {
        // All of this is skipped for forced pickups, such as handing a new monster its equipment;
        // the class rules below still run.
        const bool fetching = is_fetching(mon);
        const bool friendly = monster_is_friendly(mon);
        const int cls = item.base_type;

        // Badly hurt means under a tenth of the maximum or under 10 points: 12 of 130 counts,
        // since 120 < 130, but 12 of 100 does not. It matters only while the monster is engaged
        // with its foe.
        const bool badly_hurt = mon.hp * 10 < mon.max_hp || mon.hp < 10;
        if (!fetching && badly_hurt && monster_engaged_with_foe(mon))
            return false;

        // This holds for allies even while they are fetching, so miscellany and gold are always
        // left to the player.
        if (friendly
            && (cls == OBJ_MISCELLANY || cls == OBJ_GOLD || !friendly_pickup_allows(item)))
            return false;

        if (!fetching)
        {
            // A monster with something else to do doesn't stop for these classes. Wands, scrolls
            // and potions aren't listed, so it may still take them.
            if (cls == OBJ_ARMOUR || cls == OBJ_CORPSES || cls == OBJ_MISCELLANY
                || cls == OBJ_GOLD)
                return false;
            if (cls == OBJ_WEAPONS || cls == OBJ_MISSILES)
            {
                if (mon.behaviour == BEH_FLEE)
                    return false;
                // The player's dropped and thrown things are left alone.
                if (!friendly && (item.flags & (ISFLAG_DROPPED | ISFLAG_THROWN)))
                    return false;
            }
        }
    }

    // Force reaches the weapon, missile and armour rules. Wands, scrolls, potions, miscellany and
    // gold apply their own tests whether forced or not.
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return monster_pickup_weapon(mon, item, near, force);
    case OBJ_MISSILES:
        return monster_pickup_missile(mon, item, near, force);
    case OBJ_ARMOUR:
        return monster_pickup_armour(mon, item, near, force);
    case OBJ_WANDS:
        return monster_pickup_wand(mon, item, near);
    case OBJ_SCROLLS:
        return monster_pickup_scroll(mon, item, near);
    case OBJ_POTIONS:
        return monster_pickup_potion(mon, item, near);
    case OBJ_MISCELLANY:
        return monster_pickup_misc(mon, item, near);
    case OBJ_GOLD:
        return monster_pickup_gold(mon, item, near);
    case OBJ_BOOKS:
        // Books are taken only when forced; they share the miscellany slot and its test for evil
        // items.
        return force && monster_pickup_misc(mon, item, near);
    case OBJ_CORPSES:
        // A forced meal is treated as near, whatever hint the caller gave, and the hint is reduced
        // to 0 or 1.
        return monster_eat_corpse(mon, item, near != 0 || force ? 1 : 0);
    default:
        return false;
    }
}
