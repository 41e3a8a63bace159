// How the property store holds an item among its values. The item record
// and its save encoding belong to the records and the save files, which the
// foundation's store cannot name: the store keeps an item as a record it
// does not look into and asks this table to make, copy, free, write and read
// one. The save files fill it at start-up (fill_store_item_codec in
// files/item_tags.h), before any store can hold an item.
//
// An entry left empty is a start-up fault, not a quiet no-op: an item value
// cannot be kept or saved without it. Asking through an empty entry writes
// its name to standard error and aborts.
#pragma once

class tag_reader;
class tag_writer;
struct item_record;

struct store_item_codec_table
{
    // A new blank item record, and a new copy of one; freed by destroy.
    item_record* (*create)() = nullptr;
    item_record* (*copy)(const item_record& item) = nullptr;
    void (*destroy)(item_record* item) = nullptr;
    // Makes `to` a copy of `from`.
    void (*assign)(item_record& to, const item_record& from) = nullptr;
    // The item's save encoding, written and read back; false for a damaged
    // one. `depth` is the store nesting the item's own properties start at.
    void (*write)(tag_writer& th, const item_record& item) = nullptr;
    bool (*read)(tag_reader& th, item_record& item, int depth) = nullptr;
};

// A table whose every entry reports its name and aborts; the table starts
// so, and tests put it back to show what an unfilled entry does.
store_item_codec_table unfilled_store_item_codec();

// The one table of the run.
extern store_item_codec_table store_item_codec;
