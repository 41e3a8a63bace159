/*
 * Does the layout arithmetic of screen regions: pixel size from cell count, cell size and border,
 * and from a window pixel back to a cell. set_grid_size and place_at store their values and then
 * run recompute_extent, which ends in the subclass's after_resize, so that hook runs even when a
 * region is merely moved.
 */
#include "frontend/tilereg.h"

#include <GL/gl.h>

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10184 $");

bool Region::pixel_to_cell(int x, int y, int& col, int& row) const
{
    x -= bx + px;
    y -= by + py;
    ASSERT(dx > 0);
    ASSERT(dy > 0);
    // Division truncates toward zero, so the pixel just left of the first
    // cell gives column 0; the sign test below rejects it.
    col = x / dx;
    row = y / dy;
    return x >= 0 && y >= 0 && col < mx && row < my;
}

bool Region::tooltip_text(std::string&) { return false; }

bool Region::hover_description(std::string&) { return false; }

void Region::recompute_extent()
{
    tx = mx * dx + 2 * bx;
    ty = my * dy + 2 * by;
    qx = px + tx;
    qy = py + ty;
    after_resize();
}

void Region::set_grid_size(int _mx, int _my)
{
    mx = _mx;
    my = _my;
    recompute_extent();
}

void Region::place_at(int _px, int _py, int border)
{
    px = _px;
    py = _py;
    bx = by = border;
    recompute_extent();
}

void Region::fit_to_pixels(int width, int height)
{
    if (width < 0 || height < 0)
    {
        mx = my = tx = ty = 0;
        qx = px;
        qy = py;
        return;
    }
    mx = dx ? (width - 2 * bx) / dx : 0;
    my = dy ? (height - 2 * by) / dy : 0;
    recompute_extent();
    // Has to follow recompute_extent, which puts the corner at the end of the whole cells. With
    // width 100, bx 2 and dx 10, mx is 9 and tx 94, yet qx becomes px + 100.
    qx = px + width;
    qy = py + height;
}

bool Region::inside(int x, int y) const { return x >= px && y >= py && x <= qx && y <= qy; }

void Region::set_cell_transform() const
{
    glLoadIdentity();
    glTranslatef(px + bx, py + by, 0);
    glScalef(dx, dy, 1);
}

TileRegion::TileRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y)
    : m_image(im), m_tag_font(tag_font)
{
    ASSERT(im);
    ASSERT(tag_font);
    dx = tile_x;
    dy = tile_y;
}
