#include "items/items.h"

#include "items/item_record.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/quiver.h"

bool item_is_equipped(const item_record& item, bool also_quivered)
{
    if (item.pos != ITEM_IN_INVENTORY)
        return false;
    if (get_equip_slot(item) != -1)
        return true;
    return also_quivered && item.link == quiver_next_item(you.quiver, nullptr);
}

int get_equip_slot(const item_record& item)
{
    if (item.pos != ITEM_IN_INVENTORY || item.link < 0 || item.link >= ENDOFPACK)
        return -1;
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
        if (you.equip[eq] == item.link)
            return eq;
    return -1;
}

bool ammo_fits_launcher(const item_record& missile, const item_record& launcher)
{
    return missile.base_type == OBJ_MISSILES && launcher.base_type == OBJ_WEAPONS
           && weapon_ammo_type(launcher) == missile.sub_type;
}
