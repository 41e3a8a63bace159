// The item record's encoding.
#include "files/item_tags.h"

#include "files/tags.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/randart.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// Inscriptions keep 79 characters: the reader's limit of 80 keeps limit - 1,
// so the writer cuts to the same length and an item round-trips exactly.
static constexpr int INSCRIPTION_LIMIT = 80;

void marshall_item(tag_writer& th, const item_record& item)
{
    marshall_byte(th, item.base_type);
    marshall_byte(th, item.sub_type);
    marshall_short(th, item.plus);
    marshall_short(th, item.plus2);
    marshall_long(th, item.special);
    marshall_short(th, item.quantity);
    marshall_byte(th, item.colour);
    marshall_short(th, item.pos.x);
    marshall_short(th, item.pos.y);
    marshall_long(th, static_cast<int32_t>(item.flags));
    marshall_short(th, item.link);
    // The item grid's head at the item's cell: written for the file's layout,
    // never trusted on reading (the stacks are rebuilt from the item array).
    const bool on_map = item.pos.x >= 0 && item.pos.y >= 0 && map_bounds(item.pos);
    marshall_short(th, on_map ? igrd(item.pos) : -1);
    marshall_byte(th, item.slot);
    marshall_short(th, static_cast<int16_t>(item.orig_place));
    marshall_short(th, item.orig_monnum);
    marshall_string16(th, item.inscription, INSCRIPTION_LIMIT - 1);
    item.props.write(th);
}

// The number of sub types that items of each class 0..15 may have; 0 for the
// classes that are never created (5, and 9 "Gems").
static constexpr int SUB_TYPES_BY_CLASS[] = {
    55, // weapons
    9,  // missiles
    37, // armour
    20, // wands
    22, // food
    0,  // 5: unused
    25, // scrolls
    45, // jewellery
    27, // potions
    0,  // 9: never created
    50, // books
    24, // staves and rods
    1,  // orbs
    22, // miscellany
    2,  // corpses: a body or a skeleton
    1,  // gold
};
static constexpr int NUM_STORED_ITEM_CLASSES =
    static_cast<int>(sizeof(SUB_TYPES_BY_CLASS) / sizeof(SUB_TYPES_BY_CLASS[0]));
static_assert(NUM_STORED_ITEM_CLASSES == OBJ_GOLD + 1, "one entry for each item class");

// A monster holding an item is named in its link as NON_ITEM + 1 + index.
static bool link_names_monster(int link)
{
    return link > NON_ITEM && link <= NON_ITEM + MAX_MONSTERS;
}

// The fields of a record read from a file that other code uses as indices
// or bounds: the class, the sub type within its class, where the item is,
// its link and its quantity.
static bool stored_item_is_sound(const item_record& item)
{
    if (item.quantity < 0)
        return false;
    if (item.base_type != OBJ_UNASSIGNED)
    {
        if (item.base_type < 0 || item.base_type >= NUM_STORED_ITEM_CLASSES)
            return false;
        if (item.sub_type >= SUB_TYPES_BY_CLASS[item.base_type])
            return false;
    }

    if (item.pos == ITEM_IN_INVENTORY)
        return item.link >= 0 && item.link < ENDOFPACK;
    if (item.pos == ITEM_IN_MONSTER)
        return link_names_monster(item.link);
    // A map cell, a shop's stock (0, 5 + shop) or nowhere (0, 0): all lie in
    // the grid's rectangle.
    if (item.pos.x < 0 || item.pos.x >= GXM || item.pos.y < 0 || item.pos.y >= GYM)
        return false;
    return item.link == NON_ITEM || (item.link >= 0 && item.link < MAX_ITEMS)
           || link_names_monster(item.link);
}

bool unmarshall_item(tag_reader& th, item_record& item, int depth)
{
    item.base_type = static_cast<item_class_type>(unmarshall_byte(th));
    item.sub_type = static_cast<uint8_t>(unmarshall_byte(th));
    item.plus = unmarshall_short(th);
    item.plus2 = unmarshall_short(th);
    item.special = unmarshall_long(th);
    item.quantity = unmarshall_short(th);
    item.colour = static_cast<uint8_t>(unmarshall_byte(th));
    item.pos.x = unmarshall_short(th);
    item.pos.y = unmarshall_short(th);
    item.flags = static_cast<uint32_t>(unmarshall_long(th));
    item.link = unmarshall_short(th);
    unmarshall_short(th); // the item grid's head, dropped
    item.slot = unmarshall_byte(th);
    item.orig_place = static_cast<uint16_t>(unmarshall_short(th));
    item.orig_monnum = unmarshall_short(th);
    item.inscription = unmarshall_string16(th, INSCRIPTION_LIMIT);
    if (th.damaged() || !stored_item_is_sound(item))
    {
        th.mark_damaged();
        return false;
    }

    // The table is read aside and then replaces the old one whole: clearing
    // would fail on cells that may not be erased.
    StoreHashTable props;
    if (!read_store_table(th, props, depth))
    {
        th.mark_damaged();
        return false;
    }
    item.props = props;
    // The artefact readers assert the shapes of their cells; a file that
    // breaks them is damaged.
    if (!artefact_storage_is_sound(item))
    {
        th.mark_damaged();
        return false;
    }
    return true;
}
