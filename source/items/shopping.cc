// Shops of the current level.
#include "items/shopping.h"

#include "foundation/version.h"
#include "items/item_record.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

shop_struct* shop_at_square(const coord_def& pos)
{
    // Interim: see the header.
    for (int i = 0; i < MAX_SHOPS; ++i)
        if (env.shop[i].pos == pos)
            return &env.shop[i];
    return nullptr;
}

bool is_shop_item(const item_record& item)
{
    return item.pos.x == 0 && item.pos.y >= ITEM_IN_SHOP.y
           && item.pos.y < ITEM_IN_SHOP.y + MAX_SHOPS;
}
