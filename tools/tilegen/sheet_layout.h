// Trimming tile images to their drawn pixels and packing them into a sheet
// 1024 pixels wide, rows of columns in tile-number order.
#pragma once

#include "canvas.h"

#include <vector>

struct placed_tile
{
    int width, height;      // the cell
    int offset_x, offset_y; // margin cut off at the cell's left and top
    int sx, sy, ex, ey;     // stored image in the sheet, end exclusive
};

constexpr int sheet_width = 1024;

// The smallest box holding every pixel whose alpha is not 0; an empty
// picture gives a 0 by 0 box at the cell's corner.
void trimmed_box(const Canvas& cell, int& x0, int& y0, int& x1, int& y1);

// Places the trimmed images in order and returns the sheet's height.
int layout_sheet(const std::vector<Canvas>& cells, std::vector<placed_tile>& out);

// Draws every trimmed image at its place.
Canvas compose_sheet(const std::vector<Canvas>& cells, const std::vector<placed_tile>& rects,
                     int height);
