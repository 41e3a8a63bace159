#include "frontend/tilereg-dgn.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10184 $");

const coord_def NO_CURSOR(-1, -1);

DungeonRegion::DungeonRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y)
    : TileRegion(im, tag_font, tile_x, tile_y)
{
    for (coord_def& c : m_cursor)
        c = NO_CURSOR;
}

int DungeonRegion::on_mouse_event(const MouseInput&)
{
    // Interim: clicks in the view mean nothing yet.
    return 0;
}

void DungeonRegion::draw()
{
    // Interim: the view's tiles are not drawn yet.
}

void DungeonRegion::clear_contents()
{
    // Interim: there are no view words to empty yet.
}

void DungeonRegion::after_resize() {}

void DungeonRegion::set_cursor_slot(int slot, const coord_def& cell)
{
    ASSERT(slot >= 0 && slot < VIEW_CURSOR_MAX);
    m_cursor[slot] = cell;
}

coord_def DungeonRegion::cursor_slot(int slot) const
{
    ASSERT(slot >= 0 && slot < VIEW_CURSOR_MAX);
    return m_cursor[slot];
}

void DungeonRegion::clear_view_tags(int)
{
    // Interim: no labels are kept yet.
}
