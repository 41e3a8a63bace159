// Monsters and items on their way to another level. Only the current level
// is in memory, so whatever leaves it for another level waits here, keyed by
// the destination, until the player arrives there. The tables belong to the
// game: they outlive level changes and are saved with the game. Used by the
// level change, the Abyss, shafts and the bones writer.
#pragma once

#include <functional>
#include <list>
#include <map>

#include "foundation/FixVec.h"
#include "items/item_record.h"
#include "monsters/monster_record.h"

// One monster in transit: a copy of its record and of its ten carried items,
// in inventory-slot order (an empty slot as an empty item).
struct follower
{
    monsters mons;
    FixedVector<item_record, NUM_MONSTER_SLOTS> items;
};

typedef std::list<follower> m_transit_list;
typedef std::map<level_id, m_transit_list> monsters_in_transit;
typedef std::list<item_record> i_transit_list;
typedef std::map<level_id, i_transit_list> items_in_transit;

extern monsters_in_transit transit_followers;
extern items_in_transit transit_items;

// At most this many items wait for one level.
constexpr int MAX_TRANSIT_ITEMS = 100;
// Arriving monsters take only the slots below this one.
constexpr int MAX_TRANSIT_MONSTER_SLOT = 345;

follower make_follower_record(const monsters& mon);

// The followers waiting for the level, or null.
m_transit_list* get_level_followers(const level_id& lid);

// Runs the callback on the current level's list, if there is one, and drops
// the level's entry when the list is empty afterwards.
void apply_to_level_transit_list(const std::function<void(m_transit_list&)>& action);

// Places the waiting monsters that took the stairs with the player.
void place_followers();
// Places the other waiting monsters; on an Abyss level each waits on a
// coin flip for a later call.
void place_transiting_monsters();
// Puts the record's monster on the current level; false leaves it waiting.
bool place_lost_monster(follower& f, bool is_follower);

void add_item_to_transit(const level_id& lid, const item_record& item);

// At most this many monsters wait for one level.
constexpr int MAX_TRANSIT_MONSTERS = 100;
// Appends the monster and its items to the level's list; past the limit the
// oldest non-unique entries go first, then the oldest of any kind.
void add_monster_to_transit(const level_id& lid, const monsters& mon);
void place_transiting_items();
