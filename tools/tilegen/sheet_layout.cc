/*
 * Packs cells into a sheet in one pass without reordering them. Each cell is cut to its drawn box,
 * then stacked in the current column, put in a new column, or moved to a new row. Every cell
 * yields one rectangle, even an empty one, so rects[i] belongs to cells[i], which compose_sheet
 * relies on when it copies the pixels.
 */
#include "sheet_layout.h"

#include <algorithm>

void trimmed_box(const Canvas& cell, int& x0, int& y0, int& x1, int& y1)
{
    x0 = cell.width();
    y0 = cell.height();
    x1 = 0;
    y1 = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.get(x, y).a != 0)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    // Ends are exclusive, so one drawn pixel makes x1 at least 1; 0 means none was found.
    if (x1 == 0)
        x0 = y0 = 0;
}

int layout_sheet(const std::vector<Canvas>& cells, std::vector<placed_tile>& out)
{
    out.clear();
    int row_y = 0, row_h = 0;
    int col_x = 0, col_w = 0, col_fill = 0;
    bool first = true;
    for (const Canvas& cell : cells)
    {
        int x0, y0, x1, y1;
        trimmed_box(cell, x0, y0, x1, y1);
        const int w = x1 - x0, h = y1 - y0;
        int x, y;
        // Strictly less: in a row 32 high with 10 filled, a height of 12 stacks, but 22 opens a
        // new column. Stacking therefore never makes the row taller.
        if (!first && col_fill + h < row_h)
        {
            // Stack below the column's last image.
            x = col_x;
            y = row_y + col_fill;
            col_fill += h;
            col_w = std::max(col_w, w);
        }
        else
        {
            x = first ? 0 : col_x + col_w;
            if (x + w > sheet_width)
            {
                row_y += row_h;
                row_h = 0;
                x = 0;
            }
            y = row_y;
            col_x = x;
            col_w = w;
            col_fill = h;
        }
        first = false;
        row_h = std::max(row_h, h);
        out.push_back({cell.width(), cell.height(), x0, y0, x, y, x + w, y + h});
    }
    return row_y + row_h;
}

Canvas compose_sheet(const std::vector<Canvas>& cells, const std::vector<placed_tile>& rects,
                     int height)
{
    // With only empty cells the height is 0, which PNG does not allow.
    Canvas sheet(sheet_width, std::max(height, 1));
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const placed_tile& r = rects[i];
        for (int y = 0; y < r.ey - r.sy; ++y)
            for (int x = 0; x < r.ex - r.sx; ++x)
                sheet.set(r.sx + x, r.sy + y, cells[i].get(r.offset_x + x, r.offset_y + y));
    }
    return sheet;
}
