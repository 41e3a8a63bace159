/*
 * Walks a monster's inventory slots, destroys the item each filled slot names and leaves the slots
 * at NON_ITEM.
 */
#include "monsters/mon_setup.h"

#include "foundation/version.h"
#include "items/items.h"
#include "monsters/monster_record.h"

REVISION("$Rev: 10516 $");

void monster_destroy_inventory(monsters& mon)
{
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
        if (mon.inv[slot] != NON_ITEM)
        {
            destroy_item(mon.inv[slot]);
            mon.inv[slot] = NON_ITEM;
        }
}
