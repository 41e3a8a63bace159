// The shop records of the level: the kinds of shop, the record of a shop
// slot, the shop at a square, its stock and its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/coord.h"

struct item_record;

constexpr int MAX_SHOPS = 15;

// The kinds of shop, as a shop record's type holds them.
enum shop_type
{
    SHOP_WEAPON = 0,
    SHOP_ARMOUR,
    SHOP_WEAPON_ANTIQUE,
    SHOP_ARMOUR_ANTIQUE,
    SHOP_GENERAL_ANTIQUE,
    SHOP_JEWELLERY,
    SHOP_WAND,
    SHOP_BOOK,
    SHOP_FOOD,
    SHOP_DISTILLERY,
    SHOP_SCROLL,
    SHOP_GENERAL,
    NUM_SHOPS // 12
};

// The type of a shop slot that holds no shop.
constexpr int SHOP_UNASSIGNED = 100;

// The shop kind a level map names ("weapon" .. "general"), 255 for
// "random" or "any", -1 for anything else.
int shop_type_from_name(const std::string& name);

// The item lies in the stock of a shop: on one of the squares (0, 5 + slot)
// outside the playable map.
bool is_shop_item(const item_record& item);

// One of the level's shop slots, saved with the level: the entrance, the
// price factor in tenths (10: the item's value), the kind (0..11,
// SHOP_UNASSIGNED for a slot without a shop), twice the level number the
// shop was built at, and the seed bytes of the keeper's random name.
struct shop_record
{
    coord_def pos;
    uint8_t greed = 0;
    int type = SHOP_UNASSIGNED;
    uint8_t level = 0;
    uint8_t keeper_name[3] = {0, 0, 0};
};

// The shop record whose entrance is the square of the current level: the
// first slot holding a shop there, null when none does or the square is no
// shop entrance.
shop_record* shop_at_square(const coord_def& pos);

// The item indices of the stack on the stock square of the slot, in stack
// order.
std::vector<int> shop_stock(int slot);

// Whether a shop of the kind shows and sells its goods identified: all but
// the three antique kinds.
bool shoptype_identifies_stock(int type);

// The shop's name: the keeper's possessive, the kind's words and, for most
// kinds, a suffix chosen by the entrance position; "" when the square is no
// shop entrance. An entrance without a record is a broken level: "Help!
// Non-existent shop." and "Buggy Shop".
std::string shop_title(const coord_def& pos);
// The same with "." after it when asked.
std::string shop_name(const coord_def& pos, bool add_stop);
