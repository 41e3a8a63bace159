// Screen regions: the Region base that every part of the window derives from
// (a grid of equal cells at a pixel position, with hit-testing, mouse
// answers, tooltips, drawing and clearing), the mouse record the key loop
// hands them, and TileRegion, the base of the regions that draw from the
// tile sheets. The framework places, sizes and draws them.
#pragma once

#include <cstdint>
#include <string>

class FTFont;
class ImageManager;

enum mouse_event_kind
{
    MOUSE_PRESS = 0,
    MOUSE_RELEASE = 1,
    MOUSE_MOVE = 2
};

// Buttons, as bits of `held`.
enum mouse_button
{
    MOUSE_LEFT = 1,
    MOUSE_MIDDLE = 2,
    MOUSE_RIGHT = 4,
    MOUSE_SCROLL_UP = 8,
    MOUSE_SCROLL_DOWN = 16
};

enum key_modifier
{
    KEY_MOD_ALT = 1,
    KEY_MOD_CTRL = 2,
    KEY_MOD_SHIFT = 4
};

struct MouseInput
{
    int kind = MOUSE_MOVE;
    int button = 0; // the button of a press or release; 0 for a motion
    uint16_t held = 0;
    uint8_t modifiers = 0;
    int x = 0, y = 0; // window pixels
};

class Region
{
public:
    Region() = default;
    virtual ~Region() = default;

    // The cell under a window pixel; the column and row are written in every
    // case, the result says whether they lie in the grid.
    virtual bool pixel_to_cell(int x, int y, int& col, int& row) const;
    virtual bool tooltip_text(std::string& tip);
    virtual bool hover_description(std::string& desc);
    // Every region of the shown layer gets every event, over it or not; 0
    // when the event means nothing to the region.
    virtual int on_mouse_event(const MouseInput& event) = 0;
    virtual void draw() = 0;
    virtual void clear_contents() = 0;
    // The grid size changed: rebuild what depends on it.
    virtual void after_resize() = 0;

    void recompute_extent();
    void set_grid_size(int _mx, int _my);
    void place_at(int _px, int _py, int border);
    // As many cells as fit width x height pixels; the far corner is then the
    // requested box, not the box rounded down to whole cells.
    void fit_to_pixels(int width, int height);
    // Both edges count as inside.
    bool inside(int x, int y) const;
    // OpenGL model-view in this region's cell units.
    void set_cell_transform() const;

    int32_t bx = 0, by = 0; // inner border
    int32_t dx = 0, dy = 0; // cell size in pixels
    int32_t mx = 0, my = 0; // cells across and down
    int32_t tx = 0, ty = 0; // total size in pixels
    int32_t px = 0, py = 0; // top-left corner in the window
    int32_t qx = 0, qy = 0; // far corner
};

class TileRegion : public Region
{
public:
    TileRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y);

    ImageManager* m_image;
    FTFont* m_tag_font;
};
