// How a cell of the remembered map becomes known: seen or mapped by magic,
// with the journal notes of first sight, and magic mapping itself.
#include "dungeon_rules/magic_mapping.h"

#include "foundation/display_effects.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "tiledefs/tilewords.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/level_look.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10512 $");

static void note_found_feature(const coord_def& pos)
{
    const std::string name = describe_feature_at(pos, false, DESC_NOCAP_A, true, false);
    record_journal_note(make_journal_note(NOTE_FOUND_FEATURE, 0, 0, name, ""));
}

// A labyrinth entrance is noted the first time it becomes known at all.
static void note_first_knowledge(const coord_def& pos)
{
    if (!cell_mapped(pos) && !cell_seen(pos) && grd(pos) == DNGN_ENTER_LABYRINTH)
        note_found_feature(pos);
}

void set_cell_seen(const coord_def& pos)
{
    note_first_knowledge(pos);
    if (!cell_seen(pos) && grd(pos) == DNGN_ENTER_PORTAL_VAULT
        && you.level_type != LEVEL_PORTAL_VAULT)
    {
        note_found_feature(pos);
    }
    remembered_cell& cell = env.remembered_map(pos);
    cell.knowledge &=
        static_cast<uint16_t>(~(MAP_DETECTED_ITEM | MAP_DETECTED_MONSTER | MAP_CHANGED_FLAG));
    cell.knowledge |= MAP_SEEN_FLAG;
}

void set_cell_mapped(const coord_def& pos)
{
    note_first_knowledge(pos);
    remembered_cell& cell = env.remembered_map(pos);
    cell.knowledge &= static_cast<uint16_t>(~MAP_CHANGED_FLAG);
    cell.knowledge |= MAP_MAPPED_FLAG;
    display_effects->update_minimap_cell(pos.x, pos.y);
}

// Solid terrain is worth mapping only where it borders something open: a
// neighbour that does not block sight, or a closed door.
static bool borders_open_cell(const coord_def& pos)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def n = pos + coord_def(dx, dy);
            if (n == pos || !map_bounds(n))
                continue;
            const int feat = grd(n);
            if (!grid_is_opaque(feat) || feat == DNGN_CLOSED_DOOR)
                return true;
        }
    return false;
}

bool magic_mapping(int radius, int percent, bool quiet, bool forced)
{
    if (!forced && ((env.level_flags | get_branch_flags()) & BFLAG_NO_MAGIC_MAP))
    {
        if (!quiet)
            mpr("You feel momentarily disoriented.");
        return false;
    }

    if (radius > 50 && radius != 1000)
        radius = 50;
    else if (radius <= 4)
        radius = 5;

    const int near_limit = radius * 7 / 10;
    const int far_limit = radius * 9 / 10;
    const bool wizard_map = you.wizard && radius == 1000;

    bool mapped_any = false;
    for (radius_iterator ri(you.pos(), radius, true, false, false); ri; ++ri)
    {
        const coord_def pos = *ri;
        // The draws come in this order and only as far as needed.
        if (percent < 100 && random2(100) >= percent)
            continue;
        const int dist = grid_distance(you.pos(), pos);
        if (dist > near_limit && one_chance_in(3))
            continue;
        if (dist > far_limit && coinflip())
            continue;

        if (cell_changed(pos))
            forget_cell(pos);
        if (!wizard_map && (cell_seen(pos) || cell_mapped(pos)))
            continue;

        const int feat = grd(pos);
        if (grid_is_solid(feat) && feat != DNGN_CLOSED_DOOR && !borders_open_cell(pos))
            continue;

        if (wizard_map || !remembered_object_at(pos))
        {
            set_map_cell_object(pos, feat);
            if (wizard_map)
            {
                set_cell_seen(pos);
                // The cell is seen now and detects nothing, so its tile
                // carries the remembered mesh.
                env.tile_bg_memory(pos) =
                    static_cast<uint32_t>(level_look->feature_tile(feat, pos.x, pos.y))
                    | BG_REMEMBERED_MESH;
            }
            else
                set_cell_mapped(pos);
        }
        else
            set_cell_mapped(pos);
        mapped_any = true;
    }

    if (!quiet)
        mpr(mapped_any ? "You feel aware of your surroundings."
                       : "You feel momentarily disoriented.");
    return mapped_any;
}
