/*
 * Changes the count of a pack stack and keeps the rest of the player's state in step with it. Both
 * public functions first notify the weapon display and the quiver, then change the quantity, then
 * update the burden unless told to be quiet. A reduction that empties the stack also clears its
 * equipment slots and stops repeated commands.
 */
#include "item_rules/pack_quantity.h"

#include "foundation/state.h"
#include "foundation/version.h"
#include "item_rules/wield.h"
#include "items/item_record.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/stock_messages.h"

REVISION("$Rev: 10819 $");

// What every pack quantity change tells first.
static void note_pack_quantity_change(int obj)
{
    if (you.equip[EQ_WEAPON] == obj)
        you.redraw_weapon = true;
    if (you.quiver)
        you.quiver->on_pack_quantity_changed(obj);
}

void inc_inv_item_quantity(int obj, int amount, bool quiet)
{
    note_pack_quantity_change(obj);
    you.inv[obj].quantity += amount;
    if (!quiet)
        update_burden_state();
}

bool reduce_inventory_quantity(int obj, int amount, bool quiet)
{
    note_pack_quantity_change(obj);
    item_record& item = you.inv[obj];
    bool used_up = false;
    // Taking 3 or 5 from a stack of 3 both use it up, so the quantity never goes below zero here.
    if (item.quantity > amount)
        item.quantity -= amount;
    else
    {
        for (int eq = 0; eq < NUM_EQUIP; ++eq)
            if (you.equip[eq] == obj)
            {
                if (eq == EQ_WEAPON)
                {
                    // The effects run while the slot still points at the weapon; it is cleared
                    // below.
                    unwield_effects(true);
                    stock_message(STOCK_EMPTY_HANDED);
                }
                you.equip[eq] = -1;
            }
        // The other fields stay until the slot is reused.
        item.base_type = OBJ_UNASSIGNED;
        item.quantity = 0;
        item.props.clear();
        yorel_state.stop_cmd_repetition("");
        yorel_state.stop_cmd_redo("");
        used_up = true;
    }
    if (!quiet)
        update_burden_state();
    return used_up;
}
