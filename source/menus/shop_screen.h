// The shopping screen: entering the shop on the player's square, the screen
// of a shop's stock with its help lines, and buying.
#pragma once

#include <string>
#include <vector>

#include "item_rules/shopping.h"
#include "world/shop_record.h"

// The player enters the shop on the player's square.
void enter_shop();
// The shop visit as item_rules/shopping.h asks for it: enter_shop; start-up
// installs it.
class shop_screen_visit : public shop_visit_interface
{
public:
    void enter_shop() override;
};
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
