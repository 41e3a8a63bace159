// Tag 9 of the player file: the monsters and the items waiting to arrive on
// other levels, each list keyed by its destination level.
#pragma once

#include "dungeon_rules/transit.h"

class tag_writer;
class tag_reader;

// A short count, then per follower its monster record and its ten item
// records, slot 0 first.
void marshall_follower_list(tag_writer& th, const m_transit_list& list);
// A short count, then the item records.
void marshall_item_list(tag_writer& th, const i_transit_list& list);
// New lists. A count above what one level may wait for, or a damaged
// record, marks the reader damaged and ends the list there.
m_transit_list unmarshall_follower_list(tag_reader& th);
i_transit_list unmarshall_item_list(tag_reader& th);

void write_transit_tag(tag_writer& th);
// Empties both tables, then reads them; a destination that cannot be a
// level marks the reader damaged.
void read_transit_tag(tag_reader& th, int minor_version);

// Installs the bodies of tag 9 in the tag dispatch.
void register_transit_tag();
