// Rebuilding the dungeon view's quads happens after every change of the
// view (a turn, a cursor move): a full 17 x 17 view with figures, items and
// marks on every cell must stay well under a frame.
#include <benchmark/benchmark.h>

#include "frontend/tilefont.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-image.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tilewords.h"
#include "view/viewport.h"

static void BM_build_quads_of_a_busy_view(benchmark::State& state)
{
    ImageManager images;
    const struct
    {
        int sheet;
        int end;
        tile_info_func info;
    } sheets[] = {{SHEET_DUNGEON, TILE_DNGN_MAX, dngn_tile_rect},
                  {SHEET_PLAYER, TILEP_PLAYER_MAX, player_tile_rect},
                  {SHEET_MAIN, TILE_MAIN_MAX, main_tile_rect}};
    for (const auto& s : sheets)
    {
        images.sheet(s.sheet).m_tex_width = 1024;
        images.sheet(s.sheet).m_tex_height = 1024;
        images.sheet(s.sheet).set_tile_info(s.end, s.info);
    }
    yorel_view.view_size = coord_def(17, 17);
    FTFont labels; // never opened: the rebuild draws no text
    DungeonRegion view(&images, &labels, 32, 32);
    view.set_grid_size(17, 17);
    view.m_window_origin = coord_def(32, 27);
    view.m_cell_words.assign(2 * 17 * 17, 0);
    for (int i = 0; i < 17 * 17; ++i)
    {
        // Alternate a wounded, poisoned monster in water and an item under a
        // mesh over a door.
        const bool monster = i % 2;
        const uint32_t figure = TILEP_MONS_ORC | FG_NEUTRAL | FG_POISONED | FG_WOUND_HEAVY;
        const uint32_t item = TILE_WPN_CLUB;
        const uint32_t water = TILE_DNGN_DEEP_WATER | BG_HALO;
        const uint32_t door = TILE_DNGN_CLOSED_DOOR | BG_REMEMBERED_MESH;
        view.m_cell_words[2 * i] = monster ? figure : item;
        view.m_cell_words[2 * i + 1] = monster ? water : door;
    }
    for (auto _ : state)
    {
        view.build_quads();
        benchmark::DoNotOptimize(view.m_main_quads.size());
    }
    state.SetLabel("goal: well under a 60 Hz frame (16667 us)");
}
BENCHMARK(BM_build_quads_of_a_busy_view)->Unit(benchmark::kMicrosecond);
