// Building a shop on the current level: its slot, keeper, greed and type,
// the stock it makes for itself, and the bazaar's better bargains.
#include "levelgen/dgn_shops.h"

#include <algorithm>
#include <array>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/journal.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10630 $");

// Tries at one stock item before the shop goes without it: a class or sub
// type that item creation cannot make would otherwise never end.
static constexpr int STOCK_ITEM_TRIES = 1000;
// Book sub types counted by a book shop's tally.
static constexpr int BOOK_TALLY_SIZE = 50;

static bool is_antique_shop(int type)
{
    return type == SHOP_WEAPON_ANTIQUE || type == SHOP_ARMOUR_ANTIQUE
           || type == SHOP_GENERAL_ANTIQUE;
}

static bool in_bazaar()
{
    return you.level_type == LEVEL_PORTAL_VAULT && you.level_type_name == "bazaar";
}

// The item class a shop of the type stocks; the weapon shop's missiles take
// a draw of their own.
static int shop_item_class(int type)
{
    switch (type)
    {
    case SHOP_WEAPON:
        return one_chance_in(5) ? OBJ_MISSILES : OBJ_WEAPONS;
    case SHOP_WEAPON_ANTIQUE:
        return OBJ_WEAPONS;
    case SHOP_ARMOUR:
    case SHOP_ARMOUR_ANTIQUE:
        return OBJ_ARMOUR;
    case SHOP_JEWELLERY:
        return OBJ_JEWELLERY;
    case SHOP_WAND:
        return OBJ_WANDS;
    case SHOP_BOOK:
        return OBJ_BOOKS;
    case SHOP_FOOD:
        return OBJ_FOOD;
    case SHOP_DISTILLERY:
        return OBJ_POTIONS;
    case SHOP_SCROLL:
        return OBJ_SCROLLS;
    default:
        return OBJ_RANDOM; // the assorted antiques and the general store
    }
}

static int shop_greed(int type, int level_number)
{
    int greed;
    if (type == SHOP_FOOD)
        greed = 10 + random2(5);
    else if (is_antique_shop(type))
    {
        greed = 15 + random2avg(19, 2);
        greed += random2(level_number);
    }
    else
    {
        greed = 10 + random2(5);
        greed += random2(level_number / 2);
    }
    if (in_bazaar())
        greed = (random2(8) + 12) * greed / 20;
    return greed;
}

// The item must not stay on the shelves: it is destroyed and another made.
static bool refuse_stock_item(int type, const item_record& item,
                              const std::array<int, BOOK_TALLY_SIZE>& book_tally)
{
    // Books already on the shelves grow rarer with every copy.
    if (type == SHOP_BOOK && item.base_type == OBJ_BOOKS)
    {
        const int copies = item.sub_type < BOOK_TALLY_SIZE ? book_tally[item.sub_type] : 0;
        if (!one_chance_in(copies + 1))
            return true;
    }
    if (item.base_type == OBJ_GOLD)
        return true;
    return type == SHOP_GENERAL_ANTIQUE
           && (item.base_type == OBJ_MISSILES || item.base_type == OBJ_FOOD);
}

// One stock item of the shop, or NON_ITEM when every try failed.
static int make_stock_item(int type, int sub_type, int item_level,
                           const std::array<int, BOOK_TALLY_SIZE>& book_tally)
{
    for (int tries = 0; tries < STOCK_ITEM_TRIES; ++tries)
    {
        const int level = one_chance_in(4) ? ITEM_LEVEL_GOOD : item_level;
        const int item_class = shop_item_class(type);
        const int index = create_item(1, item_class, sub_type, true, level, 250, 0, 0, -1);
        if (index == NON_ITEM)
            continue;
        if (!refuse_stock_item(type, mitm[index], book_tally))
            return index;
        destroy_item(index, true);
    }
    return NON_ITEM;
}

// Fills the stock of the shop in slot `slot`. Player notes are off meanwhile.
static void stock_shop(int slot, int type, int level_number, bool representative)
{
    int stock_size = random2avg(12, 3) + 5;
    if (representative)
        stock_size = type == SHOP_WAND ? 20 : 16;

    std::array<int, BOOK_TALLY_SIZE> book_tally{};
    const bool bazaar = in_bazaar();
    for (int j = 0; j < stock_size; ++j)
    {
        int item_level = is_antique_shop(type) ? level_number + random2(3 * level_number + 3)
                                               : level_number + random2(2 * level_number + 2);
        // The bazaar's merchants carry better goods.
        if (bazaar)
            item_level = std::min(item_level + random2(item_level) + 1, 5 * level_number);

        const int index =
            make_stock_item(type, representative ? j : OBJ_RANDOM, item_level, book_tally);
        if (index == NON_ITEM)
            continue;
        item_record& item = mitm[index];

        if (type == SHOP_BOOK && item.base_type == OBJ_BOOKS && !is_artefact(item)
            && item.sub_type < BOOK_TALLY_SIZE)
        {
            ++book_tally[item.sub_type];
        }
        if (representative && item.base_type == OBJ_WANDS)
            item.plus = 7;
        item.pos = coord_def(ITEM_IN_SHOP.x, ITEM_IN_SHOP.y + slot);
        item.link = NON_ITEM;
        // The antique dealers do not know what they sell.
        if (!is_antique_shop(type))
            set_item_ident_flags(item, ISFLAG_IDENT_MASK);
    }
}

void build_shop(int level_number, const coord_def& where, int shop_type, bool representative)
{
    const bool notes_were_on = notes_active();
    set_notes_active(false);

    int slot = 0;
    while (slot < MAX_SHOPS && env.shop[slot].type != SHOP_UNASSIGNED)
        ++slot;
    if (slot == MAX_SHOPS)
    {
        set_notes_active(notes_were_on);
        return;
    }
    shop_record& shop = env.shop[slot];

    for (uint8_t& seed : shop.keeper_name)
        seed = static_cast<uint8_t>(random2(200) + 1);
    shop.level = static_cast<uint8_t>(2 * level_number);
    // Anything but a shop kind (255 above all) asks for a random kind.
    shop.type = shop_type >= 0 && shop_type < NUM_SHOPS ? shop_type : random2(NUM_SHOPS);
    shop.greed = static_cast<uint8_t>(shop_greed(shop.type, level_number));

    stock_shop(slot, shop.type, level_number, representative);

    shop.pos = where;
    grd(where) = DNGN_ENTER_SHOP;
    set_notes_active(notes_were_on);
}
