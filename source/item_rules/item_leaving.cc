/*
 * Settles the accounts for items that leave the game, then tells the chaos god whether each was
 * destroyed or lost. The cell functions do this for a whole stack and free its records.
 */
#include "item_rules/item_leaving.h"

#include "foundation/version.h"
#include "items/item_record.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/player.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/place.h"

REVISION("$Rev: 10470 $");

// What every way of leaving the game shares.
static void item_left_game(const item_record& item)
{
    if (you.level_type == LEVEL_ABYSS && place_type(item.orig_place) == LEVEL_ABYSS
        && !(item.flags & ISFLAG_COUNTED) && is_fixed_artefact(item))
    {
        set_fixed_artefact_state(item.base_type, item.special, 2);
    }
    // Only a rune flagged as counted is taken off, by its full quantity, so one that never entered
    // the tally cannot lower it.
    if (item_is_rune(item) && (item.flags & ISFLAG_COUNTED))
    {
        you.attribute[rune_count_attribute(item)] -= item.quantity;
    }
}

void item_was_destroyed(const item_record& item, int cause)
{
    item_left_game(item);
    xom_check_destroyed_item(item, cause);
}

void item_was_lost(const item_record& item)
{
    item_left_game(item);
    xom_check_lost_item(item);
}

template <typename Report> static void empty_cell_stack(const coord_def& where, Report report)
{
    for (item_stack_iter si(where); si; ++si)
        if (is_valid_item(*si))
        {
            // The report reads the record, so it must run before the reset wipes it.
            report(*si);
            reset_item_record(*si, false);
        }
    // The cell is detached after the walk, even if it held no valid item; otherwise it would still
    // point at freed records.
    igrd(where) = NON_ITEM;
}

void destroy_items_at(int x, int y, int cause)
{
    empty_cell_stack(coord_def(x, y),
                     [cause](const item_record& item) { item_was_destroyed(item, cause); });
}

void lose_items_at(const coord_def& where)
{
    empty_cell_stack(where, [](const item_record& item) { item_was_lost(item); });
}
