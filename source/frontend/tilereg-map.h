// The minimap: the remembered level in small coloured cells, with the view
// rectangle.
#pragma once

#include "foundation/coord.h"
#include "frontend/tilereg.h"

// Interim: only the geometry the layout places; the remembered cells, the
// view rectangle, drawing and clicks are still to come.
class MapRegion : public Region
{
public:
    explicit MapRegion(int pixels);

    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    void clear_contents() override;
    void after_resize() override;

    // The corners of the rectangle that outlines what the dungeon view shows:
    // its first cell and the cell just past its last.
    void set_view_rect(const coord_def& from, const coord_def& to);

    coord_def view_from{-1, -1}, view_to{-1, -1};
    bool needs_repack = true;
};
