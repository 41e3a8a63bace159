#include "items/makeitem.h"

#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

int get_item_slot(int)
{
    // Interim: see the header.
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (!is_valid_item(mitm[i]))
            return i;
    return NON_ITEM;
}

int create_item(int, int force_class, int force_type, bool, int, int, unsigned, int, int)
{
    // Interim: see the header.
    if (force_class < 0 || force_class >= OBJ_UNASSIGNED || force_type < 0 || force_type > 255)
        return NON_ITEM;
    const int index = get_item_slot();
    if (index == NON_ITEM)
        return NON_ITEM;
    item_record& item = mitm[index];
    item.clear();
    item.base_type = static_cast<item_class_type>(force_class);
    item.sub_type = static_cast<uint8_t>(force_type);
    item.quantity = 1;
    if (is_deck(item))
    {
        // A deck is only whole with its cards: 4..13 of them, the rarity by
        // weights 72 common, 20 rare, 8 legendary.
        item.plus = static_cast<int16_t>(4 + random2(10));
        const int roll = random2(100);
        item.special = roll < 72   ? DECK_RARITY_COMMON
                       : roll < 92 ? DECK_RARITY_RARE
                                   : DECK_RARITY_LEGENDARY;
        init_deck(item);
    }
    return index;
}

void give_monster_equipment(int, int, bool)
{
    // Interim: see the header.
}
