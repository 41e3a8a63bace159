// Stand-in tile sheets for the tests that read quads back: in each of the
// three sheets every tile is a full 32 x 32 cell of its own, 64 to a row, so
// a quad's texture corner names its tile and its position gives the view
// cell and the pixel offset.
#pragma once

#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/tilebuf.h"
#include "frontend/tilereg-image.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tiledef_defines.h"

namespace sheet_fixture
{
constexpr int COLUMNS = 64;

// The sheets' tile ranges: dungeon 0.., main 0.., player from TILE_MAIN_MAX.
inline int sheet_first(int sheet) { return sheet == SHEET_PLAYER ? TILE_MAIN_MAX : 0; }
inline int sheet_end(int sheet)
{
    if (sheet == SHEET_DUNGEON)
        return TILE_DNGN_MAX;
    return sheet == SHEET_MAIN ? static_cast<int>(TILE_MAIN_MAX)
                               : static_cast<int>(TILEP_PLAYER_MAX);
}
inline int sheet_rows(int sheet)
{
    return (sheet_end(sheet) - sheet_first(sheet) + COLUMNS - 1) / COLUMNS;
}

template <int SHEET> const tile_rect& grid_rect(int tile)
{
    static const std::vector<tile_rect> rects = []
    {
        std::vector<tile_rect> out;
        for (int t = sheet_first(SHEET); t < sheet_end(SHEET); ++t)
        {
            const int n = t - sheet_first(SHEET);
            const int sx = (n % COLUMNS) * 32, sy = (n / COLUMNS) * 32;
            out.emplace_back(32, 32, 0, 0, sx, sy, sx + 32, sy + 32);
        }
        return out;
    }();
    EXPECT_GE(tile, sheet_first(SHEET)) << "sheet " << SHEET;
    EXPECT_LT(tile, sheet_end(SHEET)) << "sheet " << SHEET;
    if (tile < sheet_first(SHEET) || tile >= sheet_end(SHEET))
        return rects[0];
    return rects[static_cast<size_t>(tile - sheet_first(SHEET))];
}

inline void install(ImageManager& images)
{
    const tile_info_func funcs[] = {grid_rect<SHEET_DUNGEON>, grid_rect<SHEET_PLAYER>,
                                    grid_rect<SHEET_MAIN>};
    for (int s : {SHEET_DUNGEON, SHEET_PLAYER, SHEET_MAIN})
    {
        VezazTexture& sheet = images.sheet(s);
        sheet.m_tex_width = COLUMNS * 32;
        sheet.m_tex_height = sheet_rows(s) * 32;
        sheet.set_tile_info(sheet_end(s), funcs[s]);
    }
}

// One quad read back: its tile, its view cell and its pixel offset there.
struct quad
{
    int tile;
    int x, y;
    int ox = 0, oy = 0;
    bool operator==(const quad& o) const
    {
        return tile == o.tile && x == o.x && y == o.y && ox == o.ox && oy == o.oy;
    }
};
inline std::ostream& operator<<(std::ostream& os, const quad& q)
{
    return os << "{" << q.tile << " at " << q.x << "," << q.y << " +" << q.ox << "," << q.oy << "}";
}

inline std::vector<quad> quads_of(const tile_buffer& buffer, int sheet)
{
    std::vector<quad> out;
    const std::vector<tile_vertex>& v = buffer.m_vert;
    EXPECT_EQ(v.size() % 4, 0u);
    const float w = COLUMNS * 32.0f, h = sheet_rows(sheet) * 32.0f;
    for (size_t i = 0; i + 3 < v.size(); i += 4)
    {
        const int col = static_cast<int>(v[i].tex_x * w + 0.5f) / 32;
        const int row = static_cast<int>(v[i].tex_y * h + 0.5f) / 32;
        // Pixel positions in cells of 32: the cell, then what is left over.
        const int px = static_cast<int>(std::lround(v[i].pos_x * 32));
        const int py = static_cast<int>(std::lround(v[i].pos_y * 32));
        const int cx = (px + 16) >> 5, cy = (py + 16) >> 5;
        out.push_back(
            {sheet_first(sheet) + row * COLUMNS + col, cx, cy, px - cx * 32, py - cy * 32});
    }
    return out;
}
} // namespace sheet_fixture
