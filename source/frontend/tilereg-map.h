// The minimap: the remembered level in small coloured cells, with the view
// rectangle.
#pragma once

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
};
