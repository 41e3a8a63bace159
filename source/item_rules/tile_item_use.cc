/*
 * Turns a press on a pack or floor item into one game command, chosen from the item's class, its
 * sub-type and whether it is worn or wielded. The pack functions take an index into you.inv and
 * the floor ones an index into mitm, and neither kind checks it, so callers must pass an occupied
 * slot. Many branches ask confirm_inscribed_action first, with the key letter of the matching
 * command, and do nothing if it returns false. The file keeps no state of its own; effects come
 * from the commands it calls.
 */
#include "item_rules/tile_item_use.h"

#include "foundation/message.h"
#include "foundation/version.h"
#include "item_rules/books.h"
#include "item_rules/drop.h"
#include "item_rules/evoke.h"
#include "item_rules/fire_command.h"
#include "item_rules/jewellery.h"
#include "item_rules/pickup.h"
#include "item_rules/potion.h"
#include "item_rules/scrolls.h"
#include "item_rules/wear.h"
#include "item_rules/wield.h"
#include "items/decks.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "magic/spl-book.h"
#include "magic/spl-memorise.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player_rules/butcher.h"
#include "player_rules/eating.h"
#include "world/env.h"

REVISION("$Rev: 10501 $");

static bool _slot_equipped(int slot)
{
    // Every equipment slot is searched, the weapon slot included, so a wielded item counts as
    // equipped too.
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
        if (you.equip[eq] == slot)
            return true;
    return false;
}

static bool _edible_corpse(const item_record& item)
{
    // The class is tested first because a sub_type only means a corpse kind within OBJ_CORPSES.
    return item.base_type == OBJ_CORPSES && item.sub_type != CORPSE_SKELETON
           && !food_is_rotten(item);
}

void tile_use_item(int slot)
{
    // The tests below read a copy, so they keep their answers while the
    // command changes the pack.
    const item_record item = you.inv[slot];
    const bool equipped = _slot_equipped(slot);
    const bool wielded = you.equip[EQ_WEAPON] == slot;

    // Armour or jewellery held in the hand also counts as equipped, so without this early exit the
    // switch would try to take it off as if it were worn.
    if (wielded && (item.base_type == OBJ_ARMOUR || item.base_type == OBJ_JEWELLERY))
    {
        wield_command(true, SLOT_BARE_HANDS);
        return;
    }

    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    case OBJ_WANDS:
    case OBJ_STAVES:
    case OBJ_MISCELLANY:
        // Unequipped weapons, staves, decks and the lantern are wielded first. Once in hand they
        // fail this test, so a second press evokes them if they can be evoked and otherwise
        // empties the hand. A wand that is neither evocable nor equipped falls through all three
        // branches and nothing happens.
        if (!equipped
            && (item.base_type == OBJ_WEAPONS || item.base_type == OBJ_STAVES || is_deck(item)
                || (item.base_type == OBJ_MISCELLANY
                    && item.sub_type == MISC_LANTERN_OF_SHADOWS)))
        {
            wield_command(true, slot);
        }
        else if (item_is_evocable(item, false, false, false))
            evoke_command(slot);
        else if (equipped)
            wield_command(true, SLOT_BARE_HANDS);
        return;
    case OBJ_MISSILES:
        if (confirm_inscribed_action(item, 'f'))
            throw_command(slot);
        return;
    case OBJ_ARMOUR:
        // Tested before the split below, so it blocks both putting on and taking off.
        if (player_in_bat_form())
        {
            mpr("You can't wear or remove anything in your present form.");
            return;
        }
        if (!equipped)
        {
            if (confirm_inscribed_action(item, 'W'))
                wear_command(slot);
        }
        else if (confirm_inscribed_action(item, 'T'))
            takeoff_armour(slot);
        return;
    case OBJ_FOOD:
        if (confirm_inscribed_action(item, 'e'))
            eat_food(slot);
        return;
    case OBJ_SCROLLS:
        if (confirm_inscribed_action(item, 'r'))
            read_scroll(slot);
        return;
    case OBJ_JEWELLERY:
        if (!equipped)
        {
            if (confirm_inscribed_action(item, 'P'))
                puton_jewellery(slot);
        }
        else if (confirm_inscribed_action(item, 'R'))
            remove_jewellery(slot);
        return;
    case OBJ_POTIONS:
        if (confirm_inscribed_action(item, 'q'))
            drink_command(slot);
        return;
    case OBJ_BOOKS:
        // These two kinds are read directly; other books lead to memorising a spell.
        if (item.sub_type == BOOK_MANUAL || item.sub_type == BOOK_DESTRUCTION)
        {
            if (confirm_inscribed_action(item, 'r'))
                read_book_item(slot);
        }
        else if (confirm_inscribed_action(item, 'M'))
            memorise_spell_command(slot);
        return;
    case OBJ_CORPSES:
        // The confirmation comes last, so the player is asked only about a corpse that could
        // really be drunk from.
        if (species_lives_on_blood(you.species) && _edible_corpse(item)
            && confirm_inscribed_action(item, 'e'))
            eat_food(slot);
        return;
    default:
        return;
    }
}

void tile_wield_or_throw_item(int slot)
{
    const item_record item = you.inv[slot];
    if (item.base_type == OBJ_WEAPONS && is_throwable(&you, item, false))
    {
        // Declining the throw still ends the function; it must not go on to wield or unwield the
        // weapon.
        if (confirm_inscribed_action(item, 'f'))
            throw_command(slot);
        return;
    }
    if (you.equip[EQ_WEAPON] == slot)
        wield_command(true, SLOT_BARE_HANDS);
    else if (item_is_wieldable(item))
        wield_command(true, slot);
}

void tile_drop_pack_item(int slot) { drop_item(slot, you.inv[slot].quantity); }

void tile_pickup_floor_item(int index) { pickup_single_item(index, mitm[index].quantity); }

void tile_butcher_floor_item(int index)
{
    if (!_edible_corpse(mitm[index]))
        return;
    butcher_corpses(index);
}

void tile_eat_floor_item(int index)
{
    // Both accepted cases, a corpse for a vampire and food for the rest, still have to pass
    // can_ingest below.
    const item_record& item = mitm[index];
    if (item.base_type == OBJ_CORPSES)
    {
        if (!species_lives_on_blood(you.species))
            return;
    }
    else if (item.base_type != OBJ_FOOD || you.is_undead == US_FULLY_UNDEAD
             || species_lives_on_blood(you.species))
    {
        return;
    }
    if (can_ingest(item.base_type, item.sub_type, false, true, true))
        eat_floor_item(index);
}
