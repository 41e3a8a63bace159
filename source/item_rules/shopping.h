// Shops: the shop records of the level, their stock and the shopping screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "item_rules/item_value.h"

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
