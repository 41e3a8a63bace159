// Shops: closing a shop, prices and the shopping screen; the shop records
// of the level and their stock are world/shop_record.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "item_rules/item_value.h"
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

// ---------------------------------------------------------------------------
// The shopping screen (menus/shop_screen.cc).

// The player enters the shop on the player's square.
void enter_shop();
// The shop screen of the slot; true when something was bought.
bool shop_loop(int slot);
// The stock lines from row 1 with their marks and prices; the letters of the
// items the player's gold pays for, in order.
std::string shop_list_items(const std::vector<int>& stock, const std::vector<bool>& selected,
                            const shop_record& shop, int total);
// The two key-help lines at the foot of the screen.
void shop_print_help(const std::string& letters, bool viewing);
// What ends a run of letters in the help line's compressed letters.
std::string shop_letter_range_end(char range_end, char range_start);
// The text at column 1 of row 19 + line, the rest of the row cleared.
void shop_print(const std::string& text, int line);
// "-more-" at column 65 of row 20, and a key.
void shop_more();
// Pays for the stock item and hands it over; true when the whole stack went
// into the pack, false when the rest lies at the shop's entrance.
bool purchase_item(int slot, int item_index, int price, bool identify);
