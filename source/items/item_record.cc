#include "items/item_record.h"

void item_record::clear()
{
    // Assigning a fresh record keeps one definition of the empty state.
    *this = item_record();
}

bool is_valid_item(const item_record& item)
{
    return item.base_type != OBJ_UNASSIGNED && item.quantity > 0;
}
