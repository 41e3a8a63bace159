/*
 * Keeps one kind byte for each level cell, with a running bounding box of the cells that are not
 * blank, and turns them into coloured squares, a view outline and mouse actions. A cell's news
 * enters through the framework: update_minimap_cell derives a base kind from the remembered map,
 * set_minimap_cell refines it with the live state of the level, and set_kind stores it and widens
 * the box. A new view rectangle marks the buffers stale and the next draw refills them. The box's
 * left and top edges are the shared origin: drawing subtracts them from map coordinates, and mouse
 * handling adds them back.
 */
#include "frontend/tilereg-map.h"

#include <algorithm>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "travel/travel_exclude.h"
#include "world/env.h"

REVISION("$Rev: 10184 $");

// Options store a position in this table, so the order is fixed: an entry inserted in the middle
// would shift the colours behind it. Entry 0 is also the fallback for an index out of range.
const rgba_colour map_colour_table[NUM_MAP_COLOURS] = {
    {0, 0, 0, 255},       // black
    {128, 128, 128, 255}, // darkgrey
    {160, 160, 160, 255}, // grey
    {192, 192, 192, 255}, // lightgrey
    {255, 255, 255, 255}, // white
    {0, 64, 255, 255},    // blue
    {128, 128, 255, 255}, // lightblue
    {0, 32, 128, 255},    // darkblue
    {0, 255, 0, 255},     // green
    {128, 255, 128, 255}, // lightgreen
    {0, 128, 0, 255},     // darkgreen
    {0, 255, 255, 255},   // cyan
    {64, 255, 255, 255},  // lightcyan
    {0, 128, 128, 255},   // darkcyan
    {255, 0, 0, 255},     // red
    {255, 128, 128, 255}, // lightred
    {128, 0, 0, 255},     // darkred
    {192, 0, 255, 255},   // magenta
    {255, 128, 255, 255}, // lightmagenta
    {96, 0, 128, 255},    // darkmagenta
    {255, 255, 0, 255},   // yellow
    {255, 255, 64, 255},  // lightyellow
    {128, 128, 0, 255},   // darkyellow
    {165, 91, 0, 255},    // brown
};

// An option's colour index; an index the option reader would never store
// shows black.
static const rgba_colour& _map_colour(int index)
{
    return map_colour_table[index >= 0 && index < NUM_MAP_COLOURS ? index : 0];
}

// The cells are squares of pixsz pixels. No grid exists yet, so clear_contents only sets the empty
// box here, and kinds gets its size in after_resize.
MapRegion::MapRegion(int pixsz)
{
    ASSERT(pixsz > 0);
    dx = dy = pixsz;
    clear_contents();
    load_colours();
}

// Floors seen and floors only mapped share one option, so they look alike on the minimap, while
// walls have a separate colour for each case. Gateways and landmarks share one option too. A kind
// left out here would keep index 0 and be drawn black.
void MapRegion::load_colours()
{
    kind_colours[MF_BLANK] = options.tile_unseen_col;
    kind_colours[MF_FLOOR_SEEN] = options.tile_floor_col;
    kind_colours[MF_WALL_SEEN] = options.tile_wall_col;
    kind_colours[MF_FLOOR_MAPPED] = options.tile_floor_col;
    kind_colours[MF_WALL_MAPPED] = options.tile_mapped_wall_col;
    kind_colours[MF_DOORWAY] = options.tile_door_col;
    kind_colours[MF_ITEM_HEAP] = options.tile_item_col;
    kind_colours[MF_MONSTER_HOSTILE] = options.tile_monster_col;
    kind_colours[MF_MONSTER_ALLY] = options.tile_friendly_col;
    kind_colours[MF_MONSTER_NEUTRAL] = options.tile_neutral_col;
    kind_colours[MF_MONSTER_PLANT] = options.tile_plant_col;
    kind_colours[MF_STAIRS_UP] = options.tile_upstairs_col;
    kind_colours[MF_STAIRS_DOWN] = options.tile_downstairs_col;
    kind_colours[MF_GATEWAY] = options.tile_feature_col;
    kind_colours[MF_LANDMARK] = options.tile_feature_col;
    kind_colours[MF_WATER_CELL] = options.tile_water_col;
    kind_colours[MF_LAVA_CELL] = options.tile_lava_col;
    kind_colours[MF_TRAP_CELL] = options.tile_trap_col;
    kind_colours[MF_EXCLUSION_CENTRE] = options.tile_excl_centre_col;
    kind_colours[MF_EXCLUDED_CELL] = options.tile_excluded_col;
    kind_colours[MF_YOU] = options.tile_player_col;
}

