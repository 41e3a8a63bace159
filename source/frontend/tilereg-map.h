// The minimap: the remembered level in small coloured cells, with the view
// rectangle.
#pragma once

#include "foundation/coord.h"
#include "frontend/tilereg.h"

// The kinds of minimap cell, each drawn in its own colour. The feature
// display table gives every display object one; MF_FROM_FEATURE (given to
// clouds) asks for the kind of the cell's real feature and never reaches the
// region.
enum map_feature
{
    MF_BLANK = 0,
    MF_FLOOR_SEEN = 1,
    MF_WALL_SEEN = 2,
    MF_FLOOR_MAPPED = 3,
    MF_WALL_MAPPED = 4,
    MF_DOORWAY = 5,
    MF_ITEM_HEAP = 6,
    MF_MONSTER_HOSTILE = 7,
    MF_MONSTER_ALLY = 8,
    MF_MONSTER_NEUTRAL = 9,
    MF_MONSTER_PLANT = 10,
    MF_STAIRS_UP = 11,
    MF_STAIRS_DOWN = 12,
    MF_GATEWAY = 13,
    MF_LANDMARK = 14,
    MF_WATER_CELL = 15,
    MF_LAVA_CELL = 16,
    MF_TRAP_CELL = 17,
    MF_EXCLUSION_CENTRE = 18,
    MF_EXCLUDED_CELL = 19,
    MF_YOU = 20,
    MF_MAX = 21,
    MF_FROM_FEATURE = 22
};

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
