#include "help/equipment_lists.h"

#include <string>
#include <utility>

#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/quiver.h"

REVISION("$Rev: 10527 $");

void show_weapon_list() { note_interim_call("show_weapon_list()"); }
void show_armour_list() { note_interim_call("show_armour_list()"); }
void show_jewellery_list() { note_interim_call("show_jewellery_list()"); }
void adjust_letters() { note_interim_call("adjust_letters()"); }

void swap_inv_slots(int from_slot, int to_slot, bool verbose)
{
    ASSERT(from_slot >= 0 && from_slot < ENDOFPACK && to_slot >= 0 && to_slot < ENDOFPACK);
    // The quiver keeps firing the same items under their new letters.
    preserve_quiver_slots keep_quiver;
    std::swap(you.inv[from_slot], you.inv[to_slot]);
    for (int slot : {from_slot, to_slot})
        if (is_valid_item(you.inv[slot]))
        {
            you.inv[slot].link = static_cast<short>(slot);
            you.inv[slot].slot = static_cast<short>(index_to_letter(slot));
        }
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
    {
        if (you.equip[eq] == from_slot)
            you.equip[eq] = static_cast<int8_t>(to_slot);
        else if (you.equip[eq] == to_slot)
            you.equip[eq] = static_cast<int8_t>(from_slot);
    }
    you.redraw_weapon = true;
    if (!verbose)
        return;
    for (int slot : {to_slot, from_slot})
        if (is_valid_item(you.inv[slot]))
            mpr(item_name(you.inv[slot], DESC_INVENTORY_EQUIP));
}
