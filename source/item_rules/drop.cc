/*
 * Moves items from the pack to the player's square. drop asks for a selection, sorts it, confirms
 * each item and then either drops a single one at once or leaves the list for a DELAY_MULTIDROP.
 * drop_item handles one item and lowers the pack quantity only after the item has been placed, so
 * a failed placement leaves the pack as it was. Worn jewellery and armour are not dropped in the
 * same call: a DELAY_DROP_ITEM is queued once taking them off has been started.
 */
#include "item_rules/drop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actions/delay.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "item_rules/item_leaving.h"
#include "item_rules/item_use.h"
#include "item_rules/jewellery.h"
#include "item_rules/pack_quantity.h"
#include "items/blood_potions.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/stock_messages.h"
#include "religion/religion.h"
#include "travel/stash.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

// Holds the earlier choice when the menu opens, then the confirmed one. The multidrop delay is
// queued with the list's size and no copy of it.
std::vector<item_selection> items_for_multidrop;

static bool worn_in(int slot, int first_eq, int last_eq)
{
    for (int eq = first_eq; eq <= last_eq; ++eq)
        if (you.equip[eq] == slot)
            return true;
    return false;
}

bool drop_item(int slot, int quantity, bool try_offer)
{
    item_record& item = you.inv[slot];
    // A negative or too large quantity means the whole stack: with 5 held, -1 and 9 both become 5.
    if (quantity < 0 || quantity > item.quantity)
        quantity = item.quantity;

    if (worn_in(slot, EQ_LEFT_RING, EQ_AMULET))
    {
        if (!options.easy_unequip)
            mpr("You will have to take that off first.");
        else if (remove_jewellery(slot))
            queue_delay(DELAY_DROP_ITEM, 1, slot, 1);
        return false;
    }

    if (you.equip[EQ_WEAPON] == slot && item.base_type == OBJ_WEAPONS && item_cursed(item))
    {
        mpr("That object is stuck to you!");
        return false;
    }

    if (worn_in(slot, EQ_CLOAK, EQ_BODY_ARMOUR))
    {
        if (!options.easy_unequip)
            mpr("You will have to take that off first.");
        else if (confirm_inscribed_action(item, 'T') && takeoff_armour(slot))
        {
            queue_delay(DELAY_DROP_ITEM, 1, slot, 1);
            // The taking off is what uses the turns.
            you.turn_is_over = false;
        }
        return false;
    }

    // The hands are emptied only if the whole stack goes; dropping 3 of 5 wielded items skips
    // this. A refusal ends the drop before anything has moved.
    if (you.equip[EQ_WEAPON] == slot && quantity == item.quantity
        && !wield_command(true, SLOT_BARE_HANDS, true))
    {
        return false;
    }

    const int feat = grd(you.pos());
    const bool lost = is_deep_liquid_feature(feat);
    // Deep liquid swallows the item, so nothing is placed on the floor and a full level is no
    // obstacle.
    if (!lost && !move_item_to_cell(item, you.pos(), quantity, true))
    {
        mpr("Too many items on this level, not dropping the item.");
        return false;
    }

    mpr_literal(format_whole("You drop %s.",
                             item_name_with_quantity(item, quantity, DESC_NOCAP_A).c_str()));

    if (lost)
    {
        if (!square_silenced(you.pos()))
            mpr(item_fall_sound(feat), MSGCH_SOUND);
        // Only what fell is gone.
        item_record fallen = item;
        // The pack item still has its full count at this point, so the copy's is cut to what was
        // dropped.
        fallen.quantity = static_cast<int16_t>(quantity);
        item_was_destroyed(fallen, NON_MONSTER);
    }
    else if (item.inscription.find("=s") != std::string::npos)
        stash_tracker.add_stash(-1, -1);

    // The potions that stay keep their own timers.
    if (is_blood_potion(item) && quantity < item.quantity)
        for (int i = 0; i < quantity; ++i)
            check_blood_potion_timers(item);

    reduce_inventory_quantity(slot, quantity);
    you.turn_is_over = true;

    if (try_offer && you.religion != GOD_NO_GOD && you.duration[DUR_PRAYER]
        && altar_feature_god(grd(you.pos())) == you.religion)
    {
        offer_items();
    }
    return true;
}

void drop()
{
    if (inv_count() < 1 && you.gold == 0)
    {
        stock_message(STOCK_UNCARRYING);
        return;
    }

    std::vector<item_selection> selected = choose_items_to_drop(items_for_multidrop);
    if (selected.empty())
    {
        stock_message(STOCK_OK_THEN);
        return;
    }

    std::stable_sort(selected.begin(), selected.end(), compare_drop_order);

    items_for_multidrop.clear();
    for (const item_selection& sel : selected)
    {
        // The question names the quantity chosen.
        item_record& item = you.inv[sel.slot];
        const int16_t whole = item.quantity;
        // The count is changed just for the question and put back at once: choosing 3 of 10 asks
        // about 3. A chosen quantity of zero or less asks about the whole stack.
        if (sel.quantity > 0)
            item.quantity = static_cast<int16_t>(sel.quantity);
        const bool confirmed = confirm_inscribed_action(item, 'd');
        item.quantity = whole;
        if (confirmed)
            items_for_multidrop.push_back(sel);
    }

    if (items_for_multidrop.empty())
        stock_message(STOCK_OK_THEN);
    else if (items_for_multidrop.size() == 1)
    {
        // A copy, because clearing the list would leave a reference dangling.
        const item_selection only = items_for_multidrop[0];
        items_for_multidrop.clear();
        // A refusal ("You will have to take that off first.") costs no
        // time; taking something off spends its own.
        drop_item(only.slot, only.quantity, true);
    }
    else
        queue_delay(DELAY_MULTIDROP, static_cast<int>(items_for_multidrop.size()));
}

// Puts unequipped items first, by slot, then equipped ones by equipment index. With slot 2 worn
// and slots 5 and 1 not, the order is 1, 5, 2. An item never comes before itself, as the sort
// requires.
bool compare_drop_order(const item_selection& a, const item_selection& b)
{
    const int eq_a = get_equip_slot(you.inv[a.slot]);
    const int eq_b = get_equip_slot(you.inv[b.slot]);
    if (eq_a != -1 && eq_b != -1)
        return eq_a < eq_b;
    if (eq_a != -1 || eq_b != -1)
        return eq_a == -1;
    return a.slot < b.slot;
}
