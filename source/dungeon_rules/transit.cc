/*
 * Moves monsters and items between the current level's arrays and two waiting tables. Adding
 * copies a record into the destination's list and trims that list to its limit. Placing works on
 * the entry of current_level_id(), so the new level must already be current. What finds a cell
 * leaves the list, the rest stays for a later call. place_followers has to run before
 * place_transiting_monsters, which does not test for stair-takers and would treat them as ordinary
 * arrivals.
 */
#include "dungeon_rules/transit.h"

#include "items/item_slots.h"
#include "monsters/species.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/items.h"
#include "items/randart.h"
#include "levelgen/dungeon.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10481 $");

monsters_in_transit transit_followers;
items_in_transit transit_items;

// A creature that falls from a cell lands where one arriving through a
// downward hatch from that cell would.
static constexpr int ARRIVAL_FEATURE = DNGN_ESCAPE_HATCH_DOWN;
static constexpr int PLACE_RING = 6;
static constexpr int RANDOM_PLACE_TRIES = 600;

// mon.inv holds indices into mitm, which mean nothing on another level, so the items themselves
// are copied. The stale indices stay in f.mons.inv until restore_follower_items overwrites them.
follower make_follower_record(const monsters& mon)
{
    follower f;
    f.mons = mon;
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
    {
        const int index = mon.inv[slot];
        if (index == NON_ITEM)
            f.items[slot].clear();
        else
            f.items[slot] = mitm[index];
    }
    return f;
}

m_transit_list* get_level_followers(const level_id& lid)
{
    auto it = transit_followers.find(lid);
    return it == transit_followers.end() ? nullptr : &it->second;
}

void apply_to_level_transit_list(const std::function<void(m_transit_list&)>& action)
{
    // The iterator is used again after the callback, so the callback may empty the list but must
    // not erase this level's entry from the table.
    auto it = transit_followers.find(current_level_id());
    if (it == transit_followers.end())
        return;
    action(it->second);
    if (it->second.empty())
        transit_followers.erase(it);
}

void place_followers()
{
    apply_to_level_transit_list(
        [](m_transit_list& list)
        {
            for (auto it = list.begin(); it != list.end();)
            {
                if ((it->mons.flags & MF_TAKING_STAIRS) && place_lost_monster(*it, true))
                    it = list.erase(it);
                else
                    ++it;
            }
        });
}

void place_transiting_monsters()
{
    const bool abyss = you.level_type == LEVEL_ABYSS;
    apply_to_level_transit_list(
        [abyss](m_transit_list& list)
        {
            for (auto it = list.begin(); it != list.end();)
            {
                // Outside the Abyss no coin is drawn and each waiting monster is tried.
                if ((!abyss || !coinflip()) && place_lost_monster(*it, false))
                    it = list.erase(it);
                else
                    ++it;
            }
        });
}

static void restore_follower_items(monsters& mon, int index, const follower& f)
{
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
    {
        // Clears the index copied from the old level before either continue, so an empty or lost
        // slot does not point at an unrelated item.
        mon.inv[slot] = NON_ITEM;
        if (!is_valid_item(f.items[slot]))
            continue;
        const int item = get_item_slot(0);
        if (item == NON_ITEM)
            continue; // the level is full: the item is lost
        mitm[item] = f.items[slot];
        mitm[item].pos = ITEM_IN_MONSTER;
        // The link names the holder: monster 7 gives NON_ITEM + 8.
        mitm[item].link = NON_ITEM + 1 + index;
        mon.inv[slot] = item;
    }
}

// Tries the arrival spot or the player's surroundings first, then random cells. f is only read, so
// after a failure it can be tried again with its flags and items intact.
bool place_lost_monster(follower& f, bool is_follower)
{
    const int index = free_monster_slot(MAX_TRANSIT_MONSTER_SLOT);
    if (index < 0)
        return false;

    monsters& mon = menv[index];
    mon = f.mons;
    bool placed = false;

    if (!is_follower && you.level_type == LEVEL_DUNGEON && in_bounds(f.mons.pos()))
    {
        const coord_def spot =
            find_arrival_position(ARRIVAL_FEATURE, f.mons.pos().x, f.mons.pos().y, true);
        // The player already stands on the arrival spot, so the monster is placed around the
        // player as a follower would be.
        if (spot == you.pos())
            is_follower = true;
        else
            placed = place_monster_near(mon, index, spot, PLACE_RING);
    }
    if (!placed && is_follower)
        placed = place_monster_near(mon, index, you.pos(), PLACE_RING);
    if (!placed)
        placed = place_monster_at_random(mon, index, RANDOM_PLACE_TRIES);
    if (!placed)
    {
        // The record went into the slot before a cell was found, so a failure has to reset it.
        mon = monsters();
        return false;
    }

    mon.target = coord_def(0, 0);
    mon.flags &= ~MF_TAKING_STAIRS;
    mon.flags |= MF_JUST_PLACED;
    restore_follower_items(mon, index, f);
    return true;
}

// Drops items from the front of the list, first those that pass the test,
// until only the limit remains.
static void trim_transit_list(i_transit_list& list,
                              const std::function<bool(const item_record&)>& drop)
{
    for (auto it = list.begin(); it != list.end() && list.size() > MAX_TRANSIT_ITEMS;)
    {
        if (drop(*it))
            it = list.erase(it);
        else
            ++it;
    }
}

void add_item_to_transit(const level_id& lid, const item_record& item)
{
    i_transit_list& list = transit_items[lid];
    // The newcomer is judged with the rest: when 100 artefacts wait and an ordinary item is added,
    // that item is the one dropped.
    list.push_back(item);
    if (list.size() <= MAX_TRANSIT_ITEMS)
        return;
    // Ordinary items go first, then random artefacts, then fixed ones.
    trim_transit_list(list, [](const item_record& i) { return !is_artefact(i); });
    trim_transit_list(list, [](const item_record& i) { return is_random_artefact(i); });
    trim_transit_list(list, [](const item_record& i) { return is_unrandom_artefact(i); });
    trim_transit_list(list, [](const item_record&) { return true; });
}

void add_monster_to_transit(const level_id& lid, const monsters& mon)
{
    m_transit_list& list = transit_followers[lid];
    list.push_back(make_follower_record(mon));
    // With 100 uniques waiting, a non-unique newcomer is itself erased here, while a unique one
    // pushes out the oldest in the loop below.
    for (auto it = list.begin(); it != list.end() && list.size() > MAX_TRANSIT_MONSTERS;)
    {
        if (!mons_type_flag(it->mons.type, MSF_UNIQUE))
            it = list.erase(it);
        else
            ++it;
    }
    while (list.size() > MAX_TRANSIT_MONSTERS)
        list.pop_front();
}

void place_transiting_items()
{
    auto it = transit_items.find(current_level_id());
    if (it == transit_items.end())
        return;

    // Failures are collected apart and swapped in after the loop, so the list does not change
    // while it is walked. The level's entry remains even when nothing waits.
    i_transit_list waiting;
    for (const item_record& item : it->second)
    {
        const coord_def from = in_bounds(item.pos) ? item.pos : random_inner_square();
        const coord_def spot = find_arrival_position(ARRIVAL_FEATURE, from.x, from.y, true);
        if (!in_bounds(spot) || !move_item_to_cell(item, spot, -1, false))
            waiting.push_back(item);
    }
    it->second.swap(waiting);
}
