// The transit tag.
#include "files/transit_tags.h"

#include "files/item_tags.h"
#include "files/monster_tags.h"
#include "files/tag_file.h"
#include "files/tags_dungeon.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "world/branch.h"

REVISION("$Rev: 10500 $");

// The fewest bytes a monster record and an item record take.
static constexpr size_t MONSTER_RECORD_MIN_BYTES = 75;
// One byte is the least an item can take, so the size test for an item list compares the count
// with the bytes left.
static constexpr size_t ITEM_RECORD_MIN_BYTES = 1;

// Refuses a count that the rest of the file could not hold, before any record is read. With 200
// bytes left and 75 per monster, at most 200 / 75 = 2 followers are possible, so a count of 3 is
// damage. The element size must not be 0.
static int unmarshall_list_count(tag_reader& th, int limit, size_t element_bytes)
{
    const int count = unmarshall_short(th);
    if (th.damaged() || count < 0 || count > limit
        || static_cast<size_t>(count) > th.remaining() / element_bytes)
    {
        th.mark_damaged();
        // A count of 0 keeps the callers' loops from running at all.
        return 0;
    }
    return count;
}

void marshall_follower_list(tag_writer& th, const m_transit_list& list)
{
    marshall_short(th, static_cast<int>(list.size()));
    for (const follower& f : list)
    {
        marshall_monster(th, f.mons);
        for (const item_record& item : f.items)
            marshall_item(th, item);
    }
}

void marshall_item_list(tag_writer& th, const i_transit_list& list)
{
    marshall_short(th, static_cast<int>(list.size()));
    for (const item_record& item : list)
        marshall_item(th, item);
}

m_transit_list unmarshall_follower_list(tag_reader& th)
{
    m_transit_list list;
    const int count = unmarshall_list_count(th, MAX_TRANSIT_MONSTERS, MONSTER_RECORD_MIN_BYTES);
    for (int i = 0; i < count && !th.damaged(); ++i)
    {
        follower f;
        unmarshall_monster(th, f.mons);
        for (item_record& item : f.items)
        {
            if (th.damaged())
                break;
            // The slot is reset so that nothing from a default or earlier item remains where
            // unmarshall_item sets no value.
            item = item_record();
            unmarshall_item(th, item);
        }
        // Leaves before push_back, so a follower that was only partly read does not join the list.
        if (th.damaged())
            break;
        list.push_back(f);
    }
    return list;
}

i_transit_list unmarshall_item_list(tag_reader& th)
{
    i_transit_list list;
    const int count = unmarshall_list_count(th, MAX_TRANSIT_ITEMS, ITEM_RECORD_MIN_BYTES);
    for (int i = 0; i < count && !th.damaged(); ++i)
    {
        item_record item;
        if (!unmarshall_item(th, item))
            break;
        list.push_back(item);
    }
    return list;
}

void write_transit_tag(tag_writer& th)
{
    // Followers come first and items second; read_transit_tag relies on this order.
    marshall_map(th, transit_followers, marshall_tag_level_id, marshall_follower_list);
    marshall_map(th, transit_items, marshall_tag_level_id, marshall_item_list);
}

// A destination that a monster or an item can wait for: a level of a
// branch within its depth, or a level of a special kind.
static bool valid_destination(const level_id& id)
{
    if (id.branch < 0 || id.branch >= NUM_BRANCHES || id.level_type < LEVEL_DUNGEON
        || id.level_type >= NUM_LEVEL_AREA_TYPES)
    {
        return false;
    }
    if (id.level_type == LEVEL_DUNGEON)
        return id.depth >= 1 && id.depth <= branches[id.branch].depth;
    // The special kinds have no branch depth to compare with, so any depth from -1 to 127 is
    // taken.
    return id.depth >= -1 && id.depth < 128;
}

static level_id read_destination(tag_reader& th)
{
    const level_id id = unmarshall_tag_level_id(th);
    // The place is judged only if it was read whole; a damaged reader is already marked.
    if (!th.damaged() && !valid_destination(id))
        th.mark_damaged();
    return id;
}

void read_transit_tag(tag_reader& th, int)
{
    transit_followers.clear();
    unmarshall_map(th, transit_followers, read_destination, unmarshall_follower_list);
    // Cleared before the damage test, so a failure among the followers does not leave old items
    // behind.
    transit_items.clear();
    if (th.damaged())
        return;
    unmarshall_map(th, transit_items, read_destination, unmarshall_item_list);
}

void register_transit_tag()
{
    set_tag_handlers(TAG_LOST_MONSTERS, write_transit_tag, read_transit_tag);
}
