/*
 * Finds an item kind by building the name of one kind after another and comparing it with the
 * wanted text. A table gives the number of sub types to try in each class, and a blank item run
 * through the item namer supplies each name. Nothing is cached, so a failed lookup has named every
 * kind in the table.
 */
#include "items/item_lookup.h"

#include <iterator>

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "player/skills2.h"

REVISION("$Rev: 1 $");

// The sub types of each class 0..15; the unused classes have none.
static const int sub_types_per_class[] = {
    NUM_WEAPONS, NUM_MISSILES, NUM_ARMOURS, NUM_WANDS, NUM_FOODS, 0, NUM_SCROLLS, 45, NUM_POTIONS,
    0,           50,           24,          1,         22,        0, 1};
static_assert(std::size(sub_types_per_class) == OBJ_GOLD + 1, "one count per class");

static std::string plain_kind_name(int cls, int sub, int plus)
{
    item_record item;
    item.base_type = static_cast<item_class_type>(cls);
    item.sub_type = static_cast<uint8_t>(sub);
    item.plus = static_cast<int16_t>(plus);
    item.quantity = 1;
    item.flags = ISFLAG_TYPE_KNOWN;
    return lowercase_string(item_name(item, DESC_PLAIN, false, false, false));
}

// Only the generated name is lower-cased, so the caller must pass lower case. A class with count 0
// is skipped by the inner loop.
item_kind_match item_type_by_name(const std::string& name)
{
    item_kind_match found;
    for (int cls = 0; cls <= OBJ_GOLD; ++cls)
        for (int sub = 0; sub < sub_types_per_class[cls]; ++sub)
        {
            // A manual's skill is held in plus, so one sub type has many names. The continue keeps
            // it from being tried again with plus 0.
            if (cls == OBJ_BOOKS && sub == BOOK_MANUAL)
            {
                for (int skill = 0; skill < NUM_SKILLS; ++skill)
                    if (!is_invalid_skill(skill) && plain_kind_name(cls, sub, skill) == name)
                        return {cls, sub, skill};
                continue;
            }
            if (plain_kind_name(cls, sub, 0) == name)
                return {cls, sub, 0};
        }
    return found;
}
