/*
 * Reads a record's class and kind to tell its spell list, zap or armour value, and turns a written
 * name back into a record. The name search works by trial: item_kind_from_name picks the classes,
 * and find_kind_by_name writes one kind after another into the same record, has item_name name it
 * and compares. Callers must test the kind for 255 afterwards, because a failed search still
 * leaves a class in the record.
 */
#include "items/item_queries.h"

#include <iterator>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/spellbooks.h"
#include "player/skills2.h"

REVISION("$Rev: 10470 $");

// The number of kinds per class, the bound of every search by name.
// By class: weapons, missiles, armour, wands, food, (5), scrolls, jewellery,
// potions, gems, books, staves and rods, orbs, miscellany, corpses, gold, 16.
static const int NUM_SEARCHED_CLASSES = 17;
// A zero keeps the class out of the search over all classes; asked for by number, such a class
// fails at once.
static const int kinds_by_class[] = {
    NUM_WEAPONS, NUM_MISSILES, NUM_ARMOURS, NUM_WANDS, NUM_FOODS, 0, NUM_SCROLLS, 45, NUM_POTIONS,
    0,           50,           24,          0,         22,        0, 0,           0};
static_assert(std::size(kinds_by_class) == NUM_SEARCHED_CLASSES, "one count per searched class");

// Staves' spell lists follow the books' in the spell-list table.
static const int STAFF_SPELL_ROW_OFFSET = 37;

// Zap ids that the wand table names.
static const int ZAP_DEBUGGING_RAY = 36;
static const int ZAP_ENSLAVEMENT = 21;
static const int ZAP_DRAINING = 17;
static const int ZAP_DISINTEGRATION = 45;

bool item_has_spell_list(const item_record& item)
{
    if (item.base_type == OBJ_BOOKS)
        return type_is_identified(item) && item.sub_type != BOOK_MANUAL
               && item.sub_type != BOOK_DESTRUCTION;
    return item.base_type == OBJ_STAVES && type_is_identified(item)
           && count_staff_spells(item, true) >= 2;
}

// Asks neither for identification nor for a real spell list, so a manual gets a row too. A staff
// of kind 3 gives row 40.
int item_spellbook_index(const item_record& item)
{
    if (item.base_type == OBJ_BOOKS)
        return item.sub_type;
    if (item.base_type == OBJ_STAVES)
        return item.sub_type + STAFF_SPELL_ROW_OFFSET;
    return -1;
}

int wand_zap_type(const item_record& item)
{
    if (item.base_type != OBJ_WANDS)
        return ZAP_DEBUGGING_RAY;
    const int kind = item.sub_type;
    // The first sixteen kinds share their numbers with their zaps; only later kinds need the table
    // below.
    if (kind <= 15)
        return kind;
    switch (kind)
    {
    case 16:
        return ZAP_ENSLAVEMENT;
    case 17:
        return ZAP_DRAINING;
    case 18:
    {
        // The draws stay in this order: the last one that hits wins.
        int zap = random2(16);
        // Both later draws are made whatever came before, so when both hit, enslavement replaces
        // draining. Each call draws afresh, and two calls for one wand may differ.
        if (one_chance_in(20))
            zap = ZAP_DRAINING;
        if (one_chance_in(17))
            zap = ZAP_ENSLAVEMENT;
        return zap;
    }
    case 19:
        return ZAP_DISINTEGRATION;
    default:
        return ZAP_DEBUGGING_RAY;
    }
}

int armour_ac(const item_record& item)
{
    if (!is_valid_item(item) || item.base_type != OBJ_ARMOUR)
        return 0;
    // The sum is not held at zero: a base of 2 with an enchantment of -3 gives -1.
    return item_property_value(item, 0) + item.plus;
}

// The name must already be in lower case, since only the candidate's name is lowered here. The
// lowest matching kind wins, and the record is overwritten even on failure.
bool find_kind_by_name(item_record& item, int base_type, int kind_count, const std::string& name)
{
    item.plus = 0;
    item.plus2 = 0;
    item.special = 0;
    item.base_type = static_cast<item_class_type>(base_type);
    item.quantity = 1;
    item.flags = ISFLAG_TYPE_KNOWN | ISFLAG_PROPERTIES_KNOWN;
    const auto name_is = [&]()
    {
        std::string plain = item_name(item, DESC_PLAIN, false, false, true);
        lowercase(plain);
        return plain == name;
    };
    for (int kind = 0; kind < kind_count; ++kind)
    {
        item.sub_type = static_cast<uint8_t>(kind);
        if (base_type == OBJ_BOOKS && kind == BOOK_MANUAL)
        {
            for (int skill = 0; skill < 40; ++skill)
            {
                if (!skill_label(skill))
                    continue;
                item.plus = static_cast<int16_t>(skill);
                if (name_is())
                    return true;
            }
            // Without this the last skill tried would stay in `plus` and could colour the names of
            // the kinds after the manual.
            item.plus = 0;
            continue;
        }
        if (name_is())
            return true;
    }
    item.sub_type = 255;
    return false;
}

item_record item_kind_from_name(int base_type, std::string name)
{
    item_record item;
    item.base_type = OBJ_RANDOM;
    item.sub_type = 255;
    lowercase(name);
    // Any other class outside the table, such as 40, skips both branches and returns the record as
    // set up above.
    if (base_type == OBJ_RANDOM || base_type == OBJ_UNASSIGNED)
    {
        for (int cls = 0; cls < NUM_SEARCHED_CLASSES; ++cls)
            if (kinds_by_class[cls] && find_kind_by_name(item, cls, kinds_by_class[cls], name))
                break;
    }
    else if (base_type >= 0 && base_type < NUM_SEARCHED_CLASSES)
        find_kind_by_name(item, base_type, kinds_by_class[base_type], name);
    return item;
}
