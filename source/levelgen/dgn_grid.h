// The builder's grid toolkit: tests of the map mask, feature counts and
// searches in boxes, box drawing, feature replacement in rectangles, a
// corridor carved between two cells, a feature smeared over a box, rectangle
// overlap tests, per-cell colours that maps ask for, and the lookup of a
// feature marker. Layouts, map placement and the dungeon scripts use them on
// the level under construction.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "world/map_mask.h"
#include "world/terrain.h"

struct vault_placement;

// A rectangle covering x .. x + width - 1 and y .. y + height - 1.
struct grid_region
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    grid_region() = default;
    grid_region(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}
};

// The colour a map gave a cell and the feature the cell had then.
struct map_colour_cell
{
    int feat = 0;
    int colour = 0;
};
typedef FixedArray<map_colour_cell, GXM, GYM> map_colour_cells;

// Created by the first colour a map sets; released at the end of level
// generation and of a later map placement.
extern std::unique_ptr<map_colour_cells> map_colour_grid;

// Mask tests (map_mask_allows is the level record's: world/map_mask.h).
bool masked_cell_within(const coord_def& c, int radius, unsigned mask_bits);
void mask_placed_map(const vault_placement& place, unsigned mask_bits);

// Counts and searches. Half-open boxes cover x1 <= x < x2, y1 <= y < y2;
// feature_in_box and make_box take inclusive boxes.
int count_feature_in_box(int x1, int y1, int x2, int y2, int feat);
int count_antifeature_in_box(int x1, int y1, int x2, int y2, int feat);
// The 3 x 3 block around the cell, the cell included.
int count_neighbours(int x, int y, int feat);
// False at once for feature 0.
bool feature_in_box(int x1, int y1, int x2, int y2, int feat);

// Editing. Every coordinate must lie in the 80 x 70 grid.
bool make_box(int x1, int y1, int x2, int y2, int floor = DNGN_FLOOR, int wall = DNGN_ROCK_WALL,
              int avoid = DNGN_UNSEEN);
void replace_in_box(int x1, int y1, int x2, int y2, int old_feat, int new_feat);
void replace_area(const coord_def& p1, const coord_def& p2, int old_feat, int new_feat,
                  unsigned mask_bits = 0, bool update = false);
void replace_area(int x1, int y1, int x2, int y2, int old_feat, int new_feat,
                  unsigned mask_bits = 0, bool update = false);
void replace_feature_everywhere(int old_feat, int new_feat);
// Colour 0 does nothing.
void set_cell_colour(const coord_def& c, int colour);

// Corridors and blobs.
bool join_the_dots(const coord_def& from, const coord_def& to, unsigned mask_bits,
                   bool early_exit = false);
// How many redraws one smear iteration may take before the smear gives up.
constexpr int SMEAR_DRAW_LIMIT = 10000;
// False when an iteration found no cell to grow into in SMEAR_DRAW_LIMIT
// draws; the cells smeared until then stay.
bool smear_feature(int iterations, bool boxy, int feat, int x1, int y1, int x2, int y2);

// Regions.
bool region_overlaps(const grid_region& a, const grid_region& b);
bool overlaps_any_region(const grid_region& r, const std::vector<grid_region>& list);
bool covers_marked_cell(const grid_region& r, const map_mask_grid& marks);
bool overlaps_marked_region(const grid_region& r, const std::vector<grid_region>& list,
                            const map_mask_grid& marks);

// Cells.
// The position of the first feature marker of the feature; (0, 0) when none.
coord_def find_feature_marker(int feat);
bool is_open_or_door(int x, int y);
bool is_free_for_water(int x, int y);
std::vector<coord_def> vault_exit_starts(const vault_placement& place,
                                         const std::vector<coord_def>& exits);
bool connectable_cell(const coord_def& c);
