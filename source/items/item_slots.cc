#include "items/item_slots.h"

#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/items.h"
#include "items/randart.h"
#include "monsters/arena_events.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 9637 $");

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
