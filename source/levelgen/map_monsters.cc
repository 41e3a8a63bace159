/*
 * Turns a map's monster spec into a monster on the level and gives it the spec's own items.
 * create_monster_from_spec settles the power, suits the cell's terrain to the monster, fills a
 * placement request and, once the monster exists, replaces its gear. place_map_monster adds the
 * waking and patrolling tags of the whole map to those of the spec. A result of -1 means that no
 * monster was placed.
 */
#include "levelgen/map_monsters.h"

#include "foundation/state.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "levelgen/dgn_population.h"
#include "levelgen/mapdef.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "levelgen/mon_place_flood.h"
#include "monster_rules/mon_inventory.h"
#include "monster_rules/mon_pickup.h"
#include "monsters/mon-util.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10440 $");

namespace
{
constexpr int REAL_MONSTER_LIMIT = 462;
constexpr int NO_MONSTER_TYPE = 250;
constexpr int ITEM_RACE_RANDOM = 250;
constexpr int ITEM_RACE_ELVEN = 1;
constexpr int ITEM_RACE_ORCISH = 3;
constexpr int GOOD_ITEM_LEVEL = 351;
constexpr int ZOMBIE_REDRAWS = 100;

// A positive level replaces the power. With power 10, level -8 gives 24 and -9 gives 15; zero and
// other negative levels keep 10.
int spec_power(int level, int power)
{
    if (level > 0)
        return level;
    if (level == -8)
        return 2 * power + 4;
    if (level == -9)
        return power + 5;
    return power;
}

// The random type a spec's place gives, or RANDOM_MONSTER.
int type_from_place(const mons_spec& spec)
{
    int depth = spec.place.absolute_depth();
    // The same scaling as in spec_power, but applied to the depth of the spec's place: depth 6
    // becomes 16 for -8 and 11 for -9.
    if (spec.level == -8)
        depth = 2 * depth + 4;
    else if (spec.level == -9)
        depth = depth + 5;

    // Each draw starts from the depth the one before it used (a draw may
    // reach shallower or deeper than it was asked).
    const bool zombie = mons_class_is_zombified(spec.monbase);
    // Only a zombified base needs redraws, because a type with zombie size 0 cannot serve it. The
    // bound is inclusive, so after 101 refused draws the type falls back to RANDOM_MONSTER.
    for (int draw = 0; draw <= ZOMBIE_REDRAWS; ++draw)
    {
        const int type = pick_random_monster(spec.place, depth, depth);
        if (type == NO_MONSTER_TYPE)
            return RANDOM_MONSTER;
        if (!zombie || mons_type_zombie_size(type) != 0)
            return type;
    }
    return RANDOM_MONSTER;
}

// Level 0 counts as a given level and is kept. With power 10, level -2 gives 25, -3 gives
// GOOD_ITEM_LEVEL and other negative levels give 10.
int item_level_for(int level, int power)
{
    if (level >= 0)
        return level;
    if (level == -2)
        return 2 * power + 5;
    if (level == -3)
        return GOOD_ITEM_LEVEL;
    return power;
}

void give_spec_items(monsters& mon, const mons_spec& spec, int power)
{
    item_list items = spec.items;
    // Saved here and put back at the end, so that changing gear costs the new monster no energy.
    const int energy = mon.energy;
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
    {
        const int item = mon.inv[slot];
        if (item == NON_ITEM)
            continue;
        // Unequipping reads the item, so it comes before the item is destroyed; the slot is then
        // emptied so it no longer refers to it.
        monster_unequip_item(mon, mitm[item], slot, 0, true);
        destroy_item(item);
        mon.inv[slot] = NON_ITEM;
    }

    int genus_race = ITEM_RACE_RANDOM;
    const int genus = mons_genus(spec.mid);
    if (genus == MONS_ORC)
        genus_race = ITEM_RACE_ORCISH;
    else if (genus == MONS_ELF)
        genus_race = ITEM_RACE_ELVEN;

    for (int i = 0; i < items.size(); ++i)
    {
        item_spec s = items.get_item(i);
        if (s.base_type == OBJ_UNASSIGNED)
            continue;
        if (s.base_type == OBJ_WEAPONS || s.base_type == OBJ_MISSILES
            || s.base_type == OBJ_ARMOUR)
        {
            s.allow_uniques = 0;
            // Only an ego of 0 is replaced; one that the spec names is kept.
            if (s.ego == 0)
                s.ego = -1;
        }
        if (s.race == ITEM_RACE_RANDOM)
        {
            const bool cloak_or_boots = s.base_type == OBJ_ARMOUR
                                        && (s.sub_type == ARM_CLOAK || s.sub_type == ARM_BOOTS);
            // Items without a set race take that of an orc or elf carrier, but cloaks and boots
            // for elves stay random.
            s.race = genus_race == ITEM_RACE_ELVEN && cloak_or_boots ? ITEM_RACE_RANDOM
                                                                     : genus_race;
        }
        const int item = create_item(s.allow_uniques, s.base_type, s.sub_type, true,
                                     item_level_for(s.level, power), s.race, 0, s.ego, -1);
        // Either value means that no item was made, and must not be used as an index into mitm.
        if (item != NON_ITEM && item != -1)
            monster_pickup_item(mon, mitm[item], 0, true);
    }
    mon.energy = energy;
}
} // namespace

