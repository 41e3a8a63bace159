// Shops of the current level.
#include "item_rules/shopping.h"

#include "dungeon_rules/overmap.h"
#include "foundation/version.h"
#include "item_rules/item_value.h"
#include "items/item_record.h"
#include "player/player.h"
#include "world/env.h"
#include "world/level_id.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

installed_interface<shop_visit_interface> shop_visit("shop_visit");

void destroy_shop_at_player()
{
    grd(you.pos()) = DNGN_ABANDONED_SHOP;
    level_position where;
    where.id = current_level_id();
    where.pos = you.pos();
    forget_notable_feature(where);
}

int item_price_in_shop(const item_record& item, int greed, bool identify)
{
    const item_record copy = item;
    uint32_t price = static_cast<uint32_t>(shop_price_of(copy, identify));
    // Whole-number steps drop fractions. A value of 100 at greed 15 gives 150, and a bargain makes
    // that 120.
    price = price * static_cast<uint32_t>(greed) / 10;
    if (you.duration[DUR_BARGAIN])
        price = price * 8 / 10;
    // The floor catches worthless items and prices lost to rounding: a value of 1 at greed 5 gives
    // 5 / 10 = 0 and is sold for 1.
    const int result = static_cast<int>(price);
    return result <= 0 ? 1 : result;
}
