// The screen layout: where each region goes and how many cells it gets,
// from the window size, the fonts and the options. The dungeon view takes
// the top left, the message area goes under it (or over it in a short
// window), the status area to its right with the minimap below and the
// inventory panel at the bottom right; the text screen and the menu fill the
// window.
#include "frontend/tilesdl-layout.h"

#include <GL/gl.h>

#include <algorithm>

#include "config/options.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-inv.h"
#include "frontend/tilereg-map.h"
#include "frontend/tilereg-menu.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "view/viewport.h"

REVISION("$Rev: 10425 $");

namespace
{
struct font_size_row
{
    int min_width, min_height;
    int map_pixels, crt, stat, msg, tip, lbl;
};
} // namespace

// The first row whose minimum the window reaches; the last when none of the
// others does, whatever its own minimum.
static const font_size_row font_size_table[] = {
    {1024, 700, 4, 15, 16, 14, 15, 14},
    {1024, 600, 3, 14, 14, 12, 13, 12},
    {800, 600, 3, 14, 11, 12, 13, 12},
    {800, 480, 3, 13, 12, 10, 13, 11},
};

static constexpr int TILE_SIZE = 32;
static constexpr int MIN_VIEW_CELLS = 17;
static constexpr int MIN_MESSAGE_LINES = 7;
static constexpr int MAX_STATUS_COLUMNS = 50;
static constexpr int MAX_INVENTORY_COLUMNS = 13;
static constexpr int MAX_INVENTORY_ROWS = 6;
// Carried items: the panel must show them all without its last row to make
// room for the taller status area.
static constexpr int PACK_SLOTS_SHOWN = 51;

static void fill_default(int& option, int value)
{
    if (option == 0)
        option = value;
}

void set_font_size_defaults()
{
    const int w = vezaz_framework.m_window_width;
    const int h = vezaz_framework.m_window_height;
    const font_size_row* row = &font_size_table[3];
    for (int i = 0; i < 3; ++i)
        if (w >= font_size_table[i].min_width && h >= font_size_table[i].min_height)
        {
            row = &font_size_table[i];
            break;
        }

    fill_default(options.tile_map_pixels, row->map_pixels);
    fill_default(options.tile_font_crt_size, row->crt);
    fill_default(options.tile_font_stat_size, row->stat);
    fill_default(options.tile_font_msg_size, row->msg);
    fill_default(options.tile_font_tip_size, row->tip);
    fill_default(options.tile_font_lbl_size, row->lbl);
}

void vezaz_layout()
{
    set_font_size_defaults();
    vezaz_framework.place_regions();

    if (!vezaz_framework.window_open())
        return;
    // One unit is one window pixel, y growing downwards.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, vezaz_framework.m_window_width, vezaz_framework.m_window_height, 0, 0, 100);
    glMatrixMode(GL_MODELVIEW);
}

void set_vezaz_view_geometry(view_geometry& geometry)
{
    // Each text region counts from its own (1, 1).
    geometry.term_pos = coord_def(1, 1);
    geometry.view_pos = coord_def(1, 1);
    geometry.hudp = coord_def(1, 1);
    geometry.msg_pos = coord_def(1, 1);
    geometry.mlist_pos = coord_def(1, 1);
    geometry.mlist_size = coord_def(0, 0);
    geometry.view_size = coord_def(MIN_VIEW_CELLS, MIN_VIEW_CELLS);
}

