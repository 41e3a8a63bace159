/*
 * Puts items into a monster's inventory by choosing a slot for the item's class and then filling
 * that slot or merging into the stack there. The general entry point sorts items by class, while
 * the potion and missile entry points go straight to their own slot. All of them end in one
 * routine that stores the item's index in mitm, so an item must be a record of mitm that lies
 * nowhere when it is offered. A refusal leaves both the item and the monster unchanged.
 */
#include "monsters/mon_pickup.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_resists.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/actor.h"
#include "world/env.h"

REVISION("$Rev: 10480 $");

// Puts an item that lies nowhere into an inventory slot, or merges it into
// the stack there; false when the slot holds something else.
static bool take_into_slot(monsters& mon, item_record& item, int slot)
{
    // After a successful merge the offered record has been destroyed, so a caller must not go on
    // using its reference when true comes back.
    ASSERT(is_valid_item(item));
    const int index = mitm_index_of(item);
    const int held = mon.inv[slot];
    if (held != NON_ITEM)
    {
        item_record& stack = mitm[held];
        if (!items_stack(stack, item, true))
            return false;
        // A stack of 12 that takes in 5 becomes 17, and the offered record is given up since its
        // quantity now lives in the stack.
        stack.quantity = static_cast<int16_t>(stack.quantity + item.quantity);
        destroy_item(index);
        return true;
    }
    // The slot and the item's holder are set together, so that each side points to the other.
    mon.inv[slot] = static_cast<short>(index);
    item.set_holding_monster(mon.monster_index());
    return true;
}

static bool slot_holds_launcher(const monsters& mon, int slot)
{
    const item_record* item = monster_slot_item(mon, slot);
    return item && item->base_type == OBJ_WEAPONS && is_range_weapon(*item);
}

static bool slot_holds_two_hander(const monsters& mon, int slot)
{
    // The hands needed depend on the monster's body size, so the same weapon may block a shield
    // for one monster and not for another.
    const item_record* item = monster_slot_item(mon, slot);
    return item && (item->base_type == OBJ_WEAPONS || item->base_type == OBJ_STAVES)
           && weapon_hands_at_size(*item, mon.body_size(PSIZE_BODY, false)) == HANDS_TWO;
}

static bool take_weapon(monsters& mon, item_record& item)
{
    const bool empty0 = mon.inv[MSLOT_WEAPON] == NON_ITEM;
    const bool empty1 = mon.inv[MSLOT_ALT_WEAPON] == NON_ITEM;
    int slot = -1;
    if (is_range_weapon(item))
    {
        // The later free slot; the first launcher held ends the search.
        if (!slot_holds_launcher(mon, MSLOT_WEAPON) && !slot_holds_launcher(mon, MSLOT_ALT_WEAPON))
            slot = empty1 ? MSLOT_ALT_WEAPON : empty0 ? MSLOT_WEAPON : -1;
    }
    else if (empty0)
        slot = MSLOT_WEAPON;
    else if (empty1)
        slot = MSLOT_ALT_WEAPON;
    // Only an empty slot is ever chosen above, so weapons are never merged into a held stack, and
    // a monster with both slots full refuses.
    if (slot == -1)
        return false;

    const bool two_handed =
        weapon_hands_at_size(item, mon.body_size(PSIZE_BODY, false)) == HANDS_TWO;
    // A shield rules out a two-hander in either weapon slot; the armour case of
    // monster_pickup_item keeps the same rule from the other side.
    if (two_handed && mon.inv[MSLOT_SHIELD] != NON_ITEM)
        return false;
    return take_into_slot(mon, item, slot);
}

// The inventory slot a piece of armour takes on this monster, or -1.
static int armour_slot_for(const monsters& mon, const item_record& item)
{
    // Bardings go by genus, so that the warriors, captains and uniques of a
    // kind wear them too.
    const int genus = mons_genus(mon.type);
    if (item.sub_type == ARM_CENTAUR_BARDING)
        return genus == MONS_CENTAUR || genus == MONS_YAKTAUR ? MSLOT_ARMOUR : -1;
    if (item.sub_type == ARM_NAGA_BARDING)
        return genus == MONS_NAGA ? MSLOT_ARMOUR : -1;
    const int slot = equipment_slot_to_monster_slot(get_armour_slot(item));
    // The slot count stands for armour that has no monster slot; it becomes -1 so that the caller
    // has one value to test.
    return slot == NUM_MONSTER_SLOTS ? -1 : slot;
}

bool monster_pickup_item(monsters& mon, item_record& item, bool, bool force)
{
    // Without force every item is refused, whatever its class.
    if (!force || !is_valid_item(item))
        return false;

    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return take_weapon(mon, item);
    case OBJ_ARMOUR:
    {
        const int slot = armour_slot_for(mon, item);
        if (slot == -1)
            return false;
        // Both weapon slots count, so a two-hander held as the alternate weapon also keeps the
        // shield out.
        if (slot == MSLOT_SHIELD
            && (slot_holds_two_hander(mon, MSLOT_WEAPON)
                || slot_holds_two_hander(mon, MSLOT_ALT_WEAPON)))
            return false;
        return take_into_slot(mon, item, slot);
    }
    case OBJ_BOOKS:
        if (item.sub_type == MISC_RUNE_OF_ZOT)
            return false;
        return take_into_slot(mon, item, MSLOT_MISCELLANY);
    case OBJ_MISCELLANY:
        if (item.sub_type == MISC_RUNE_OF_ZOT)
            return false;
        return take_into_slot(mon, item, MSLOT_MISCELLANY);
    case OBJ_MISSILES:
    case OBJ_WANDS:
    case OBJ_SCROLLS:
    case OBJ_POTIONS:
    case OBJ_GOLD:
        return take_into_slot(mon, item, item_monster_slot(item));
    // Classes without a case of their own are refused even when forced.
    default:
        return false;
    }
}

bool monster_pickup_potion(monsters& mon, item_record& item, bool)
{
    // The kind of potion is settled before the monster is asked whether it can drink it. There is
    // no force test here, so direct callers get the potion stored at once, or merged when the slot
    // holds a matching stack.
    if (item.base_type != OBJ_POTIONS
        || (item.sub_type != POT_SPEED && item.sub_type != POT_INVISIBILITY)
        || !monster_can_drink_potion(mon, item.sub_type))
        return false;
    return take_into_slot(mon, item, MSLOT_POTION);
}

bool monster_pickup_throwable_weapon(monsters& mon, item_record& item, bool)
{
    if (item.base_type != OBJ_MISSILES)
        return false;
    return take_into_slot(mon, item, MSLOT_MISSILE);
}
