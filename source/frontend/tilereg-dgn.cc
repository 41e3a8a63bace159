#include "frontend/tilereg-dgn.h"

#include <cstdlib>

#include "config/macro.h"
#include "foundation/debug.h"
#include "foundation/version.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-image.h"
#include "player/player.h"
#include "view/viewport.h"

REVISION("$Rev: 10184 $");

const coord_def NO_CURSOR(-1, -1);

DungeonRegion::DungeonRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y)
    : TileRegion(im, tag_font, tile_x, tile_y), m_dungeon_quads(&im->sheet(SHEET_DUNGEON)),
      m_player_quads(&im->sheet(SHEET_PLAYER)), m_main_quads(&im->sheet(SHEET_MAIN))
{
    m_window_origin = coord_def(0, 0);
    for (coord_def& c : m_cursor)
        c = NO_CURSOR;
}

DungeonRegion::~DungeonRegion() = default;

int DungeonRegion::on_mouse_event(const MouseInput&)
{
    // Interim: clicks in the view mean nothing yet.
    return 0;
}

void DungeonRegion::draw()
{
    // Interim: the view's tiles are not drawn yet.
}

void DungeonRegion::clear_contents() { m_cell_words.clear(); }

void DungeonRegion::after_resize() {}

void DungeonRegion::load_cells(tile_word_pair* cells, int origin_x, int origin_y)
{
    m_cell_words.clear();
    m_pack_needed = true;
    if (!cells)
        return;

    const int w = yorel_view.view_size.x;
    const int h = yorel_view.view_size.y;
    finish_view_vezaz(cells, origin_x + mx / 2, origin_y + my / 2);
    m_cell_words.assign(static_cast<size_t>(2 * w * h), 0);
    for (int i = 0; i < w * h; ++i)
    {
        m_cell_words[2 * i] = cells[i].fg;
        m_cell_words[2 * i + 1] = cells[i].bg;
    }
    m_window_origin = coord_def(origin_x, origin_y);
}

// One step from the player towards the cell, for the direction prompt: along
// an axis when the other offset is below tan(22.5 degrees) of it, else
// diagonally.
static coord_def _step_towards(const coord_def& cell)
{
    const coord_def d = cell - you.pos();
    const int ax = std::abs(d.x);
    const int ay = std::abs(d.y);
    coord_def step(0, 0);
    if (ay * 1000 < ax * 414)
        step.x = d.x > 0 ? 1 : -1;
    else if (ax * 1000 < ay * 414)
        step.y = d.y > 0 ? 1 : -1;
    else if (d.x != 0)
        step = coord_def(d.x > 0 ? 1 : -1, d.y > 0 ? 1 : -1);
    return you.pos() + step;
}

void DungeonRegion::set_cursor_slot(int slot, const coord_def& cell)
{
    ASSERT(slot >= 0 && slot < VIEW_CURSOR_MAX);
    coord_def target = cell;
    if (slot == VIEW_CURSOR_MOUSE && mouse_mode == MOUSE_DIRECTION && cell != NO_CURSOR)
        target = _step_towards(cell);
    if (m_cursor[slot] == target)
        return;
    m_cursor[slot] = target;
    m_pack_needed = true;
    if (slot == VIEW_CURSOR_MOUSE)
        you.last_clicked_grid = coord_def(0, 0);
}

coord_def DungeonRegion::cursor_slot(int slot) const
{
    ASSERT(slot >= 0 && slot < VIEW_CURSOR_MAX);
    return m_cursor[slot];
}

void DungeonRegion::clear_view_tags(int kind)
{
    ASSERT(kind >= 0 && kind < VIEW_TAG_MAX);
    m_text_tags[kind].clear();
}

void DungeonRegion::add_view_tag(int kind, const std::string& text, const coord_def& cell)
{
    ASSERT(kind >= 0 && kind < VIEW_TAG_MAX);
    m_text_tags[kind].push_back(view_tag{text, cell});
}

void DungeonRegion::add_view_overlay(const coord_def& cell, int tile)
{
    view_overlay overlay;
    overlay.x = cell.x;
    overlay.y = cell.y;
    overlay.tile = tile;
    m_overlay_list.push_back(overlay);
    m_pack_needed = true;
}

void DungeonRegion::clear_view_overlays()
{
    m_overlay_list.clear();
    m_pack_needed = true;
}

bool DungeonRegion::in_window(const coord_def& cell) const
{
    const coord_def d = cell - m_window_origin;
    return d.x >= 0 && d.x < mx && d.y >= 0 && d.y < my;
}

coord_def DungeonRegion::cell_to_pixel(const coord_def& cell) const
{
    return coord_def(bx + px + (cell.x - m_window_origin.x) * dx,
                     by + py + (cell.y - m_window_origin.y) * dy);
}
