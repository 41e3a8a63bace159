#include "view/view.h"

#include <algorithm>
#include <cstdlib>

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tilemcache.h"
#include "frontend/tilepick.h"
#include "frontend/tilesdl.h"
#include "player/player.h"
#include "travel/travel.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10454 $");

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

int dungeon_view_redraws = 0;

void redraw_dungeon_view()
{
    ++dungeon_view_redraws; // Interim: see the header.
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
