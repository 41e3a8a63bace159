// Drawing the dungeon view: the view words become tile quads in three
// buffers, one per sheet (dungeon backgrounds, player-sheet figures, then
// main-sheet items and marks over them), rebuilt only after a change; each
// draw then issues one call per buffer, the berserk wash and the labels.
// No header of its own: these are methods of DungeonRegion, declared with the
// class in frontend/tilereg-dgn.h.
#include <cstdlib>

#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "frontend/tiledoll.h"
#include "frontend/tilefont.h"
#include "frontend/tilemcache.h"
#include "frontend/tilereg-dgn.h"
#include "player/player.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10184 $");

// Background tiles after this one are features that stand on a floor (doors,
// stairs, altars, statues, fountains...), so the cell's floor goes first.
static constexpr uint32_t LAST_GROUND_TILE = TILE_DNGN_GREEN_CRYSTAL_WALL;

// How far labels and overlays may lie from the player: the sight square.
static constexpr int SIGHT_RADIUS = 8;

static bool _within_sight_square(const coord_def& cell)
{
    const coord_def d = cell - show_grid_centre();
    return std::abs(d.x) <= SIGHT_RADIUS && std::abs(d.y) <= SIGHT_RADIUS;
}

void DungeonRegion::draw()
{
    if (m_pack_needed)
    {
        build_quads();
        m_pack_needed = false;
    }

    set_cell_transform();
    // Every main-sheet quad lies over every figure, and the figures over
    // every background.
    m_dungeon_quads.draw();
    m_player_quads.draw();
    m_main_quads.draw();

    if (you.duration[DUR_BERSERKER])
    {
        shape_buffer wash;
        wash.add_rect(0, 0, mx, my, rgba_colour(130, 0, 0, 100));
        wash.draw();
    }

    if (!m_tag_font)
        return;
    label_grid grid;
    lay_out_labels(grid);
    for (int j = 0; j < label_grid::SIZE; ++j)
        for (int i = 0; i < label_grid::SIZE; ++i)
        {
            const std::string* text = grid.text[i][j];
            if (!text)
                continue;
            coord_def p = cell_to_pixel(label_cell(i, j));
            p.x += dx / 2;
            m_tag_font->draw_label(p.x, p.y, *text, coord_def(px, py), coord_def(qx, qy), 15, false,
                                   0, 0, 0);
        }
}

// The slots are laid out round the centre of the sight window, which is the
// player's cell except in the arena.
coord_def DungeonRegion::label_cell(int i, int j) const
{
    return show_grid_centre() + coord_def(i - 9, j - 9);
}

void DungeonRegion::lay_out_labels(label_grid& grid) const
{
    for (auto& column : grid.text)
        for (const std::string*& slot : column)
            slot = nullptr;

    static const int kinds[] = {VIEW_TAG_HOVER, VIEW_TAG_MARKER, VIEW_TAG_MONSTER_NAME};
    for (const int kind : kinds)
    {
        bool placed = false;
        for (const view_tag& tag : m_text_tags[kind])
        {
            if (!_within_sight_square(tag.cell))
                continue;
            const coord_def slot = tag.cell - show_grid_centre() + coord_def(9, 9);
            const std::string*& text = grid.text[slot.x][slot.y];
            if (text)
                continue;
            text = &tag.text;
            placed = true;
        }
        if (placed)
            return;
    }
}

