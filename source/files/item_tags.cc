// The item record's encoding.
#include "files/item_tags.h"

#include "files/tags.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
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
    item.props.clear();
    if (th.damaged() || !read_store_table(th, item.props, depth))
    {
        th.mark_damaged();
        return false;
    }
    return true;
}
