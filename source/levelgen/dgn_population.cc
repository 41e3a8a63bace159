// The population steps of a new level: its sleeping random monsters, the
// uniques of its depth, the creatures of its lava and water and the Crypt's
// curse skulls; the Labyrinth's loot pile; items from map specifications;
// traps on given cells; and the items sprinkled over a small box.
#include "levelgen/dgn_population.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "items/blood_potions.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_support.h"
#include "levelgen/mon_create.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/place.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10630 $");

// The map-mask bit that keeps monsters off the cells of maps that ask for
// none.
static constexpr int NO_MONSTER_GEN_MASK = 4;
// The trap kind that asks for any kind but teleport and shaft; 255 asks
// for any kind.
static constexpr int TRAP_ANY_BUT_TELEPORT = 254;
// A liquid step needs more cells than this before its creatures come.
static constexpr int LIQUID_CELLS_NEEDED = 49;
// No liquid step adds more creatures than this.
static constexpr int MAX_LIQUID_CREATURES = 15;
// The boxes of scatter_box_items hold fewer cells than this.
static constexpr int MAX_BOX_CELLS = 40;
// Features up to this number (the solid ones and the one above them) hold
// no item: a map item placed there gets floor under it.
static constexpr int LAST_ITEMLESS_FEATURE = 31;

// A sleeping monster of the type, at the cell or anywhere, for the builder:
// the request's defaults (no base type, asleep, not summoned, no foe, any
// proximity) with the depth, level kind and map mask of this level.
static placement_request builder_request(int type, int level_number, const coord_def& pos,
                                         int flags, int map_mask)
{
    placement_request r;
    r.type = type;
    r.pos = pos;
    r.flags = flags;
    r.power = level_number;
    r.level_type = you.level_type;
    r.map_mask = map_mask;
    return r;
}

int place_list_monsters(const std::vector<int>& types, int level_number, int count)
{
    if (types.empty())
        return 0;
    int placed = 0;
    for (int i = 0; i < count; ++i)
    {
        const int type = types[random2(static_cast<int>(types.size()))];
        const placement_request r = builder_request(type, level_number, coord_def(-1, -1),
                                                    PLACE_PERMIT_BANDS, NO_MONSTER_GEN_MASK);
        if (place_monster_with_band(r, false) != -1)
            ++placed;
    }
    return placed;
}

// The unique tier of a level number.
static int unique_tier(int level_number)
{
    static const int tier_tops[] = {3, 7, 9, 13, 16, 19};
    int tier = 0;
    for (const int top : tier_tops)
    {
        if (level_number <= top)
            return tier;
        ++tier;
    }
    return tier;
}

// One unique that may come to the level, or MONS_PROGRAM_BUG for none.
static int choose_unique_candidate(int level_number)
{
    if (player_in_branch(BRANCH_SLIME_PITS))
        return player_branch_depth() >= 2 && one_chance_in(3) ? MONS_DISSOLUTION : MONS_PROGRAM_BUG;

    int which = random_list_monster(unique_tier(level_number));
    // Azrael, a fire demon, keeps away from the wet branches.
    if (which == MONS_AZRAEL && (player_in_branch(BRANCH_SWAMP) || player_in_branch(BRANCH_SHOALS)))
        which = MONS_PROGRAM_BUG;

    if (player_in_branch(BRANCH_VESTIBULE_OF_HELL))
    {
        if (one_chance_in(7))
            which = MONS_MURRAY;
    }
    else if (player_in_branch(BRANCH_REALM_OF_ZOT))
    {
        if (one_chance_in(3))
            which = MONS_TIAMAT;
    }
    else if (player_in_branch(BRANCH_SHOALS))
    {
        const int depth = player_branch_depth();
        if (depth > 1 && coinflip())
            which = MONS_POLYPHEMUS;
        else if (depth > 2 && coinflip())
            which = MONS_ILSUIW;
    }
    return which;
}

