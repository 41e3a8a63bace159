/*
 * Finds a level's shops, lists their stock and builds their names. A shop is tied to its entrance
 * square, which must hold the shop feature, while its goods are an item stack on a square outside
 * the playable map chosen by slot number. Names are worked out afresh on each call from the record
 * and the entrance position, so nothing about them is stored beyond the keeper's seed bytes.
 */
#include "world/shop_record.h"

#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/randname.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

shop_record* shop_at_square(const coord_def& pos)
{
    // The bounds test comes first so that the grid is not read outside the map.
    if (!map_bounds(pos) || grd(pos) != DNGN_ENTER_SHOP)
        return nullptr;
    for (shop_record& shop : env.shop)
        if (shop.pos == pos && shop.type != SHOP_UNASSIGNED)
            return &shop;
    return nullptr;
}

bool is_shop_item(const item_record& item)
{
    // With the stock row starting at (0,5), slot 3 keeps its goods at (0,8).
    return item.pos.x == ITEM_IN_SHOP.x && item.pos.y >= ITEM_IN_SHOP.y
           && item.pos.y < ITEM_IN_SHOP.y + MAX_SHOPS;
}

std::vector<int> shop_stock(int slot)
{
    std::vector<int> stock;
    if (slot < 0 || slot >= MAX_SHOPS)
        return stock;
    const coord_def square(ITEM_IN_SHOP.x, ITEM_IN_SHOP.y + slot);
    // A damaged chain never holds more than every item once.
    for (int i = igrd(square); i != NON_ITEM && stock.size() < MAX_ITEMS; i = mitm[i].link)
        stock.push_back(i);
    return stock;
}

bool shoptype_identifies_stock(int type)
{
    return type != SHOP_WEAPON_ANTIQUE && type != SHOP_ARMOUR_ANTIQUE
           && type != SHOP_GENERAL_ANTIQUE;
}

std::string shop_title(const coord_def& pos)
{
    if (!map_bounds(pos) || grd(pos) != DNGN_ENTER_SHOP)
        return "";
    const shop_record* shop = shop_at_square(pos);
    if (!shop)
    {
        mpr("Help! Non-existent shop.");
        return "Buggy Shop";
    }
    // The three bytes form one number, low byte first: 1, 2, 3 give 1 + 512 + 196608 = 197121. The
    // same bytes give the same seed on each call.
    const uint32_t seed =
        shop->keeper_name[0] + 256u * shop->keeper_name[1] + 65536u * shop->keeper_name[2];
    std::string name = possessive_form(make_random_name(seed, false)) + " ";
    if (shop->type == SHOP_WEAPON_ANTIQUE || shop->type == SHOP_ARMOUR_ANTIQUE)
        name += "Antique ";

    // Indexed by shop type, so the order must follow the enum. The weapon and armour antique shops
    // reuse the plain words after "Antique ".
    static const char* const words[NUM_SHOPS] = {
        "Weapon",       "Armour", "Weapon", "Armour",     "Assorted Antiques", "Jewellery",
        "Magical Wand", "Book",   "Food",   "Distillery", "Magic Scroll",      "General Store"};
    const bool known_kind = shop->type >= 0 && shop->type < NUM_SHOPS;
    name += known_kind ? words[shop->type] : "Bug";

    if (shop->type != SHOP_GENERAL_ANTIQUE && shop->type != SHOP_DISTILLERY
        && shop->type != SHOP_GENERAL)
    {
        // An entrance at (10,7) gives 17 % 4 = 1, "Boutique".
        static const char* const suffixes[] = {"Shoppe", "Boutique", "Emporium", "Shop"};
        name += " ";
        name += suffixes[(pos.x + pos.y) % 4];
    }
    return name;
}

std::string shop_name(const coord_def& pos, bool add_stop)
{
    std::string name = shop_title(pos);
    if (add_stop)
        name += ".";
    return name;
}

int shop_type_from_name(const std::string& name)
{
    // The index found is returned as the shop type, so the order must match the enum; the
    // assertion checks the number of words, not their order.
    static const char* const words[] = {
        "weapon", "armour", "antique weapon", "antique armour", "antiques", "jewellery",
        "wand",   "book",   "food",           "distillery",     "scroll",   "general"};
    static_assert(sizeof(words) / sizeof(words[0]) == NUM_SHOPS, "one word per shop kind");
    for (int i = 0; i < NUM_SHOPS; ++i)
        if (name == words[i])
            return i;
    if (name == "random" || name == "any")
        return 255;
    return -1;
}
