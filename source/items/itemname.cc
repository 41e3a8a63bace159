#include "items/itemname.h"

#include "items/item_record.h"
#include "items/itemprop.h"

std::string item_name(const item_record& item, name_detail_level, bool, bool, bool with_inscription,
                      bool, uint32_t)
{
    // Interim: a plain stand-in until item names are built.
    std::string name;
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        name = item.sub_type < NUM_WEAPONS ? weapon_row(item.sub_type).name : "buggy weapon";
        break;
    case OBJ_ARMOUR:
        name = item.sub_type < NUM_ARMOURS ? armour_row(item.sub_type).name : "buggy armour";
        break;
    case OBJ_MISSILES:
        name = item.sub_type < NUM_MISSILES ? missile_row(item.sub_type).name : "buggy missile";
        break;
    case OBJ_FOOD:
        name = item.sub_type < NUM_FOODS ? food_row(item.sub_type).name : "buggy food";
        break;
    default:
        name = "item";
        break;
    }
    if (with_inscription && !item.inscription.empty())
        name += " {" + item.inscription + "}";
    return name;
}
