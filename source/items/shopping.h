// Shops: the shop records of the level, their stock and the shopping screen.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/coord.h"
#include "items/item_value.h"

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

// The item lies in the stock of a shop: at one of the pseudo-cells (0, 5 + s).
bool is_shop_item(const item_record& item);

// One of the level's shop slots: the kind (0..11, SHOP_UNASSIGNED for a slot
// without a shop), the entrance, the greed, the stock level and the seeds of
// the keeper's name, all saved with the level.
// Interim: the shopping that uses greed, level and names is still to come;
// a new record is all zero.
struct shop_struct
{
    int type = 0;
    coord_def pos;
    uint8_t greed = 0;
    uint8_t level = 0;
    // The seeds of the keeper's random name.
    uint8_t keeper_name[3] = {0, 0, 0};
};

// The shop record whose entrance is the cell of the current level, or null.
// Interim: a search of the level's shop records by position; the shops'
// own lookup is still to come.
shop_struct* shop_at_square(const coord_def& pos);

// The name of the shop whose entrance is the cell, with "." when asked; ""
// when the cell is no shop entrance. An entrance without a record is a
// broken level: "Help! Non-existent shop." and "Buggy Shop".
// Interim: the records keep no keeper names yet, so the name lacks the
// keeper's possessive: the kind's title and its suffix alone.
std::string shop_name_at(const coord_def& pos, bool add_stop);

// The player enters the shop on the player's square.
// Interim: shopping is still to come; the call is only noted in the interim
// call log.
void enter_shop();
