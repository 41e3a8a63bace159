// The item values of the property store: an item record kept in a store
// cell of type SV_ITEM, copied as a record and saved in the item encoding of
// the save files. Registered with the store as the program starts.
#pragma once

#include <memory>

#include "foundation/store_value_object.h"
#include "items/item_record.h"

class YorelStoreValue;

class store_item_value : public store_value_object
{
public:
    store_item_value() = default;
    explicit store_item_value(const item_record& item_) : item(item_) {}

    std::unique_ptr<store_value_object> clone() const override;
    void write(tag_writer& th) const override;
    bool read(tag_reader& th, int depth) override;

    item_record item;
};

// The item a cell holds; the cell becomes a blank item when it held none.
item_record& stored_item(YorelStoreValue& value);
// The item of a cell that holds one (an assertion otherwise).
const item_record& stored_item(const YorelStoreValue& value);

// Registers the factory of item values with the store; register_item_tags
// (files/item_tags.h) calls it, and start-up calls that (register_tag_bodies
// in files/tag_file.h), so every program has it. Calling it again is
// harmless.
void register_store_item_values();
