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

int feature_glyph_kind(int feature)
{
    // Interim: see the header.
    if ((feature >= DNGN_STONE_STAIRS_DOWN_I && feature <= DNGN_ESCAPE_HATCH_DOWN)
        || feature == DNGN_ENTER_HELL || (feature >= DNGN_ENTER_DIS && feature <= DNGN_ENTER_TARTARUS)
        || (feature >= DNGN_ENTER_ORCISH_MINES && feature <= DNGN_ENTER_RESERVED_4))
    {
        return 7; // stairs down
    }
    if ((feature >= DNGN_STONE_STAIRS_UP_I && feature <= DNGN_ESCAPE_HATCH_UP)
        || feature == DNGN_EXIT_HELL
        || (feature >= DNGN_RETURN_FROM_ORCISH_MINES && feature <= DNGN_RETURN_RESERVED_4))
    {
        return 8; // stairs up
    }
    switch (feature)
    {
    case DNGN_ENTER_LABYRINTH:
    case DNGN_ENTER_ABYSS:
    case DNGN_EXIT_ABYSS:
    case DNGN_STONE_ARCH:
    case DNGN_ENTER_PANDEMONIUM:
    case DNGN_EXIT_PANDEMONIUM:
    case DNGN_TRANSIT_PANDEMONIUM:
    case DNGN_ENTER_PORTAL_VAULT:
    case DNGN_EXIT_PORTAL_VAULT:
        return 10; // an arch
    default:
        return 0;
    }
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

std::string glyph_to_string(unsigned glyph) { return std::string(1, static_cast<char>(glyph)); }

void get_item_glyph(const item_record&, unsigned& glyph, int& colour)
{
    // Interim: see the header.
    glyph = '?';
    colour = LIGHTGREY;
}

void monster_glyph_and_colour(const monsters&, unsigned& glyph, int& colour)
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
    pair.fg = env.tile_fg_memory(cell);
    pair.bg = env.tile_bg_memory(cell);
    if (!pair.fg && !pair.bg)
        glyph_tile_words(pair.fg, pair.bg, remembered_cell_glyph(cell), cell);
    pair.bg |= out_of_sight_mesh_flag(cell);
    return pair;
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

void set_map_cell_object(const coord_def& where, unsigned object)
{
    // Interim: see the header.
    env.remembered_map(where).object = object;
}

bool cell_seen(const coord_def& where)
{
    // Interim: see the header.
    return map_bounds(where)
           && ((env.remembered_map(where).knowledge & MAP_SEEN_KNOWN) || player_sees_cell(where));
}

bool cell_mapped(const coord_def& pos)
{
    return env.remembered_map(pos).knowledge & MAP_MAPPED_KNOWN;
}

bool cell_detected_monster(const coord_def& pos)
{
    return env.remembered_map(pos).knowledge & MAP_DETECTED_MONSTER_KNOWN;
}

bool cell_detected_item(const coord_def& pos)
{
    return env.remembered_map(pos).knowledge & MAP_DETECTED_ITEM_KNOWN;
}

unsigned remembered_cell_glyph(const coord_def& pos)
{
    // Interim: see the header.
    const unsigned object = env.remembered_map(pos).object;
    if (object == 0)
        return ' ';
    if (object >= DNGN_START_OF_MONSTERS)
    {
        const int type = static_cast<int>(object - DNGN_START_OF_MONSTERS);
        return type < NUM_MONSTERS ? monster_glyph(type) : ' ';
    }
    return feature_map_glyph(static_cast<int>(object));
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

bool is_cell_remembered(const coord_def& pos)
{
    return env.remembered_map(pos).object != 0; // Interim: see the header.
}

bool cell_in_sanctuary(const coord_def& pos)
{
    return env.remembered_map(pos).flags & (MAP_SANCTUARY_1 | MAP_SANCTUARY_2);
}

bool cell_is_bloody(const coord_def& pos)
{
    return env.remembered_map(pos).flags & MAP_BLOODY_FLAG;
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

void notice_monster_in_view(monsters&)
{
    // Interim: see the header.
}