void DungeonRegion::build_quads()
{
    m_dungeon_quads.clear();
    m_player_quads.clear();
    m_main_quads.clear();
    if (m_cell_words.empty())
        return;

    const int w = yorel_view.view_size.x;
    const int h = yorel_view.view_size.y;
    // The words were loaded for the view size; a view that has since been
    // resized draws only the cells it holds.
    const size_t cells = m_cell_words.size() / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (i >= cells)
                break;
            const uint32_t fg = m_cell_words[2 * i];
            const uint32_t bg = m_cell_words[2 * i + 1];
            add_background_quads(bg, x, y);

            const uint32_t t = tile_word_number(fg);
            if (t > static_cast<uint32_t>(TILEP_MONS_UNKNOWN))
            {
                if (const mcache_entry* entry = mcache_lookup(fg))
                    draw_mcache_entry(*this, entry, x, y);
                else
                    m_player_quads.add_cell_tile(TILEP_MONS_UNKNOWN, x, y, 0, 0, true);
            }
            else if (t == static_cast<uint32_t>(TILEP_PLAYER))
                draw_player_doll(*this, x, y);
            else if (t >= static_cast<uint32_t>(TILE_MAIN_MAX))
                m_player_quads.add_cell_tile(static_cast<int>(t), x, y, 0, 0, true);

            add_foreground_marks(bg, fg, x, y);
        }

    add_cursor_quad(VIEW_CURSOR_MARK, TILE_TUTORIAL_CURSOR);
    const coord_def mouse = m_cursor[VIEW_CURSOR_MOUSE];
    add_cursor_quad(VIEW_CURSOR_MOUSE,
                    mouse != NO_CURSOR && player_sees_cell(mouse) ? TILE_CURSOR : TILE_CURSOR2);

    for (const view_overlay& overlay : m_overlay_list)
    {
        const coord_def cell(overlay.x, overlay.y);
        // Overlays are main-sheet tiles; anything else has no place here.
        if (!_within_sight_square(cell) || overlay.tile < 0 || overlay.tile >= TILE_MAIN_MAX)
            continue;
        const coord_def v = cell - m_window_origin;
        m_main_quads.add_cell_tile(overlay.tile, v.x, v.y, 0, 0, true);
    }
}

void DungeonRegion::add_cursor_quad(int slot, int tile)
{
    const coord_def cell = m_cursor[slot];
    if (cell == NO_CURSOR || !in_window(cell))
        return;
    const coord_def v = cell - m_window_origin;
    m_main_quads.add_cell_tile(tile, v.x, v.y, 0, 0, true);
}

void DungeonRegion::add_background_quads(uint32_t bg, int x, int y)
{
    const uint32_t t = tile_word_number(bg);
    // A number beyond the dungeon sheet names no tile (a damaged word).
    if (t >= static_cast<uint32_t>(TILE_DNGN_MAX))
        return;
    const coord_def c = m_window_origin + coord_def(x, y);
    const bool on_map = map_bounds(c);
    tile_buffer& out = m_dungeon_quads;

    if (t > LAST_GROUND_TILE && on_map)
    {
        const int floor = env.tile_flavours(c).floor;
        if (floor < TILE_DNGN_MAX)
            out.add_cell_tile(floor, x, y, 0, 0, true);
    }
    out.add_cell_tile(static_cast<int>(t), x, y, 0, 0, true);

    if ((bg & BG_BLOOD) && t != 0)
    {
        const int special = on_map ? env.tile_flavours(c).special : 0;
        out.add_cell_tile(TILE_BLOOD + special % dngn_tile_variant_count(TILE_BLOOD), x, y, 0, 0,
                          true);
    }
    if (bg & BG_HALO)
        out.add_cell_tile(TILE_HALO, x, y, 0, 0, true);

    // Out of sight these marks go over the mesh instead (foreground marks).
    const bool meshed = bg & BG_REMEMBERED_MESH;
    if ((bg & BG_SANCTUARY) && !meshed)
        out.add_cell_tile(TILE_SANCTUARY, x, y, 0, 0, true);
    if ((bg & BG_EXCLUSION_CENTRE) && !meshed)
        out.add_cell_tile(TILE_TRAVEL_EXCLUSION_CENTRE_BG, x, y, 0, 0, true);
    else if ((bg & BG_EXCLUDED) && !meshed)
        out.add_cell_tile(TILE_TRAVEL_EXCLUSION_BG, x, y, 0, 0, true);

    if (bg & BG_RAY)
        out.add_cell_tile(TILE_RAY, x, y, 0, 0, true);
    else if (bg & BG_RAY_OUT_OF_RANGE)
        out.add_cell_tile(TILE_RAY_OUT_OF_RANGE, x, y, 0, 0, true);
}

// The liquid a figure stands in shows over its lower part.
static int _liquid_mask(uint32_t background_tile)
{
    static const struct
    {
        int base;
        int mask;
    } masks[] = {
        {TILE_DNGN_LAVA, TILE_MASK_LAVA},
        {TILE_DNGN_SHALLOW_WATER, TILE_MASK_SHALLOW_WATER},
        {TILE_DNGN_SHALLOW_WATER_MURKY, TILE_MASK_SHALLOW_WATER_MURKY},
        {TILE_DNGN_DEEP_WATER, TILE_MASK_DEEP_WATER},
        {TILE_DNGN_DEEP_WATER_MURKY, TILE_MASK_DEEP_WATER_MURKY},
    };
    for (const auto& m : masks)
        if (dngn_tile_has_variant(m.base, static_cast<int>(background_tile)))
            return m.mask;
    return 0;
}

