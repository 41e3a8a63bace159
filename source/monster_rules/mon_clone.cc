// Cloning a monster: whether it may be duplicated, and the duplicate made
// on a neighbouring cell with copies of everything it carries. The chaos
// effects of melee attacks use it.
#include "monster_rules/mon_clone.h"

#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_slots.h"
#include "items/randart.h"
#include "levelgen/mon_create.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_inventory.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/arena_events.h"
#include "monsters/mon-util.h"
#include "monsters/mon_shape.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10562 $");

// The eight neighbours, always visited in this order: clockwise from
// north-west.
static const coord_def neighbour_offsets[8] = {
    coord_def(-1, -1), coord_def(0, -1), coord_def(1, -1), coord_def(1, 0),
    coord_def(1, 1),   coord_def(0, 1),  coord_def(-1, 1), coord_def(-1, 0)};

// A neighbour where a copy of the monster could stand.
static bool clone_cell_usable(const monsters& mon, const coord_def& cell)
{
    return in_bounds(cell) && !actor_on_square(cell) && monster_habitable_grid(mon, grd(cell));
}

bool monster_can_clone(const monsters& mon, bool need_room)
{
    if (mons_type_unique(mon.type) || mons_is_named(mon) || mon.ghost)
        return false;
    if (need_room)
    {
        bool room = false;
        for (const coord_def& offset : neighbour_offsets)
            if (clone_cell_usable(mon, mon.pos() + offset))
            {
                room = true;
                break;
            }
        if (!room)
            return false;
    }
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
        if (mon.inv[slot] != NON_ITEM && is_artefact(mitm[mon.inv[slot]]))
            return false;
    return true;
}

// A neighbour picked at random among the usable ones, each equally likely;
// false when there is none.
static bool random_clone_cell(const monsters& mon, coord_def& cell)
{
    int candidates = 0;
    for (const coord_def& offset : neighbour_offsets)
    {
        const coord_def c = mon.pos() + offset;
        if (clone_cell_usable(mon, c) && one_chance_in(++candidates))
            cell = c;
    }
    return candidates > 0;
}

// Gives the clone its own copy of each item; an item for which no item
// slot is free is lost to the clone, which stops using it.
static void copy_clone_items(const monsters& source, monsters& clone, int clone_index)
{
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
    {
        const int original = source.inv[slot];
        if (original == NON_ITEM)
            continue;
        const int copy = get_item_slot();
        if (copy == NON_ITEM)
        {
            monster_unequip_item(clone, mitm[original], slot, 0, true);
            clone.inv[slot] = NON_ITEM;
            continue;
        }
        clone.inv[slot] = copy;
        mitm[copy] = mitm[original];
        mitm[copy].set_holding_monster(clone_index);
    }
}

int clone_monster(monsters& mon, bool quiet, bool* noticed, const coord_def& cell)
{
    const int index = free_monster_slot(MAX_MONSTERS);
    if (index < 0)
        return NON_MONSTER;

    coord_def where = cell;
    if (!in_bounds(where) && !random_clone_cell(mon, where))
        return NON_MONSTER;
    ASSERT(!actor_on_square(where));

    monsters& clone = menv[index];
    monster_assign(clone, mon);
    clone.position = where;
    mgrd(where) = index;
    copy_clone_items(mon, clone, index);

    bool obvious = false;
    if (you.can_see(&mon) && you.can_see(&clone))
    {
        if (!quiet)
            monster_message(mon, " is duplicated!");
        obvious = true;
    }
    if (noticed)
        *noticed = obvious;

    mark_interesting_monster(clone, clone.behaviour);
    if (you.can_see(&clone))
    {
        notice_monster_in_view(clone);
        redraw_dungeon_view(true, false);
    }
    if (yorel_state.arena)
        arena_placed_monster(clone);
    return index;
}
