// The ways out of an ordinary Dungeon level that the builder adds after the
// layout: the portals deep in the Dungeon, the Realm of Zot's entrance, the
// stairs into the branches that start here, and the level's shops with the
// odd bazaar portal among them.
#include "levelgen/dgn_entrances.h"

#include <string>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_room_layouts.h"
#include "levelgen/dgn_shops.h"
#include "levelgen/dgn_zones.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/place.h"
#include "world/terrain.h"

REVISION("$Rev: 10630 $");

// The Dungeon's last level, whose way down leads into the Realm of Zot.
static constexpr int ZOT_ENTRY_LEVEL = 26;
// Cell draws for one shop before the level takes no more shops.
static constexpr int SHOP_CELL_DRAWS = 10000;
// The type that asks build_shop for a random kind of shop.
static constexpr int RANDOM_SHOP_TYPE = 255;

// The portals of the deep Dungeon: Hell on its lowest levels, Pandemonium
// and the Abyss further down; each has one level where it always stands.
static void place_dungeon_portals(int level_number)
{
    if (level_number >= 20 && level_number <= 27)
        place_entry_feature(DNGN_ENTER_HELL, "hell_entry", level_number, false);
    if (level_number >= 20 && level_number <= 50 && (level_number == 23 || one_chance_in(4)))
        place_entry_feature(DNGN_ENTER_PANDEMONIUM, "pan_entry", level_number, false);
    if (level_number >= 20 && level_number <= 30 && (level_number == 24 || one_chance_in(3)))
        place_entry_feature(DNGN_ENTER_ABYSS, "abyss_entry", level_number, false);

    // Every way down from the last level leads into the Realm of Zot.
    if (level_number == ZOT_ENTRY_LEVEL)
        for (rectangle_iterator ri(coord_def(1, 1), coord_def(GXM - 1, GYM - 1)); ri; ++ri)
            if (grd(*ri) >= DNGN_STONE_STAIRS_DOWN_I && grd(*ri) <= DNGN_ESCAPE_HATCH_DOWN)
                grd(*ri) = DNGN_ENTER_ZOT;
}

void place_branch_entrances(int level_number, int level_type)
{
    if (level_type != LEVEL_DUNGEON)
        return;

    if (you.branch == BRANCH_MAIN_DUNGEON)
        place_dungeon_portals(level_number);

    const int depth = player_branch_depth();
    for (int b = 0; b < NUM_BRANCHES; ++b)
    {
        const branch_info& branch = branches[b];
        if (branch.entry_stairs == NUM_FEATURES || branch.parent_branch != you.branch
            || branch.start_depth != depth)
        {
            continue;
        }
        place_entry_feature(branch.entry_stairs, lowercase_string(branch.abbreviation) + "_entry",
                            level_number, false);
    }
}

void place_level_shops(int level_number, int count)
{
    const int r = random2(125);
    // Only a drawn number of shops leaves room for a bazaar.
    bool bazaar_allowed = false;
    if (count == 0)
    {
        count = r < 5 ? random_range(1, 5) : r < 29 ? 1 : 0;
        if (count == 0 || level_number < 3)
            return;
        bazaar_allowed = true;
    }

    // A shop stands where the player can walk to from the stairs: never on
    // an island or in a pocket without a way out. A level without any
    // stairs yet has no such zones to go by.
    FixedArray<uint8_t, GXM, GYM> reachable;
    const bool any_exit = mark_zones_with_exits(reachable) > 0;

    for (int i = 0; i < count; ++i)
    {
        coord_def where;
        int draws = 0;
        do
        {
            if (++draws > SHOP_CELL_DRAWS)
                return;
            where.x = random_range(1, GXM - 2);
            where.y = random_range(1, GYM - 2);
        } while (grd(where) != DNGN_FLOOR || (any_exit && !reachable(where)));

        if (bazaar_allowed && level_number >= 10 && level_number <= 26
            && one_chance_in(30 - level_number))
        {
            // Without a bazaar entry map the slot stays empty.
            place_entry_feature(DNGN_ENTER_PORTAL_VAULT, "bzr_entry", level_number, true);
            bazaar_allowed = false;
        }
        else
            build_shop(level_number, where, RANDOM_SHOP_TYPE, false);
    }
}