// Each round brings a unique on one chance in three. A unique already
// created is never made again: meeting one ends the uniques with two chances
// in three, so the uniques of a known tier grow rarer.
static void place_uniques(int level_number)
{
    while (one_chance_in(3))
    {
        int which;
        for (;;)
        {
            which = choose_unique_candidate(level_number);
            if (which == MONS_PROGRAM_BUG)
                return;
            if (!you.uniques_placed[which])
                break;
            if (!one_chance_in(3))
                return;
        }
        // (0, 0) lies outside the playable area: the placement picks the cell.
        place_monster_with_band(builder_request(which, level_number, coord_def(0, 0),
                                                PLACE_PERMIT_BANDS, NO_MONSTER_GEN_MASK),
                                false);
    }
}

// How many creatures a liquid of `cells` cells brings.
static int liquid_creature_count(int cells)
{
    const int base = random2avg(9, 2);
    return std::min(MAX_LIQUID_CREATURES, base + random2(cells) / 10);
}

static void place_lava_creatures(int level_number, int lava_cells)
{
    std::vector<int> types(4);
    for (int& type : types)
    {
        type = MONS_LAVA_WORM + random2(3);
        if (one_chance_in(30))
            type = MONS_SALAMANDER;
    }
    place_list_monsters(types, level_number, liquid_creature_count(lava_cells));
}

static void place_water_creatures(int level_number, int water_cells)
{
    std::vector<int> types(4);
    for (int& type : types)
    {
        type = MONS_BIG_FISH + random2(4);
        if (player_in_branch(BRANCH_SWAMP))
        {
            if (!one_chance_in(3))
                type = MONS_SWAMP_WORM;
        }
        else if (player_in_branch(BRANCH_SHOALS))
        {
            if (one_chance_in(3))
                type = MONS_MERFOLK;
            else if (one_chance_in(5))
                type = MONS_MERMAID;
            else if (one_chance_in(8))
                type = MONS_SIREN;
        }
    }
    if (level_number > 24 && one_chance_in(5))
        types[0] = MONS_WATER_ELEMENTAL;
    if (player_in_branch(BRANCH_COCYTUS))
        types[3] = MONS_WATER_ELEMENTAL;
    place_list_monsters(types, level_number, liquid_creature_count(water_cells));
}

void place_builder_monsters(int level_number, int level_type, int count)
{
    if (level_type == LEVEL_PANDEMONIUM || player_in_branch(BRANCH_ECUMENICAL_TEMPLE))
        return;

    for (int i = 0; i < count; ++i)
        place_monster_with_band(builder_request(RANDOM_MONSTER, level_number, coord_def(-1, -1),
                                                PLACE_PERMIT_BANDS, NO_MONSTER_GEN_MASK),
                                false);

    if (level_number > 0 && level_type == LEVEL_DUNGEON && current_branch().has_uniques)
        place_uniques(level_number);

    // The Crypt's dead get their curse skulls and nothing that swims.
    if (player_in_branch(BRANCH_CRYPT))
    {
        for (const int chance : {3, 7})
            if (one_chance_in(chance))
                place_monster_request(
                    builder_request(MONS_CURSE_SKULL, you.your_level, coord_def(-1, -1), 0, 0));
        return;
    }

    int lava_cells = 0;
    int water_cells = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            lava_cells += grd[x][y] == DNGN_LAVA;
            water_cells += is_water_feature(grd[x][y]);
        }

    if (lava_cells > LIQUID_CELLS_NEEDED && level_number > 6)
        place_lava_creatures(level_number, lava_cells);
    if (water_cells > LIQUID_CELLS_NEEDED)
        place_water_creatures(level_number, water_cells);
}

void place_labyrinth_treasure(const coord_def& where)
{
    const int count = random2avg(12, 2) + 8;
    for (int i = 0; i < count; ++i)
    {
        const int item_class = choose_weighted(14, OBJ_WEAPONS, 14, OBJ_ARMOUR, 3, OBJ_MISSILES, 3,
                                               OBJ_MISCELLANY, 10, OBJ_WANDS, 10, OBJ_SCROLLS, 10,
                                               OBJ_JEWELLERY, 8, OBJ_BOOKS, 8, OBJ_STAVES, 0);
        const int item_level = one_chance_in(3) ? 3 * you.your_level : ITEM_LEVEL_GOOD;
        const int item = create_item(1, item_class, OBJ_RANDOM, true, item_level, 250, 0, 0, -1);
        if (item != NON_ITEM)
            mitm[item].pos = where;
    }
}

