/*
 * Keeps the rules of the `pos` and `link` fields and walks the stacks threaded through `mitm`.
 * `link` has several meanings: in a stack it is the next index, with NON_ITEM as the end, while
 * for a carried item it names the monster.
 */
#include "items/item_record.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

void item_record::clear()
{
    // Assigning a fresh record keeps one definition of the empty state.
    *this = item_record();
}

bool is_valid_item(const item_record& item)
{
    return item.base_type != OBJ_UNASSIGNED && item.quantity > 0;
}

// The position alone is not enough; the link must also decode to a slot of `menv`.
bool item_record::held_by_monster() const
{
    return pos == ITEM_IN_MONSTER && link - NON_ITEM - 1 >= 0 && link - NON_ITEM - 1 < MAX_MONSTERS;
}

monsters* item_record::holding_monster() const
{
    return held_by_monster() ? &menv[link - NON_ITEM - 1] : nullptr;
}

void item_record::set_holding_monster(int midx)
{
    ASSERT(midx != NON_MONSTER);
    pos = ITEM_IN_MONSTER;
    // The extra 1 keeps monster 0 apart from NON_ITEM itself.
    link = NON_ITEM + 1 + midx;
}

bool item_record::cursed() const { return item_cursed(*this); }

// The items of one stack.

item_stack_iter::item_stack_iter(int start_link) : cur_link(start_link)
{
    next_link = cur_link == NON_ITEM ? NON_ITEM : mitm[cur_link].link;
}

item_stack_iter::item_stack_iter(const coord_def& square) : item_stack_iter(igrd(square)) {}

item_stack_iter::operator bool() const { return cur_link != NON_ITEM; }

item_record& item_stack_iter::operator*() const
{
    ASSERT(cur_link != NON_ITEM);
    return mitm[cur_link];
}

item_record* item_stack_iter::operator->() const
{
    ASSERT(cur_link != NON_ITEM);
    return &mitm[cur_link];
}

int item_stack_iter::link() const { return cur_link; }

// Steps to the link saved earlier, so the current item may go, but the item after it must stay in
// place until reached.
item_stack_iter& item_stack_iter::operator++()
{
    cur_link = next_link;
    if (cur_link != NON_ITEM)
        next_link = mitm[cur_link].link;
    return *this;
}

item_stack_iter item_stack_iter::operator++(int)
{
    const item_stack_iter copy = *this;
    ++(*this);
    return copy;
}
