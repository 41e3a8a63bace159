#include "frontend/tilereg-inv.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10184 $");

InventoryRegion::InventoryRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y)
    : TileRegion(im, tag_font, tile_x, tile_y)
{
}

int InventoryRegion::on_mouse_event(const MouseInput&)
{
    // Interim: see the header.
    return 0;
}

void InventoryRegion::draw()
{
    // Interim: see the header.
}

void InventoryRegion::clear_contents() {}

void InventoryRegion::after_resize() {}

void update_inventory_panel()
{
    // Interim: see the header.
}
