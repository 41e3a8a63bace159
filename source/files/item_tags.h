// The one on-disk encoding of an item record, used by the item tags and by
// items held in property-store cells.
#pragma once

struct item_record;
class tag_writer;
class tag_reader;

void marshall_item(tag_writer& th, const item_record& item);
// Reads into a record in its default state; false (and the reader marked
// damaged) when the record is damaged. depth counts the store tables and
// vectors that the item is nested in.
bool unmarshall_item(tag_reader& th, item_record& item, int depth = 0);
