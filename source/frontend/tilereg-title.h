// The title picture shown centred at start-up until a key is pressed.
#pragma once

#include "frontend/tilereg.h"

// Interim: only the geometry the layout places; the picture, its loading and drawing are still to
// come.
class TitleRegion : public Region
{
public:
    TitleRegion(int width, int height);

    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    void clear_contents() override;
    void after_resize() override;
};