void MapRegion::set_kind(int x, int y, int f)
{
    // The cast makes a negative kind a huge number, so this one test refuses both negative values
    // and those above 255, which would not fit the byte stored below.
    ASSERT((unsigned int)f <= (unsigned char)~0);
    ASSERT(x >= 0 && x < mx && y >= 0 && y < my);
    const size_t index = static_cast<size_t>(x + y * mx);
    ASSERT(index < kinds.size());
    kinds[index] = static_cast<uint8_t>(f);
    // A blank cell never narrows the box, since finding the new edge would need a scan;
    // shrink_bounds does that scan on request.
    if (f == MF_BLANK)
        return;
    known_left = std::min(known_left, x);
    known_right = std::max(known_right, x);
    known_top = std::min(known_top, y);
    known_bottom = std::max(known_bottom, y);
    // The box may have grown, and the border depends on its size, so the centring is worked out
    // again.
    centre_content();
}

// Answers blank for a position outside the grid, and also while kinds is still empty before the
// first layout. The index may be nonsense for such a position, but it is used only after the range
// tests pass.
int MapRegion::kind_at(int x, int y) const
{
    const size_t index = static_cast<size_t>(x + y * mx);
    return x >= 0 && x < mx && y >= 0 && y < my && index < kinds.size()
               ? kinds[index]
               : static_cast<int>(MF_BLANK);
}

void MapRegion::centre_content()
{
    bx = (tx - (known_right - known_left) * dx) / 2;
    by = (ty - (known_bottom - known_top) * dy) / 2;
}

// Scanning only the old box is enough because set_kind widens it for every non-blank cell it
// stores. With an empty old box (left 80, right 0) the loops do not run and the box stays empty.
void MapRegion::shrink_bounds()
{
    // The old edges must be saved before the reset, as they are the limits of the scan.
    const int left = known_left, right = known_right, top = known_top, bottom = known_bottom;
    known_left = 80;
    known_right = 0;
    known_top = 70;
    known_bottom = 0;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
        {
            if (kind_at(x, y) == MF_BLANK)
                continue;
            known_left = std::min(known_left, x);
            known_right = std::max(known_right, x);
            known_top = std::min(known_top, y);
            known_bottom = std::max(known_bottom, y);
        }
    centre_content();
}

void MapRegion::set_view_rect(const coord_def& from, const coord_def& to)
{
    view_from = from;
    view_to = to;
    needs_repack = true;
}

void MapRegion::rebuild_buffers()
{
    // The buffers only grow by adding, so the old shapes must go first.
    cell_rects.clear();
    view_outline.clear();

    for (int x = known_left; x <= known_right; ++x)
        for (int y = known_top; y <= known_bottom; ++y)
        {
            // Positions are in cells relative to the box, and set_cell_transform scales them when
            // drawing. With known_left 10, map column 12 covers 2 to 3.
            const float sx = x - known_left;
            const float sy = y - known_top;
            cell_rects.add_rect(sx, sy, sx + 1, sy + 1, _map_colour(kind_colours[kind_at(x, y)]));
        }

    // No view rectangle has been set since the last clear_contents, so there is nothing to
    // outline.
    if (view_from.x == -1 && view_to.x == -1)
        return;
    // The far edge lies one pixel into the cell just past the view, so the
    // outline encloses every shown cell.
    const float sx = view_from.x - known_left;
    const float sy = view_from.y - known_top;
    // With 4-pixel cells, known_left 10 and view_to.x 29, the right edge is 19 + 0.25 cells.
    const float ex = view_to.x - known_left + 1.0f / dx;
    const float ey = view_to.y - known_top + 1.0f / dy;
    view_outline.add_outline(sx, sy, ex, ey, _map_colour(options.tile_window_col));
}

bool MapRegion::tooltip_text(std::string& tip)
{
    if (mouse_mode != MOUSE_COMMAND)
        return false;
    tip = "[L-Click] Travel / [R-Click] View";
    return true;
}

// Returns a key only for a left press, as travel_click_key gives it; the other events answer 0 and
// act directly on the dungeon view. far_view_active spans a right press to its release, or to the
// pointer leaving the map, and both ends put the view back to yorel_view.vgrdc.
int MapRegion::on_mouse_event(const MouseInput& event)
{
    if (mouse_mode != MOUSE_COMMAND)
        return 0;

    int cx, cy;
    if (!pixel_to_cell(event.x, event.y, cx, cy))
    {
        // Leaving the minimap with the right button held ends the far view.
        if (far_view_active)
        {
            far_view_active = false;
            vezaz_framework.show_view_at(yorel_view.vgrdc);
        }
        return 0;
    }

    // Not checked against the map: with a small box a click may land beyond
    // the level, which travel refuses.
    const coord_def cell(cx + known_left, cy + known_top);
    // Done for every event inside the region, before its kind is looked at, so plain movement also
    // carries the dungeon cursor along. With known_left 10, minimap column 3 stands for map column
    // 13.
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, cell);

    switch (event.kind)
    {
    case MOUSE_PRESS:
        if (event.button == MOUSE_LEFT)
            return travel_click_key(cell, event);
        if (event.button == MOUSE_RIGHT)
        {
            far_view_active = true;
            vezaz_framework.show_view_at(cell);
        }
        break;
    case MOUSE_RELEASE:
        if (event.button == MOUSE_RIGHT && far_view_active)
        {
            far_view_active = false;
            vezaz_framework.show_view_at(yorel_view.vgrdc);
        }
        break;
    case MOUSE_MOVE:
        // Dragging with the button held moves the far view along with the pointer.
        if (far_view_active)
            vezaz_framework.show_view_at(cell);
        break;
    default:
        break;
    }
    return 0;
}

