#include "menus/invent.h"

#include <iterator>

#include "foundation/version.h"
#include "items/item_record.h"

REVISION("$Rev: 10470 $");

bool is_in_pack(const item_record& item) { return item.pos == ITEM_IN_INVENTORY; }

std::string item_class_name(int item_class, bool terse)
{
    struct class_names
    {
        const char* heading;
        const char* word;
    };
    static const class_names names[] = {
        {"Hand Weapons", "weapon"}, {"Missiles", "missile"},
        {"Armour", "armour"},       {"Magical Devices", "wand"},
        {"Comestibles", "food"},    {"Books", "?"},
        {"Scrolls", "scroll"},      {"Jewellery", "jewellery"},
        {"Potions", "potion"},      {"Gems", "?"},
        {"Books", "book"},          {"Magical Staves and Rods", "staff"},
        {"Orbs of Power", "orb"},   {"Miscellaneous", "misc"},
        {"Carrion", "carrion"},     {"Gold", "gold"},
    };
    static_assert(std::size(names) == OBJ_GOLD + 1, "one row per item class");
    if (item_class < 0 || item_class > OBJ_GOLD)
        return "";
    return terse ? names[item_class].word : names[item_class].heading;
}