// The quality a spec's level asks for: its own value, or one of the special
// codes below zero.
static int spec_item_level(int spec_level, int level_number)
{
    if (spec_level >= 0)
        return spec_level;
    switch (spec_level)
    {
    case -1:
        return level_number;
    case -2:
        return 2 * level_number + 5;
    case -3:
        return ITEM_LEVEL_GOOD;
    case -4: // damaged and cursed items: item creation reads these codes
    case -5:
        return spec_level;
    default:
        return level_number;
    }
}

void place_spec_item(const item_spec& spec, const coord_def& where, int level)
{
    if (spec.base_type != OBJ_UNASSIGNED)
    {
        const int item_level = spec_item_level(spec.level, level);
        int base_type = spec.base_type;
        // The special levels ask for a useful class when the map left it open.
        if (spec.level <= -2 && spec.level >= -5 && base_type == OBJ_RANDOM)
        {
            static const int useful[7] = {OBJ_WEAPONS, OBJ_ARMOUR, OBJ_WEAPONS,   OBJ_JEWELLERY,
                                          OBJ_BOOKS,   OBJ_STAVES, OBJ_MISCELLANY};
            base_type = useful[random2(7)];
        }

        const int index = create_item(spec.allow_uniques, base_type, spec.sub_type, true,
                                      item_level, spec.race, 0, spec.ego, -1);
        if (index != NON_ITEM)
        {
            item_record& item = mitm[index];
            item.pos = where;
            if (is_stackable_item(item) && spec.qty > 0)
            {
                item.quantity = static_cast<int16_t>(std::min(spec.qty, 32767));
                if (is_blood_potion(item))
                    init_blood_potion_timers(item, -1);
            }
            // A manual's plus names the skill it teaches.
            if (spec.plus >= 0 && item.base_type == OBJ_BOOKS && item.sub_type == BOOK_MANUAL)
                item.plus = static_cast<int16_t>(spec.plus);
        }
    }

    // The item must be able to lie where the map put it.
    if (!map_bounds(where))
        return;
    if (grd(where) == DNGN_DEEP_WATER)
        grd(where) = DNGN_SHALLOW_WATER;
    else if (grd(where) <= LAST_ITEMLESS_FEATURE || grd(where) == DNGN_LAVA)
        grd(where) = DNGN_FLOOR;
}

bool place_trap_at(const coord_def& where, int trap)
{
    const bool shafts = shaft_allowed_here(current_level_id());
    if (trap == TRAP_ANY_BUT_TELEPORT)
    {
        do
            trap = random2(NUM_TRAPS);
        while (trap == TRAP_SHAFT || trap == TRAP_TELEPORT);
    }
    // Anything but a kind asks for any kind.
    else if (trap < 0 || trap >= NUM_TRAPS || (trap == TRAP_SHAFT && !shafts))
    {
        do
            trap = random2(NUM_TRAPS);
        while (trap == TRAP_SHAFT && !shafts);
    }

    for (trap_record& slot : env.trap)
        if (slot.type == TRAP_NONE)
        {
            slot.type = static_cast<trap_type>(trap);
            slot.pos = where;
            grd(where) = DNGN_UNDISCOVERED_TRAP;
            slot.prepare_ammo();
            return true;
        }
    return false;
}

bool scatter_box_items(int level_number, int x1, int x2, int y1, int y2)
{
    // The corners are bytes, as the layouts hand them over.
    const int left = static_cast<uint8_t>(x1), right = static_cast<uint8_t>(x2);
    const int top = static_cast<uint8_t>(y1), bottom = static_cast<uint8_t>(y2);
    if (right + 1 <= left || bottom + 1 <= top)
        return false;
    if ((right + 1 - left) * (bottom + 1 - top) >= MAX_BOX_CELLS)
        return false;

    for (rectangle_iterator ri(coord_def(left, top), coord_def(right, bottom)); ri; ++ri)
    {
        // A byte corner may lie past the grid: such cells hold nothing.
        if (!map_bounds(*ri) || grd(*ri) != DNGN_FLOOR)
            continue;
        if (!coinflip())
        {
            const int item = create_item(1, OBJ_RANDOM, OBJ_RANDOM, true, random2(2 * level_number),
                                         250, 0, 0, -1);
            if (item != NON_ITEM)
                mitm[item].pos = *ri;
        }
    }
    return true;
}
