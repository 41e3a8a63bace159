// Shops: closing a shop and prices; the shop records of the level and their
// stock are world/shop_record.h, the shopping screen menus/shop_screen.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/installed_interface.h"
#include "world/shop_record.h"

struct item_record;

// The shop under the player closes for good: the square becomes an
// abandoned shop and leaves the overview's notable features. The record
// stays in its slot.
void destroy_shop_at_player();

// What the item costs in a shop of the greed: its value (as identified when
// asked) times greed tenths, four fifths of that while a bargain runs, at
// least 1.
int item_price_in_shop(const item_record& item, int greed, bool identify);

// The player's way into a shop is the stairs command on its entrance; the
// level change asks the shopping screen above the rules to open it
// (menus/shop_screen.h), and start-up installs it (see
// foundation/installed_interface.h).
class shop_visit_interface
{
public:
    // The player enters the shop on the player's square.
    virtual void enter_shop() = 0;

protected:
    ~shop_visit_interface() = default;
};

extern installed_interface<shop_visit_interface> shop_visit;
