// Shops of the current level.
#include "items/shopping.h"

#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// Walks the slots in order and gives the first whose entrance matches, as a pointer into the
// level's own records, so writing through it changes the level.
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
    // Shop slot s keeps its stock at (0, 5 + s), so with 15 slots an item at x 0 and y 5 to 19
    // counts as stock.
    return item.pos.x == 0 && item.pos.y >= ITEM_IN_SHOP.y
           && item.pos.y < ITEM_IN_SHOP.y + MAX_SHOPS;
}

std::string shop_name_at(const coord_def& pos, bool add_stop)
{
    if (grd(pos) != DNGN_ENTER_SHOP)
        return "";
    const shop_struct* shop = shop_at_square(pos);
    std::string name;
    if (!shop)
    {
        mpr("Help! Non-existent shop.");
        name = "Buggy Shop";
    }
    else
    {
        // Interim: see the header; the keeper's possessive would come first.
        static const char* const titles[NUM_SHOPS] = {
            "Weapon",       "Armour",       "Antique Weapon", "Antique Armour", "Assorted Antiques",
            "Jewellery",    "Magical Wand", "Book",           "Food",           "Distillery",
            "Magic Scroll", "General Store"};
        // The kind indexes the titles, so a value outside 0..11, such as SHOP_UNASSIGNED, must be
        // caught before the lookup.
        const bool known_kind = shop->type >= 0 && shop->type < NUM_SHOPS;
        name = known_kind ? titles[shop->type] : "Bug";
        // The titles of these three kinds are complete as they stand; the others need a word for
        // the shop itself.
        if (shop->type != SHOP_GENERAL_ANTIQUE && shop->type != SHOP_DISTILLERY
            && shop->type != SHOP_GENERAL)
        {
            static const char* const suffixes[] = {"Shoppe", "Boutique", "Emporium", "Shop"};
            name += " ";
            // The suffix comes from the entrance alone, so a shop keeps its name between calls: an
            // entrance at (10, 7) gives 17 % 4 = 1, "Boutique".
            name += suffixes[(pos.x + pos.y) % 4];
        }
    }
    if (add_stop)
        name += ".";
    return name;
}

void enter_shop() { note_interim_call("enter_shop()"); }

int shop_type_from_name(const std::string& name)
{
    // The position of a word is the value returned, so the words must stay in the order of
    // shop_type; the assertion below checks only their count. The match is exact, capitals
    // included.
    static const char* const words[] = {"weapon", "armour",     "antique weapon", "antique armour",
                                        "antiques", "jewellery", "wand",          "book",
                                        "food",     "distillery", "scroll",       "general"};
    static_assert(sizeof(words) / sizeof(words[0]) == NUM_SHOPS, "one word per shop kind");
    for (int i = 0; i < NUM_SHOPS; ++i)
        if (name == words[i])
            return i;
    // 255 lies outside the real kinds, so a caller must turn it into one of them before using it
    // as a shop's type.
    if (name == "random" || name == "any")
        return 255;
    return -1;
}
