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

// Tag 2: the pack, the item appearances, the identification table, the
// fixed artefact states, the books and spells seen and the unrandarts made.
// The reader follows the counts in the file; a count beyond its array, or a
// value outside its range, marks the reader damaged.
void write_player_items_tag(tag_writer& th);
void read_player_items_tag(tag_reader& th, int minor_version);

// Tag 5: the level's 100 trap slots and the item slots in use, each after
// its index (files before minor version 17: all 500 item slots). After
// reading, every item slot at (0, 0) is empty.
void write_level_items_tag(tag_writer& th);
void read_level_items_tag(tag_reader& th, int minor_version);

// Installs the body writers and readers of tags 2 and 5 and the property
// store's item values (files/store_item_value.h); register_tag_bodies
// (files/tag_file.h) calls it at start-up.
void register_item_tags();
