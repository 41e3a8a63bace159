// The minimap: the whole level as small coloured squares, one per known
// cell, in the colours the user chose for each kind of cell, with the part
// the dungeon view shows outlined. Only the bounding box of the known cells
// is drawn, centred in the region. A left click travels to the clicked
// cell; holding the right button shows the dungeon view round the cell
// under the pointer. The framework's minimap operations work out each
// cell's kind and store it here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "frontend/tilebuf.h"
#include "frontend/tilereg.h"
#include "world/feature_table.h"

// The colours the minimap options name, by the options' index 0..23
// ("black" .. "brown").
constexpr int NUM_MAP_COLOURS = 24;
extern const rgba_colour map_colour_table[NUM_MAP_COLOURS];

class MapRegion : public Region
{
public:
    explicit MapRegion(int pixsz);

    // The option colour of every kind. Read here, at construction, only.
    void load_colours();
    // Stores a cell's kind; a non-zero kind widens the bounding box. The
    // buffers are not marked stale: the change shows with the next view
    // rectangle, which every load of the dungeon view sets.
    void set_kind(int x, int y, int kind);
    int kind_at(int x, int y) const;
    // The border that centres the bounding box in the region.
    void centre_content();
    // The bounding box from scratch over the cells of the old one.
    void shrink_bounds();
    // The corners of the rectangle that outlines what the dungeon view shows:
    // its first cell and the cell just past its last.
    void set_view_rect(const coord_def& from, const coord_def& to);
    // Refills the squares and the outline from the kinds.
    void rebuild_buffers();
    bool bounds_empty() const { return known_right < known_left || known_bottom < known_top; }

    bool tooltip_text(std::string& tip) override;
    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    void clear_contents() override;
    void after_resize() override;

    int kind_colours[MF_MAX] = {};
    // Inclusive; empty as left 80, right 0, top 70, bottom 0.
    int known_left = 80, known_right = 0, known_top = 70, known_bottom = 0;
    coord_def view_from{-1, -1}, view_to{-1, -1};
    // One byte a cell, x + y * mx; empty until the layout gives the grid,
    // made anew (all blank) when the grid's size changes.
    std::vector<uint8_t> kinds;
    int kinds_columns = 0;
    shape_buffer cell_rects;
    line_buffer view_outline;
    bool needs_repack = true;
    bool far_view_active = false;
};