void VezazFramework::place_regions()
{
    DungeonRegion& view = *m_dungeon_region;
    MessageRegion& msg = *m_message_region;
    StatRegion& stat = *m_stat_region;
    MapRegion& map = *m_map_region;
    const int W = m_window_width;
    const int H = m_window_height;

    m_tile_width = m_tile_height = TILE_SIZE;
    int vw = options.view_max_width;
    int vh = options.view_max_height;
    const int mw = 80;
    // A tall view leaves fewer than 30 - height lines; the message area
    // starts from its minimum, never from nothing.
    int mh = std::max(MIN_MESSAGE_LINES, 30 - options.view_max_height);

    view.dx = view.dy = TILE_SIZE;
    view.set_grid_size(vw, vh);
    m_crt_region->set_grid_size(80, 30);
    coord_def hud = yorel_view.hud_size;
    if (hud.x <= 0 || hud.y <= 0)
        hud = coord_def(42, options.show_gold_turns ? 13 : 12);
    stat.set_grid_size(hud.x, hud.y);
    msg.set_grid_size(mw, mh);
    map.set_grid_size(80, 70);

    view.place_at(0, 0, 4);
    msg.place_at(0, view.qy - 4, 4);

    const bool short_window = H < MIN_VIEW_CELLS * TILE_SIZE;
    if (short_window)
    {
        vw = vh = MIN_VIEW_CELLS;
        view.place_at(0, 0, 0);
        const int tile = std::max(1, std::min(H / MIN_VIEW_CELLS, TILE_SIZE));
        m_tile_width = m_tile_height = tile;
        view.dx = view.dy = tile;
        view.set_grid_size(MIN_VIEW_CELLS, MIN_VIEW_CELLS);
    }
    else
    {
        while (view.tx + stat.tx > W && vw > MIN_VIEW_CELLS)
        {
            vw -= 2;
            view.set_grid_size(vw, vh);
            view.place_at(0, 0, 4);
            msg.place_at(0, view.qy, 4);
        }
        while (msg.ty + view.ty > H && vh > MIN_VIEW_CELLS)
        {
            vh -= 2;
            view.set_grid_size(vw, vh);
            view.place_at(0, 0, 4);
            msg.place_at(0, view.qy, 4);
        }
        while (msg.ty + view.ty > H && mh > MIN_MESSAGE_LINES)
        {
            --mh;
            msg.set_grid_size(mw, mh);
        }
    }

    const bool overlay = short_window || msg.ty + view.ty > H;
    if (overlay)
    {
        if (!short_window)
            view.place_at(0, 0, 0);
        msg.place_at(0, 0, 0);
        msg.fit_to_pixels(view.qx, msg.ty);
        msg.qx = view.qx;
    }
    else
    {
        msg.fit_to_pixels(view.tx, H - msg.py);
        if (msg.my > options.msg_max_height)
            msg.set_grid_size(msg.mx, options.msg_max_height);
        msg.qx = view.qx;
        msg.qy = H;
    }
    msg.set_overlay(overlay);

    // The status area beside the view; a view too wide for it narrows.
    int x0;
    while (true)
    {
        view.set_grid_size(vw, vh);
        view.place_at(0, 0, 4);
        x0 = view.qx + 4;
        stat.place_at(x0, 0, 0);
        stat.fit_to_pixels(W - x0, stat.ty);
        if (!(stat.qx > W && vw > MIN_VIEW_CELLS))
            break;
        vw -= 2;
    }
    stat.fit_to_pixels(W - stat.px, stat.ty);
    if (stat.mx > MAX_STATUS_COLUMNS)
        stat.set_grid_size(MAX_STATUS_COLUMNS, stat.my);

    map.dx = map.dy = std::max(1, options.tile_map_pixels);
    map.place_at(x0, stat.qy, 2);
    map.set_grid_size(80, 70);
    while (map.qx > W && map.dx > 1)
    {
        --map.dx;
        --map.dy;
        map.set_grid_size(80, 70);
    }

    if (options.show_gold_turns)
        place_inventory(overlay, true);
    else if (place_inventory(overlay, true))
        options.show_gold_turns = true;
    else
        place_inventory(overlay, false);

    m_crt_region->place_at(0, 0, 4);
    m_crt_region->fit_to_pixels(W, H);
    m_menu_region->place_at(0, 0, 4);
    m_menu_region->fit_to_pixels(W, H);

    yorel_view.view_size = coord_def(vw, vh);
    // The panel is a region of its own, counted from its own (1, 1), however
    // early the window (or its headless stand-in) opens.
    yorel_view.hudp = coord_def(1, 1);
    yorel_view.hud_size = coord_def(stat.mx, stat.my);
    yorel_view.msg_size = coord_def(msg.mx, msg.my);
    reset_view_geometry(yorel_view);
}

bool VezazFramework::place_inventory(bool overlay, bool tall)
{
    StatRegion& stat = *m_stat_region;
    MapRegion& map = *m_map_region;
    InventoryRegion& inv = *m_inventory_region;
    const int W = m_window_width;
    const int H = m_window_height;

    stat.set_grid_size(stat.mx, tall ? 13 : 12);
    yorel_view.hudp = coord_def(1, 1);
    yorel_view.hud_size = coord_def(stat.mx, stat.my);

    map.place_at(stat.px, stat.qy, 2);

    const int x = overlay ? stat.px : std::max(m_dungeon_region->qx, m_message_region->qx);
    inv.place_at(x, map.qy, 0);
    inv.fit_to_pixels(W - x, H - inv.py);
    inv.set_grid_size(std::min(inv.mx, MAX_INVENTORY_COLUMNS),
                      std::min(inv.my, MAX_INVENTORY_ROWS));
    inv.place_at(x, H - inv.ty - 4, 0);

    const int centre = std::min((inv.px + inv.qx) / 2, W - map.tx / 2);
    map.place_at(centre - map.tx / 2, map.py, 2);

    return (inv.my - 1) * inv.mx > PACK_SLOTS_SHOWN;
}
