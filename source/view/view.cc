#include "view/view.h"

#include <algorithm>
#include <cstdlib>

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "frontend/tilesdl.h"
#include "player/player.h"
#include "travel/travel.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/terrain.h"

view_geometry yorel_view;

void layout_view(view_geometry& geometry)
{
    // Interim: see the header.
    geometry.hud_size = coord_def(42, options.show_gold_turns ? 13 : 12);
    set_vezaz_view_geometry(geometry);
    reset_view_geometry(geometry);
}

void reset_view_geometry(view_geometry& geometry)
{
    // Interim: see the header.
    geometry.view_half = coord_def(geometry.view_size.x / 2, geometry.view_size.y / 2);
}

void compute_los(env_show_grid& grid, const FixedArray<dungeon_feature_type, GXM, GYM>& features,
                 const coord_def& centre)
{
    // Interim: see the header.
    grid.init(0);
    for (int dx = -LOS_RADIUS; dx <= LOS_RADIUS; ++dx)
        for (int dy = -LOS_RADIUS; dy <= LOS_RADIUS; ++dy)
        {
            const coord_def target = centre + coord_def(dx, dy);
            if (dx * dx + dy * dy > LOS_RADIUS * LOS_RADIUS + 1 || !map_bounds(target))
                continue;
            // Step along the straight line; the cells strictly between the
            // centre and the target must not block sight.
            const int steps = std::max(std::abs(dx), std::abs(dy));
            bool blocked = false;
            for (int i = 1; i < steps && !blocked; ++i)
            {
                const int x = centre.x + (dx * i * 2 + (dx >= 0 ? steps : -steps)) / (2 * steps);
                const int y = centre.y + (dy * i * 2 + (dy >= 0 ? steps : -steps)) / (2 * steps);
                blocked = grid_is_opaque(features[x][y]);
            }
            if (!blocked)
                grid[dx + ENV_SHOW_OFFSET][dy + ENV_SHOW_OFFSET] = 1;
        }
}

bool grid_sees_cell(const env_show_grid& grid, const coord_def& centre, const coord_def& cell)
{
    if (cell == centre)
        return true;
    if (grid_distance(cell, centre) > LOS_RADIUS)
        return false;
    return grid[cell.x - centre.x + ENV_SHOW_OFFSET][cell.y - centre.y + ENV_SHOW_OFFSET] != 0;
}

bool player_sees_cell(const coord_def& cell)
{
    // Interim: see the header.
    if (yorel_state.arena)
    {
        const coord_def tl = view_map_top_left();
        const coord_def br = view_map_bottom_right();
        return cell.x >= tl.x && cell.x <= br.x && cell.y >= tl.y && cell.y <= br.y;
    }
    return grid_distance(cell, you.pos()) <= LOS_RADIUS;
}

int feature_glyph_kind(int)
{
    // Interim: see the header.
    return 0;
}

bool is_notable_terrain(int feature)
{
    // Interim: see the header.
    return is_stair_or_gate(static_cast<dungeon_feature_type>(feature))
           || feature == DNGN_ENTER_SHOP || altar_feature_god(feature) != 0;
}

unsigned feature_map_glyph(int feature)
{
    // Interim: see the header.
    switch (feature)
    {
    case DNGN_ENTER_LABYRINTH:
        return 'Q';
    case DNGN_ENTER_HELL:
        return 'G';
    case DNGN_ENTER_ABYSS:
        return '`';
    case DNGN_ENTER_PANDEMONIUM:
        return 'c';
    default:
        return '?';
    }
}

int feature_display_colour(int)
{
    // Interim: see the header.
    return 7;
}

void free_precomputed_rays()
{
    // Interim: see the header.
}

coord_def view_map_top_left()
{
    // Interim: see the header.
    return coord_def(GXM / 2 - 16, GYM / 2 - 8);
}

coord_def view_map_bottom_right()
{
    // Interim: see the header.
    return coord_def(GXM / 2 + 16, GYM / 2 + 8);
}

std::string glyph_to_text(unsigned glyph)
{
    return std::string(1, static_cast<char>(glyph));
}

void get_item_glyph(const item_record&, unsigned& glyph, int& colour)
{
    // Interim: see the header.
    glyph = '?';
    colour = LIGHTGREY;
}

void get_monster_glyph(const monsters&, unsigned& glyph, int& colour)
{
    // Interim: see the header.
    glyph = '?';
    colour = LIGHTGREY;
}

void init_char_table(int)
{
    // Interim: no glyph tables exist yet.
}

std::string describe_feature_type(int feature, name_detail_level level, bool add_stop)
{
    // Interim: see the header.
    std::string desc;
    if (feature >= 0 && feature < NUM_REAL_FEATURES)
        desc = feature_key_name(feature);
    if (desc.empty())
        desc = feature >= 0 && feature < NUM_FEATURES ? "feature " + std::to_string(feature) : "";
    for (char& ch : desc)
        if (ch == '_')
            ch = ' ';
    if (desc.empty())
        return desc;
    if (level == DESC_CAP_THE || level == DESC_NOCAP_THE)
        desc = (level == DESC_CAP_THE ? "The " : "the ") + desc;
    else if (level == DESC_CAP_A || level == DESC_NOCAP_A)
        desc = article_a(desc, level == DESC_NOCAP_A);
    if (add_stop)
        desc += ".";
    return desc;
}

void redraw_dungeon_view()
{
    // Interim: see the header.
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

void set_map_cell_object(const coord_def& where, unsigned object)
{
    // Interim: see the header.
    env.remembered_map(where).object = object;
}

bool cell_seen(const coord_def& where)
{
    // Interim: see the header.
    return map_bounds(where) && (player_sees_cell(where) || is_cell_remembered(where));
}

void make_noise(int, const coord_def&, const std::string& msg)
{
    if (!msg.empty()) // Interim: see the header.
        mpr(msg, MSGCH_SOUND);
}

bool is_cell_remembered(const coord_def& pos)
{
    return env.remembered_map(pos).object != 0; // Interim: see the header.
}

bool cell_in_sanctuary(const coord_def& pos)
{
    return env.remembered_map(pos).flags & (MAP_SANCTUARY_1 | MAP_SANCTUARY_2);
}

void mark_cell_changed(const coord_def& pos)
{
    env.remembered_map(pos).flags |= MAP_CHANGED_FLAG;
    dungeon_event_dispatcher.notify_cell_event(DET_FEAT_CHANGE, pos);
}

std::string describe_feature_at(const coord_def& pos, name_detail_level level)
{
    return describe_feature_type(grd(pos), level); // Interim: see the header.
}

void update_monsters_seen()
{
    // Interim: see the header.
}

void init_feature_table()
{
    // Interim: see the header.
}

static int los_radius_in_use = LOS_RADIUS;

void set_los_radius(int radius)
{
    // Interim: see the header.
    los_radius_in_use = radius;
}
