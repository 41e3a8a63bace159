#include "items/items.h"

#include "items/item_record.h"
#include "items/itemprop.h"
#include "player/player.h"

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