void DungeonRegion::add_foreground_marks(uint32_t bg, uint32_t fg, int x, int y)
{
    tile_buffer& out = m_main_quads;
    const auto add = [&](int tile, int ox = 0) { out.add_cell_tile(tile, x, y, ox, 0, true); };
    const uint32_t t = tile_word_number(fg);

    if (t >= 1 && t < static_cast<uint32_t>(TILE_MAIN_MAX))
        add(static_cast<int>(t));

    if (t != 0 && !(fg & FG_AIRBORNE))
        if (const int mask = _liquid_mask(tile_word_number(bg)))
            add(mask);

    if (fg & FG_NETTED)
        add(TILE_TRAP_NET);
    if (fg & FG_SOMETHING_UNDER)
        add(TILE_SOMETHING_UNDER);

    // The attitude icon sits at the right edge; poison and flames line up
    // to its left.
    int shift = 0;
    if (fg & FG_FRIENDLY)
    {
        add(TILE_HEART);
        shift = 10;
    }
    else
        switch (fg & FG_ATTITUDE_MASK)
        {
        case FG_NEUTRAL:
            add(TILE_NEUTRAL);
            shift = 8;
            break;
        case FG_STABBABLE:
            add(TILE_STAB_BRAND);
            shift = 8;
            break;
        case FG_DISTRACTED:
            add(TILE_MAY_STAB_BRAND);
            shift = 5;
            break;
        default:
            break;
        }
    if (fg & FG_POISONED)
    {
        add(TILE_POISON, -shift);
        shift += 5;
    }
    if (fg & FG_BURNING)
    {
        add(TILE_FLAME, -shift);
        shift += 5;
    }

    if (fg & FG_DANCING_WEAPON)
        add(TILE_ANIMATED_WEAPON);

    // A bare remembered or out-of-range cell shows its background alone; the
    // mesh goes over anything standing there.
    const auto mesh_shows = [&](uint32_t flag) { return (bg & flag) && !(bg == flag && fg == 0); };
    if (mesh_shows(BG_REMEMBERED_MESH))
        add(TILE_MESH);
    if (mesh_shows(BG_OUT_OF_RANGE))
        add(TILE_OOR_MESH);
    if (mesh_shows(BG_MAPPED_MESH))
        add(TILE_MAGIC_MAP_MESH);

    // A status icon takes the corner the new-stair mark would use.
    if ((bg & BG_NEW_STAIR) && shift == 0)
        add(TILE_NEW_STAIR);

    const bool meshed = bg & BG_REMEMBERED_MESH;
    if ((bg & BG_EXCLUSION_CENTRE) && meshed)
        add(TILE_TRAVEL_EXCLUSION_CENTRE_FG);
    else if ((bg & BG_EXCLUDED) && meshed)
        add(TILE_TRAVEL_EXCLUSION_FG);

    if (bg & BG_TUTORIAL_CURSOR)
        add(TILE_TUTORIAL_CURSOR);
    else
        switch (bg & BG_CURSOR_MASK)
        {
        case BG_CURSOR1:
            add(TILE_CURSOR);
            break;
        case BG_CURSOR2:
            add(TILE_CURSOR2);
            break;
        case BG_CURSOR3:
            add(TILE_CURSOR3);
            break;
        default:
            break;
        }

    static const int wound_tiles[] = {
        0,
        TILE_MDAM_LIGHTLY_DAMAGED,
        TILE_MDAM_MODERATELY_DAMAGED,
        TILE_MDAM_HEAVILY_DAMAGED,
        TILE_MDAM_SEVERELY_DAMAGED,
        TILE_MDAM_ALMOST_DEAD,
    };
    const uint32_t wound = (fg & FG_WOUND_MASK) >> FG_WOUND_SHIFT;
    if (wound >= 1 && wound <= 5)
        add(wound_tiles[wound]);
}