int create_monster_from_spec(const mons_spec& spec, int power, const coord_def& where,
                             bool exact_cell_only, bool awake, bool patrolling)
{
    int type = spec.mid;
    if (type == -1)
        return -1;

    awake = awake || spec.generate_awake;
    patrolling = patrolling || spec.patrolling;
    // The settled power also reaches give_spec_items: level -8 turns 10 into 24, and an item of
    // level -2 then gets 2 * 24 + 5 = 53.
    power = spec_power(spec.level, power);

    if (type < REAL_MONSTER_LIMIT)
    {
        // A unique that is already placed is refused, except in the arena.
        if (mons_type_unique(type) && you.uniques_placed[type] && !yorel_state.arena)
            return -1;

        // A zombified type lives where its base monster does, so the base decides which terrain
        // fits. If the cell does not suit it, the cell's feature is changed rather than the
        // monster moved.
        const int habitat_type = mons_class_is_zombified(type) ? spec.monbase : type;
        if (!class_habitable_grid(habitat_type, grd(where)))
        {
            grd(where) = static_cast<dungeon_feature_type>(
                habitat_preferred_feature(mons_type_primary_habitat(habitat_type)));
        }
    }

    placement_request request;
    request.type = type;
    request.base_type = NO_MONSTER_TYPE;
    request.behaviour = BEH_HOSTILE;
    request.power = you.your_level;
    request.level_type = you.level_type;

    // Both copies of the type are updated, because the search for a free cell below reads the
    // local one.
    if (type == RANDOM_MONSTER && spec.place.is_valid())
        type = request.type = type_from_place(spec);

    request.power = power;
    request.behaviour = awake ? BEH_WANDER : BEH_SLEEP;
    // An attitude from 1 to 3 overwrites the wandering or sleeping set above, so being awake
    // matters only for other values.
    if (spec.attitude == 1)
        request.behaviour = BEH_NEUTRAL;
    else if (spec.attitude == 2)
        request.behaviour = BEH_GOOD_NEUTRAL;
    else if (spec.attitude == 3)
        request.behaviour = BEH_FRIENDLY;
    request.base_type = spec.monbase;
    request.number = spec.number;
    request.colour = spec.colour;

    request.pos = where;
    if (!exact_cell_only && mgrd(where) != NON_MONSTER
        && (type < REAL_MONSTER_LIMIT || type == RANDOM_MONSTER))
    {
        // A random type has no habitat to ask for yet, so type 1 supplies the one used in the
        // search.
        const int search_type = type == RANDOM_MONSTER ? 1 : type;
        request.pos = newmons_square_find(habitat_feature_primary(search_type), where,
                                          0)
                          .find();
    }

    // The zombified class must end up in type and the monster it is made from in base_type. An orc
    // with a zombie base is swapped into a zombie with an orc base; if both are zombified, the
    // base is dropped.
    if (mons_class_is_zombified(request.base_type))
    {
        if (mons_class_is_zombified(request.type))
            request.base_type = NO_MONSTER_TYPE;
        else
            std::swap(request.type, request.base_type);
    }

    if (patrolling)
        request.flags |= PLACE_PATROLLING;
    if (spec.band)
        request.flags |= PLACE_PERMIT_BANDS;

    const int index = place_monster_with_band(request, true);
    if (index == -1)
        return -1;

    // An empty list leaves the monster the gear it was created with. Only the monster at the
    // returned index is given the items, not the rest of a band.
    if (spec.items.size() > 0)
        give_spec_items(menv[index], spec, power);
    return index;
}

bool place_map_monster(const vault_placement& place, const mons_spec& spec, int power,
                       const coord_def& where)
{
    const bool awake = spec.generate_awake || place.map.has_tag("generate_awake");
    const bool patrolling = spec.patrolling || place.map.has_tag("patrolling");
    // The cell is not binding here: if it is occupied, a nearby one may be used.
    return create_monster_from_spec(spec, power, where, false, awake, patrolling) != -1;
}

void place_items_from_list(item_list& items, const coord_def& where, int level)
{
    for (int i = 0; i < items.size(); ++i)
        place_spec_item(items.get_item(i), where, level);
}
