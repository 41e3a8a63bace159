// The map outside line of sight: the colour of a remembered cell, with the
// travel colours, and the level-map search keys.
#include "view/map_colour.h"

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/version.h"
#include "player/player.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "travel/travel_pathfind.h"
#include "view/feature_display.h"
#include "view/object_glyph.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10512 $");

// The travel distance of a cell: the low 16 bits of the grid, signed.
static int travel_distance_at(const coord_def& cell)
{
    // The conversion restores the sign: a stored 0xfffe reads as -2, and anything above the low 16
    // bits is ignored.
    return static_cast<int16_t>(travel_distance_grid(cell) & 0xffff);
}

// A waypoint outranks the distance. The two exclusion values are compared before the general test
// for negatives, which would otherwise take any of them below zero; a distance of 0 falls to the
// last line.
static int travel_base_colour(const coord_def& cell)
{
    if (waypoint_at(cell))
        return LIGHTGREEN;
    const int dist = travel_distance_at(cell);
    if (dist > 0)
        return options.tc_reachable;
    if (dist == TRAVEL_EXCLUSION_CENTRE)
        return options.tc_excluded;
    if (dist == TRAVEL_EXCLUDED)
        return options.tc_exclude_circle;
    if (dist < 0)
        return options.tc_dangerous;
    return options.tc_disconnected;
}

// A darkgrey cell stands out while mesmerised when it is open, no seen
// monster stands on it, and every mesmeriser lets the player go there.
static bool mesmerised_reachable(const coord_def& cell)
{
    if (grid_is_solid(grd(cell)))
        return false;
    const int mon = mgrd(cell);
    // A monster blocks the cell only when the cell is in view, so the colour does not reveal one
    // the player cannot see.
    if (mon != NON_MONSTER && player_sees_cell(cell))
        return false;
    for (int index : you.mesmerisers)
    {
        if (index < 0 || index >= MAX_MONSTERS)
            continue;
        const coord_def where = menv[index].pos();
        // The cell may be no farther from the mesmeriser than the player is now: from distance 3,
        // a cell at 3 passes and one at 4 fails.
        if (grid_distance(you.pos(), where) < grid_distance(cell, where))
            return false;
        if (!grid_sees_cell(env.player_los_grid, cell, where))
            return false;
    }
    return true;
}

// The rules run from strongest to weakest and the first that applies returns. Below them, tc holds
// the travel colour until the feature's own colour replaces it.
int map_cell_colour(const coord_def& cell, bool item_colour, bool travel_colour)
{
    const remembered_cell& known = env.remembered_map(cell);
    // The low byte of knowledge tells whether the cell is known in some way; zero there means it
    // is drawn black.
    if (!(known.knowledge & 0xff))
        return BLACK;
    if (travel_colour && you.wizard && (known.flags & MAP_WIZARD_MARK))
        return LIGHTGREEN;

    int feature = grd(cell);
    // Out of view the remembered feature is used instead of the real one, so changes the player
    // has not seen do not show. A remembered object from NUM_REAL_FEATURES up is no feature, and
    // the grid value stays.
    if (!player_sees_cell(cell) && known.object < NUM_REAL_FEATURES)
        feature = known.object;

    int tc = travel_colour ? travel_base_colour(cell) : DARKGREY;

    if (known.knowledge & MAP_DETECTED_ITEM)
        return resolve_display_colour(options.detected_item_colour);
    if (known.knowledge & MAP_DETECTED_MONSTER)
        return resolve_display_colour(options.detected_monster_colour);

    // Waypoints and exclusion centres are settled before items and features so that neither can
    // cover them.
    if (waypoint_at(cell) || travel_distance_at(cell) == TRAVEL_EXCLUSION_CENTRE)
        return resolve_display_colour(tc);

    if (item_colour && display_object_class(known.object) == 1)
        return known.colour;

    const feature_display_row& row = feature_display_entry(feature);
    int c;
    if (known.knowledge & MAP_SEEN_FLAG)
    {
        c = row.known_colour;
        // An emphasis colour of zero means there is none, and one equal to the known colour would
        // change nothing.
        if (row.known_emphasis_colour && row.known_emphasis_colour != row.known_colour)
            c = stair_emphasis_colour(cell, feature, c, row.known_emphasis_colour);
    }
    else
        c = row.mapped_colour;

    // DARKGREY in the feature table gives way to the travel colour. A DARKGREY row on a cell with
    // a positive distance shows tc_reachable, while a row with another colour keeps it and hides
    // the travel colour.
    if (c != DARKGREY)
        tc = c;
    else if (you.duration[DUR_MESMERISED] && mesmerised_reachable(cell))
        tc = LIGHTGREY;

    const bool item_here = igrd(cell) != NON_ITEM;
    // The brand is a flag added to the colour, so it must go in before the colour is resolved.
    if (options.feature_item_brand && is_stair_or_altar_feature(feature) && item_here)
        return resolve_display_colour(tc | CFLAG_FEATURE_ITEM_BRAND);
    if (options.trap_item_brand && is_trap_feature(feature) && item_here)
        tc |= CFLAG_TRAP_ITEM_BRAND;
    return resolve_display_colour(tc);
}

bool cell_matches_map_key(int key, const coord_def& cell)
{
    // Being in view is enough here, even with nothing remembered; cell_matches_travel_key is
    // stricter.
    if (!env.remembered_map(cell).object && !player_sees_cell(cell))
        return false;
    const int f = grd(cell);
    switch (key)
    {
    case '\t':
    case '\\':
        return f == 70 || f == 71 || f == 80 || f == 81 || (f >= 92 && f <= 97)
               || (f >= 99 && f <= 101) || f == 117 || f == 137 || f == 160 || f == 161;
    case '<':
        return (f >= 86 && f <= 89) || (f >= 130 && f <= 136) || (f >= 138 && f <= 143) || f == 161;
    case '>':
        return (f >= 82 && f <= 85) || (f >= 110 && f <= 116) || (f >= 118 && f <= 123);
    case 'E':
        return travel_distance_at(cell) == TRAVEL_EXCLUSION_CENTRE;
    case 'F':
    case 'W':
        return waypoint_at(cell) != 0;
    case 'I':
        return stash_known_at(cell.x, cell.y);
    case '^':
        return f >= 75 && f <= 77;
    case '_':
        return is_altar_feature(f);
    default:
        // A key without a case of its own searches for the glyph it stands for.
        return static_cast<unsigned>(key) == remembered_glyph_at(cell.x, cell.y);
    }
}

bool cell_matches_travel_key(int key, const coord_def& cell)
{
    if (!env.remembered_map(cell).object)
        return false;
    if (cell_matches_map_key(key, cell))
        return true;
    // Travel widens the stair keys: feature 97 answers only the tab and backslash cases above, but
    // here it answers '<' as well.
    const int f = grd(cell);
    if (key == '<')
        return f == 70 || f == 97 || f == 100 || f == 137 || f == 161;
    if (key == '>')
        return (f >= 92 && f <= 95) || f == 101 || f == 117;
    return false;
}
