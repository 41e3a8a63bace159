/*
 * Gives the minimap's cell kind for each feature number, including the pseudo-features that stand
 * for items, clouds and an exposed invisible monster. _minimap_kind() tries the special number
 * ranges first, then single features, then whole groups, and falls back to blank.
 * feature_display_entry() runs it for all rows on its first call and afterwards only looks up the
 * finished table.
 */
#include "view/feature_display.h"

#include "foundation/FixVec.h"
#include "foundation/version.h"
#include "frontend/tilereg-map.h"
#include "world/terrain.h"

REVISION("$Rev: 10184 $");

// The item pseudo-features run from the orb (256) to the detected item
// (274); 257 among them is the exposed invisible monster, 262 and 268 are
// unused. The cloud (280) shows the kind of the cell's own feature.
static constexpr int ITEM_PSEUDO_FIRST = 256;
static constexpr int INVIS_EXPOSED = 257;
static constexpr int ITEM_PSEUDO_LAST = 274;
static constexpr int CLOUD_OBJECT = 280;

static int _minimap_kind(int object)
{
    if (object == CLOUD_OBJECT)
        return MF_FROM_FEATURE;
    // Must come before the range test below, since 257 lies inside 256 to 274 and would otherwise
    // show as an item.
    if (object == INVIS_EXPOSED)
        return MF_MONSTER_HOSTILE;
    if (object >= ITEM_PSEUDO_FIRST && object <= ITEM_PSEUDO_LAST)
        return object == 262 || object == 268 ? MF_BLANK : MF_ITEM_HEAP;
    if (object > DNGN_ABANDONED_SHOP)
        return MF_BLANK;

    switch (object)
    {
    case DNGN_CLOSED_DOOR:
    case DNGN_OPEN_DOOR:
        return MF_DOORWAY;
    // Drawn as a wall, so the minimap doesn't betray the door; an undiscovered trap passes for
    // floor in the same way.
    case DNGN_SECRET_DOOR:
    case DNGN_ORCISH_IDOL:
    case DNGN_GRANITE_STATUE:
        return MF_WALL_SEEN;
    case DNGN_LAVA:
        return MF_LAVA_CELL;
    case DNGN_DEEP_WATER:
    case DNGN_SHALLOW_WATER:
        return MF_WATER_CELL;
    case DNGN_FLOOR:
    case DNGN_FLOOR_SPECIAL:
    case DNGN_UNDISCOVERED_TRAP:
    case DNGN_STONE_ARCH:
    case DNGN_ABANDONED_SHOP:
        return MF_FLOOR_SEEN;
    case DNGN_TRAP_MECHANICAL:
    case DNGN_TRAP_MAGICAL:
    case DNGN_TRAP_NATURAL:
        return MF_TRAP_CELL;
    case DNGN_STONE_STAIRS_UP_I:
    case DNGN_STONE_STAIRS_UP_II:
    case DNGN_STONE_STAIRS_UP_III:
    case DNGN_ESCAPE_HATCH_UP:
    case DNGN_EXIT_HELL:
        return MF_STAIRS_UP;
    case DNGN_STONE_STAIRS_DOWN_I:
    case DNGN_STONE_STAIRS_DOWN_II:
    case DNGN_STONE_STAIRS_DOWN_III:
    case DNGN_ESCAPE_HATCH_DOWN:
        return MF_STAIRS_DOWN;
    case DNGN_ENTER_HELL:
    case DNGN_ENTER_ABYSS:
    case DNGN_EXIT_ABYSS:
    case DNGN_ENTER_PANDEMONIUM:
    case DNGN_EXIT_PANDEMONIUM:
    case DNGN_TRANSIT_PANDEMONIUM:
    case DNGN_ENTER_LABYRINTH:
    case DNGN_ENTER_PORTAL_VAULT:
    case DNGN_EXIT_PORTAL_VAULT:
        return MF_GATEWAY;
    case DNGN_ENTER_SHOP:
        return MF_LANDMARK;
    default:
        break;
    }
    // The groups come after the switch, so a feature named there keeps its own kind even if a
    // group would also claim it.
    if (is_wall_feature(object))
        return MF_WALL_SEEN;
    if (is_branch_entrance_feature(object)
        || (object >= DNGN_RETURN_FROM_ORCISH_MINES && object <= DNGN_RETURN_FROM_SHOALS))
        return MF_GATEWAY;
    if (altar_feature_god(object)
        || (object >= DNGN_FOUNTAIN_BLUE && object <= DNGN_PERMADRY_FOUNTAIN))
        return MF_LANDMARK;
    return MF_BLANK;
}

const feature_display_row& feature_display_entry(int object)
{
    // Interim: see the header.
    static FixedVector<feature_display_row, NUM_FEATURE_DISPLAY_ROWS> rows = []
    {
        FixedVector<feature_display_row, NUM_FEATURE_DISPLAY_ROWS> table;
        for (int i = 0; i < NUM_FEATURE_DISPLAY_ROWS; ++i)
            table[i].minimap_kind = _minimap_kind(i);
        return table;
    }();
    // The object must lie between 0 and NUM_FEATURE_DISPLAY_ROWS - 1. The table is static, so the
    // returned reference stays valid after the call.
    return rows[static_cast<unsigned long>(object)];
}
