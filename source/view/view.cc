#include "view/view.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tilemcache.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "frontend/tilewords.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "travel/travel.h"
#include "world/cloud.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10454 $");

// The item, cloud and monster layers of the cells the player sees.
static void _place_view_things()
{
    for (int vy = 1; vy <= TILE_VIEW_DIAMETER; ++vy)
        for (int vx = 1; vx <= TILE_VIEW_DIAMETER; ++vx)
        {
            const coord_def cell = view_to_map_cell(vx, vy);
            if (!map_bounds(cell) || !player_sees_cell(cell))
                continue;
            if (igrd(cell) != NON_ITEM)
            {
                if (is_stair_or_gate(grd(cell)))
                    mark_item_under(vx, vy, igrd(cell));
                else
                    place_item_tile(vx, vy, igrd(cell));
            }
            const int slot = cgrid(cell);
            if (slot != NO_CLOUD && env.cloud[slot].type != CLOUD_NONE
                && env.cloud[slot].pos == cell)
            {
                place_cloud_tile(vx, vy, env.cloud[slot].type, env.cloud[slot].decay);
            }
            const int index = mgrd(cell);
            if (index != NON_MONSTER && menv[index].alive()
                && player_can_perceive_monster(menv[index]))
            {
                monster_view_tile(cell.x, cell.y, index, true, false);
            }
        }
}

// The cell in sight is remembered as it is shown now.
static void _remember_view_cell(const coord_def& cell, const coord_def& view)
{
    const uint32_t fg = tile_fg_view(view.x, view.y);
    mcache_assign(env.tile_fg_memory(cell), options.clean_map ? strip_transient_vezaz(fg) : fg);
    env.tile_bg_memory(cell) = tile_bg_view(view.x, view.y);
}

static tile_word_pair _view_cell_pair(const coord_def& cell, bool mapping)
{
    tile_word_pair pair;
    if (!map_bounds(cell))
    {
        glyph_tile_words(pair.fg, pair.bg, ' ', cell);
        return pair;
    }
    const coord_def offset = cell - you.pos();
    const bool in_square = std::abs(offset.x) <= LOS_RADIUS && std::abs(offset.y) <= LOS_RADIUS;
    const coord_def view = map_to_view_cell(cell);
    if (in_square && cell == you.pos() && !yorel_state.arena)
    {
        if (mapping)
            _remember_view_cell(cell, view);
        tile_fg_view(view.x, view.y) = player_tile_word();
        pair.fg = tile_fg_view(view.x, view.y);
        pair.bg = tile_bg_view(view.x, view.y);
        return pair;
    }
    if (in_square && player_sees_cell(cell))
    {
        if (mapping)
            _remember_view_cell(cell, view);
        pair.fg = tile_fg_view(view.x, view.y);
        pair.bg = tile_bg_view(view.x, view.y);
        return pair;
    }
    return remembered_cell_words(cell);
}

int dungeon_view_redraws = 0;

void redraw_dungeon_view()
{
    // Interim: see the header.
    ++dungeon_view_redraws;
    vezaz_framework.clear_view_tags(VIEW_TAG_MONSTER_NAME);
    fill_view_background();
    mcache_release_unreferenced();
    _place_view_things();
    apply_ray_flags(true);
    vezaz_framework.clear_view_overlays();

    const bool mapping = level_allows_mapping();
    const int w = yorel_view.view_size.x;
    const int h = yorel_view.view_size.y;
    std::vector<tile_word_pair> cells(static_cast<size_t>(std::max(w * h, 0)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const coord_def cell = yorel_view.vgrdc + coord_def(x, y) - yorel_view.view_half;
            cells[static_cast<size_t>(x + y * w)] = _view_cell_pair(cell, mapping);
        }
    vezaz_framework.load_dungeon_view(cells.data(), yorel_view.vgrdc);
    vezaz_framework.update_inventory_panel();
    vezaz_framework.set_need_redraw();
}

void flush_monster_in_view()
{
    // Interim: see the header.
}

std::string monster_equipment_text(const actor& mons)
{
    // Interim: see the header.
    return mons.name(DESC_CAP_A, false);
}

noise_call last_noise;

void make_noise(int loudness, const coord_def& where, const std::string& msg)
{
    // Interim: see the header.
    ++last_noise.count;
    last_noise.loudness = loudness;
    last_noise.where = where;
    last_noise.msg = msg;
    if (!msg.empty())
        mpr(msg, MSGCH_SOUND);
}

void forget_map_cell(const coord_def& where)
{
    env.remembered_map(where) = remembered_cell();
    vezaz_framework.update_minimap_cell(where.x, where.y);
    mcache_assign(env.tile_fg_memory(where), 0);
    env.tile_bg_memory(where) = feature_tile(grd(where), where.x, where.y);
}

void redraw_minimap()
{
    // Interim: see the header.
}

void update_monsters_seen()
{
    // Interim: see the header.
}

void notice_monster_in_view(monsters&)
{
    // Interim: see the header.
}

int view_cell_updates = 0;

void update_view_cell(const coord_def&)
{
    // Interim: see the header.
    ++view_cell_updates;
}

bool flush_deferred_redraw()
{
    return false; // Interim: see the header.
}
