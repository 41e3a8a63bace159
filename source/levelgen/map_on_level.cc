/*
 * Puts one map onto the current level, and turns level flags on and off. Outside level generation,
 * a map covering the whole level raises generating_level, resets the level and calls
 * place_map_on_level again, which then takes the direct route that other maps use at once. Both
 * routes rely on map_colour_grid being filled before placement and on apply_map_colours running
 * after it. The flag functions compare the effects in force before and after the change, so
 * messages follow what really flipped.
 */
#include "levelgen/map_on_level.h"

#include <string>

#include "actions/environment_effects.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/items.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_fixups.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dungeon.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "magic/spells3.h"
#include "player/mutation.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10531 $");

// The entrance feature of one "_entry" tag prefix.
static int entrance_of_prefix(const std::string& prefix)
{
    if (prefix == "bzr")
        return DNGN_ENTER_PORTAL_VAULT;
    if (prefix == "lab")
        return DNGN_ENTER_LABYRINTH;
    if (prefix == "hell")
        return DNGN_ENTER_HELL;
    if (prefix == "pan")
        return DNGN_ENTER_PANDEMONIUM;
    if (prefix == "abyss")
        return DNGN_ENTER_ABYSS;
    // The fixed prefixes above match in lower case only and win over a branch with the same
    // abbreviation; case is ignored just for branches.
    const std::string wanted = lowercase_string(prefix);
    for (int b = 0; b < NUM_BRANCHES; ++b)
        if (branches[b].entry_stairs != NUM_FEATURES
            && lowercase_string(branches[b].abbreviation) == wanted)
        {
            return branches[b].entry_stairs;
        }
    return DNGN_FLOOR;
}

int map_entrance_feature(const map_def& map)
{
    static const std::string suffix = "_entry";
    if (!map.has_tag_suffix(suffix))
        return DNGN_FLOOR;
    for (const std::string& tag : map.tag_list())
    {
        // The size test must come first: for a shorter tag the unsigned subtraction would wrap and
        // compare would throw. "lab_entry" has 9 characters and the suffix 6, so the compare
        // starts at 3 and the prefix is "lab".
        if (tag.size() < suffix.size()
            || tag.compare(tag.size() - suffix.size(), suffix.size(), suffix) != 0)
        {
            continue;
        }
        const int feat = entrance_of_prefix(tag.substr(0, tag.size() - suffix.size()));
        // An unknown prefix does not end the search; a later tag may still name an entrance.
        if (feat != DNGN_FLOOR)
            return feat;
    }
    return DNGN_FLOOR;
}

// A fresh colour grid holding every coloured cell with its feature, so that
// apply_map_colours keeps the colours of cells the map leaves alone.
static void snapshot_cell_colours()
{
    map_colour_grid.reset(new map_colour_cells);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (env.grid_colours[x][y])
            {
                (*map_colour_grid)[x][y].feat = grd[x][y];
                (*map_colour_grid)[x][y].colour = env.grid_colours[x][y];
            }
}

// What the builder would do at the end of a level for the cells of the map
// just placed: its markers wake and unseen changes show up as changed.
static void show_placed_map(const vault_placement& place)
{
    for (int y = place.pos.y; y < place.pos.y + place.size.y; ++y)
        for (int x = place.pos.x; x < place.pos.x + place.size.x; ++x)
        {
            const coord_def c(x, y);
            // The map's rectangle may reach past the usable level, so cells outside the bounds are
            // skipped.
            if (!map_bounds(c))
                continue;
            for (map_marker* marker : env.markers.get_markers_at(c))
                marker->activate(true);
            if (!player_sees_cell(c))
                mark_cell_changed(c);
        }
    rebuild_environment_seeds();
}

bool place_map_on_level(const map_def* map, bool clobber, bool no_exits, const coord_def& where)
{
    snapshot_cell_colours();

    // The generating_level test also ends the recursion below: the nested call for an encompass
    // map comes through here.
    if (map->orient != MAP_ENCOMPASS || generating_level)
    {
        const bool placed = place_and_link(you.your_level, map, map_entrance_feature(*map), clobber,
                                           no_exits, where);
        if (placed && !generating_level)
            show_placed_map(placed_maps.back());
        // Runs after a failed placement too, since the snapshot was already taken.
        apply_map_colours();
        return placed;
    }

    if (!clobber)
    {
        mprf_channel(MSGCH_DIAGNOSTICS, "Cannot generate encompass map '%s' without clobber=true",
                     map->name.c_str());
        apply_map_colours();
        return false;
    }

    // The whole level is rebuilt from the map, as a level build would.
    generating_level = true;
    // With generating_level already set, the nested call skips show_placed_map;
    // reset_after_map_placement does that work for the whole level instead. The nested call also
    // takes a new colour snapshot, now of the reset level.
    reset_level_state();
    dungeon_event_dispatcher.clear();
    const bool placed = place_map_on_level(map, clobber, no_exits, where);
    reset_after_map_placement();
    generating_level = false;
    apply_map_colours();
    return placed;
}

void reset_after_map_placement()
{
    link_items();
    env.markers.activate_all_markers(true);
    teleport_immediately(false, false);
    rebuild_environment_seeds();
}

// ---------------------------------------------------------------------------
// Level flags

namespace
{
struct level_flag_effects
{
    bool tele_control;
    bool mapping;
};
} // namespace

static level_flag_effects current_level_flag_effects()
{
    return {teleport_control_allowed(true), level_allows_mapping()};
}

// The result tells whether a bit changed, silent or not: old flags 1 with 3 added give 3 and true,
// and a repeat gives false.
bool set_level_flags(unsigned int flags, bool silent)
{
    const level_flag_effects before = current_level_flag_effects();
    const uint32_t old = env.level_flags;
    env.level_flags |= flags;
    const level_flag_effects after = current_level_flag_effects();

    if (!silent)
    {
        // Only a player with the mutation hears of lost teleport control; the mapping message
        // below has no such condition.
        if (you.mutations[MUT_TELEPORT_CONTROL] && before.tele_control && !after.tele_control)
            mpr("You sense the appearance of a powerful magical force which warps space.",
                MSGCH_WARN);
        if (before.mapping && !after.mapping)
            mpr("A powerful force appears that prevents you from remembering where you've been.",
                MSGCH_WARN);
    }
    return env.level_flags != old;
}

bool unset_level_flags(unsigned int flags, bool silent)
{
    const level_flag_effects before = current_level_flag_effects();
    const uint32_t old = env.level_flags;
    // Clears just the given bits: old flags 3 with 2 removed leave 1, and bits that were not set
    // stay clear.
    env.level_flags &= ~flags;
    const level_flag_effects after = current_level_flag_effects();

    if (!silent)
    {
        if (you.mutations[MUT_TELEPORT_CONTROL] && !before.tele_control && after.tele_control)
            mpr("You sense the disappearance of a powerful magical force which warped space.",
                MSGCH_RECOVERY);
        if (!before.mapping && after.mapping)
            mpr("You sense the disappearance of the force that prevented you from remembering "
                "where you've been.",
                MSGCH_RECOVERY);
    }
    return env.level_flags != old;
}
