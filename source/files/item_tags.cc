// The item record's encoding.
#include "files/item_tags.h"

#include "files/tags.h"
#include "foundation/store.h"
#include "items/item_record.h"

// Interim: the item record holds only its class, quantity, position, link and
// properties so far, so only those are written; the full field order, the
// inscription and the inventory and level item tags are still to come.
void marshall_item(tag_writer& th, const item_record& item)
{
    marshall_short(th, item.base_type);
    marshall_short(th, item.quantity);
    marshall_coord(th, item.pos);
    marshall_short(th, item.link);
    item.props.write(th);
}

// Interim: reads the fields that marshall_item writes so far.
bool unmarshall_item(tag_reader& th, item_record& item, int depth)
{
    item.base_type = unmarshall_short(th);
    item.quantity = unmarshall_short(th);
    item.pos = unmarshall_coord(th);
    item.link = unmarshall_short(th);
    item.props.clear();
    if (th.damaged() || !read_store_table(th, item.props, depth))
    {
        th.mark_damaged();
        return false;
    }
    return true;
}
