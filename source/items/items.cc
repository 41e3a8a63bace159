#include "items/items.h"

#include "items/item_record.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "world/env.h"

bool item_is_equipped(const item_record& item)
{
    if (item.pos != ITEM_IN_INVENTORY)
        return false;
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
        if (you.equip[eq] == item.link)
            return true;
    return false;
}

bool ammo_fits_launcher(const item_record& missile, const item_record& launcher)
{
    return missile.base_type == OBJ_MISSILES && launcher.base_type == OBJ_WEAPONS
           && weapon_ammo_type(launcher) == missile.sub_type;
}

bool move_item_to_cell(const item_record& item, const coord_def& where)
{
    // Interim: see the header.
    for (int slot = 0; slot < MAX_ITEMS; ++slot)
    {
        if (is_valid_item(mitm[slot]))
            continue;
        mitm[slot] = item;
        mitm[slot].pos = where;
        mitm[slot].link = igrd(where);
        igrd(where) = slot;
        return true;
    }
    return false;
}

void item_colour(item_record& item)
{
    item.colour = 7; // Interim: see the header.
}
