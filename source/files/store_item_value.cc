/*
 * Lets the property store keep item records behind its general value interface: cells are cloned,
 * written and read through virtual calls, and blank ones come from a factory that is registered
 * with the store.
 */
#include "files/store_item_value.h"

#include "files/item_tags.h"
#include "foundation/debug.h"
#include "foundation/store.h"
#include "foundation/version.h"

REVISION("$Rev: 10819 $");

std::unique_ptr<store_value_object> store_item_value::clone() const
{
    // The implicit copy constructor copies the record, so a member added to the class is cloned
    // too.
    return std::make_unique<store_item_value>(*this);
}

void store_item_value::write(tag_writer& th) const { marshall_item(th, item); }

bool store_item_value::read(tag_reader& th, int depth) { return unmarshall_item(th, item, depth); }

// Every SV_ITEM cell holds a store_item_value: the factory below makes the
// only ones the store creates itself, and the others are copies.
item_record& stored_item(YorelStoreValue& value)
{
    auto* item = dynamic_cast<store_item_value*>(&value.get_object());
    ASSERT(item != nullptr);
    return item->item;
}

const item_record& stored_item(const YorelStoreValue& value)
{
    const auto* item = dynamic_cast<const store_item_value*>(&value.get_object());
    ASSERT(item != nullptr);
    return item->item;
}

namespace
{
class store_item_factory : public store_value_factory
{
public:
    std::unique_ptr<store_value_object> make_blank() const override
    {
        return std::make_unique<store_item_value>();
    }
};
} // namespace

void register_store_item_values()
{
    // Static because only its address is handed over: the factory must outlive this call, and a
    // repeated call passes the same object.
    static const store_item_factory factory;
    register_store_item_factory(&factory);
}
