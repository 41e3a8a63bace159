#include "items/decks.h"

#include "items/item_record.h"

bool is_deck(const item_record& item)
{
    return item.base_type == OBJ_MISCELLANY && item.sub_type >= 12 && item.sub_type <= 20;
}
