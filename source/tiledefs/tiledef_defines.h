// The record shared by the three tile atlases: where a tile's image lies in
// its sheet and how it sits in the tile's cell, and the case-blind search of
// an atlas's name index. The atlases themselves (tiledef-dngn, tiledef-main,
// tiledef-player) are generated with their sheets by tools/tilegen.
#pragma once

#include <cstdint>

struct tile_rect
{
    // Each value must fit its field; the constructor asserts it does.
    tile_rect(int _width, int _height, int _offset_x, int _offset_y, int _sx, int _sy, int _ex,
              int _ey);

    uint8_t width; // the cell (32 by 32 for most tiles)
    uint8_t height;
    uint8_t offset_x; // transparent margin cut off at the cell's left
    uint8_t offset_y; // and at its top
    uint16_t sx;      // stored image in the sheet, top-left pixel
    uint16_t sy;
    uint16_t ex; // the column and row just past the stored image
    uint16_t ey;
};

// One row of a name index: a lower-case table name and its lowest number.
struct tile_name_row
{
    const char* key;
    int number;
};

// Binary search of rows sorted by byte order for the lower-cased str; on a
// find stores the row's number and returns true, else leaves number alone.
bool tile_index_lookup(const tile_name_row* rows, int count, const char* str, int& number);