void MapRegion::draw()
{
    // With an empty box needs_repack stays set, so the rebuild still happens once a cell is known.
    if (bounds_empty())
        return;
    if (needs_repack)
    {
        rebuild_buffers();
        needs_repack = false;
    }
    set_cell_transform();
    cell_rects.draw();
    view_outline.draw();
}

// Blanks the kinds but keeps the grid's size, so cells can be stored again without a new layout.
void MapRegion::clear_contents()
{
    known_left = 80;
    known_right = 0;
    known_top = 70;
    known_bottom = 0;
    view_from = view_to = coord_def(-1, -1);
    centre_content();
    std::fill(kinds.begin(), kinds.end(), 0);
    cell_rects.clear();
    view_outline.clear();
}

void MapRegion::after_resize()
{
    // Every layout sets the grid again, also the second one at the start of
    // play, after the level's cells are known: the kinds survive a grid of
    // the same size, so no relayout blanks the minimap.
    if (kinds.size() == static_cast<size_t>(mx * my) && kinds_columns == mx)
        return;
    // The size test above compares columns as well as bytes, because 80 x 70 and 70 x 80 need
    // equally many bytes but place a cell at different indices.
    kinds.assign(static_cast<size_t>(mx * my), 0);
    kinds_columns = mx;
}

// The framework's minimap operations.

void VezazFramework::update_minimap_cell(int x, int y)
{
    if (!level_allows_mapping())
        return;

    const coord_def cell(x, y);
    // Bounds-checked: a cell outside the map fails "index < SIZE".
    const unsigned object = env.remembered_map(cell).object;
    // A remembered object at or above DNGN_START_OF_MONSTERS counts as hostile for now;
    // set_minimap_cell sorts out its attitude. Other objects take the kind in the feature table,
    // and MF_FROM_FEATURE there defers to the feature on the level's grid.
    int f;
    if (object >= DNGN_START_OF_MONSTERS)
        f = MF_MONSTER_HOSTILE;
    else
    {
        f = feature_display_entry(static_cast<int>(object)).minimap_kind;
        if (f == MF_FROM_FEATURE)
            f = feature_display_entry(grd(cell)).minimap_kind;
    }
    // The kind later indexes kind_colours, so MF_FROM_FEATURE must not get past this point.
    ASSERT(f < MF_MAX);
    set_minimap_cell(x, y, f);
}

void VezazFramework::set_minimap_cell(int x, int y, int kind)
{
    if (!level_allows_mapping())
        return;

    const coord_def cell(x, y);
    // The first match wins: the player's mark hides whatever else the cell holds, and exclusions
    // show only on floor and water.
    if (cell == you.pos())
        kind = MF_YOU;
    else if (kind == MF_MONSTER_HOSTILE && mgrd(cell) != NON_MONSTER)
    {
        // Monsters are told apart only while one stands there.
        const monsters& mon = menv[mgrd(cell)];
        // The order matters: a friendly plant shows as an ally, and only a plant that is neither
        // friendly nor neutral gets the plant colour. A hostile mark with no monster on the cell
        // stays hostile.
        if (monster_has_friendly_attitude(mon))
            kind = MF_MONSTER_ALLY;
        else if (monster_is_neutral(mon))
            kind = MF_MONSTER_NEUTRAL;
        else if (mons_type_flag(mon.type, 0x80000000))
            kind = MF_MONSTER_PLANT;
    }
    else if (kind == MF_FLOOR_SEEN || kind == MF_FLOOR_MAPPED || kind == MF_WATER_CELL)
    {
        if (is_exclude_root(cell))
            kind = MF_EXCLUSION_CENTRE;
        else if (is_excluded(cell))
            kind = MF_EXCLUDED_CELL;
    }

    // A floor or wall the player never saw directly shows the mapped colour.
    if ((kind == MF_FLOOR_SEEN || kind == MF_WALL_SEEN)
        && ((is_cell_remembered(cell) && !cell_seen(cell)) || cell_detected_item(cell)
            || cell_detected_monster(cell)))
    {
        // Cells already turned into an exclusion kind no longer match the test above, so they keep
        // their exclusion colour.
        kind = kind == MF_FLOOR_SEEN ? MF_FLOOR_MAPPED : MF_WALL_MAPPED;
    }

    if (m_map_region)
        m_map_region->set_kind(x, y, kind);
}

void VezazFramework::refit_minimap()
{
    if (m_map_region)
        m_map_region->shrink_bounds();
}

void VezazFramework::clear_minimap()
{
    if (m_map_region)
        m_map_region->clear_contents();
}
