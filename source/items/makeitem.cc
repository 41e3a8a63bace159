#include "items/makeitem.h"

#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/player.h"
#include "wizard/arena.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

void reset_item_slot(int index)
{
    if (index != NON_ITEM)
        mitm[index].clear();
}

// Items a crowded level never gives up: food (a corpse's chunks may be all
// the player has to eat), the Orb and the runes.
static bool item_may_be_culled(const item_record& item)
{
    return item.base_type != OBJ_FOOD && item.base_type != OBJ_ORBS && !item_is_rune(item);
}

// Removes some of the old items lying far from the player; the first index
// freed, or NON_ITEM.
static int cull_items()
{
    yorel_state.stop_cmd_repetition();
    mpr("Too many items on level, removing some.", MSGCH_WARN);

    int first_cleaned = NON_ITEM;
    for (rectangle_iterator ri(1); ri; ++ri)
    {
        if (grid_distance(you.pos(), *ri) <= 9)
            continue;
        // The iterator reads the next link before the item is destroyed.
        for (item_stack_iter si(*ri); si; ++si)
        {
            if (!item_may_be_culled(*si) || !x_in_y_chance(15, 100))
                continue;
            if (is_fixed_artefact(*si))
                set_fixed_artefact_state(si->base_type, si->special, FIXED_ART_LOST);
            else if (is_unrandom_artefact(*si))
            {
                // It may be made again somewhere else.
                const int row = find_unrandart_index(*si);
                if (row != -1)
                    set_unrandart_exist(row, false);
            }
            if (first_cleaned == NON_ITEM)
                first_cleaned = si.link();
            destroy_item(si.link());
        }
    }
    return first_cleaned;
}

int get_item_slot(int reserve)
{
    ASSERT(reserve >= 0);
    if (yorel_state.arena)
        reserve = 0;

    for (int i = 0; i < MAX_ITEMS - reserve; ++i)
        if (!is_valid_item(mitm[i]))
        {
            reset_item_slot(i);
            return i;
        }

    int freed = NON_ITEM;
    if (yorel_state.arena)
        freed = arena_cull_items();
    else if (reserve <= 10)
        freed = cull_items();
    reset_item_slot(freed);
    return freed;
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
