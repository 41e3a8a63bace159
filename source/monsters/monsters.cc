#include "monsters/monsters.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "player/actor.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

monsters* monster_at(const coord_def& pos)
{
    if (!map_bounds(pos))
        return nullptr;
    const int index = mgrd(pos);
    return index < MAX_MONSTERS ? &menv[index] : nullptr;
}

mon_inv_type monster_slot_for_item(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return MSLOT_WEAPON;
    case OBJ_MISSILES:
        return MSLOT_MISSILE;
    case OBJ_ARMOUR:
        // Only body armour and shields have a slot of their own.
        if (get_armour_slot(item) == EQ_SHIELD)
            return MSLOT_SHIELD;
        return get_armour_slot(item) == EQ_BODY_ARMOUR ? MSLOT_ARMOUR : NUM_MONSTER_SLOTS;
    case OBJ_WANDS:
        return MSLOT_WAND;
    case OBJ_SCROLLS:
        return MSLOT_SCROLL;
    case OBJ_POTIONS:
        return MSLOT_POTION;
    case OBJ_MISCELLANY:
        return MSLOT_MISCELLANY;
    case OBJ_GOLD:
        return MSLOT_GOLD;
    default:
        return NUM_MONSTER_SLOTS;
    }
}
