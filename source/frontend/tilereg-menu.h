// The full-window menu of the text layer, with item tiles beside its entries.
#pragma once

#include "frontend/tilereg.h"

// Interim: only the geometry the layout places; the entries, columns, more prompt, drawing and
// clicks are still to come.
class MenuRegion : public Region
{
public:
    MenuRegion(ImageManager* im, FTFont* entry_font);

    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    void clear_contents() override;
    void after_resize() override;

    ImageManager* m_image;
    FTFont* m_font;
};
