#include "items/shopping.h"

#include "items/item_record.h"

bool is_shop_item(const item_record& item)
{
    return item.pos.x == 0 && item.pos.y >= ITEM_IN_SHOP.y
           && item.pos.y < ITEM_IN_SHOP.y + MAX_SHOPS;
}
