// The inventory panel: the pack and the floor items as tiles, at the bottom
// right of the window.
#pragma once

#include "frontend/tilereg.h"

// Interim: only the geometry the layout places; the item cells, drawing,
// clicks and tooltips are still to come.
class InventoryRegion : public TileRegion
{
public:
    InventoryRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y);

    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    void clear_contents() override;
    void after_resize() override;
};

// Rebuilds the inventory panel from the pack and the floor under the
// player; nothing in arena mode.
// Interim: the panel's item cells are still to come; nothing is rebuilt.
void update_inventory_panel();
