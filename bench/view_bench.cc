// The view redraw runs after every action: it must stay a pass over fixed
// arrays. A full redraw (line of sight, the item, cloud and monster passes,
// the remembered map and the tile pairs handed to the headless front end) is
// timed on a level of rooms with items, clouds and monsters around the
// player.
#include <benchmark/benchmark.h>

#include "foundation/defines.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "items/item_record.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "view/view.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
// Floor with a lattice of pillars, an item on every fifth cell, a few
// clouds and goblins near the player at (40, 35).
void build_level()
{
    reset_level();
    reset_player();
    init_monster_table();
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const bool border = x == 0 || y == 0 || x == GXM - 1 || y == GYM - 1;
            grd[x][y] = border || (x % 6 == 0 && y % 5 == 0) ? DNGN_ROCK_WALL : DNGN_FLOOR;
        }
    you.move_to_pos(coord_def(40, 35));
    int item = 0;
    for (int x = 32; x <= 48 && item < MAX_ITEMS; ++x)
        for (int y = 27; y <= 43; ++y)
            if ((x + y) % 5 == 0 && grd[x][y] == DNGN_FLOOR)
            {
                item_record& it = mitm[item];
                it.base_type = OBJ_POTIONS;
                it.quantity = 1;
                it.colour = LIGHTRED;
                it.pos = coord_def(x, y);
                igrd[x][y] = item++;
            }
    for (int c = 0; c < 6; ++c)
    {
        const coord_def at(34 + 2 * c, 30);
        env.cloud[c].type = CLOUD_FIRE;
        env.cloud[c].pos = at;
        env.cloud[c].decay = 50;
        cgrid(at) = static_cast<uint16_t>(c);
        ++env.cloud_no;
    }
    for (int m = 0; m < 8; ++m)
    {
        const coord_def at(33 + 2 * m, 40);
        monsters& mon = menv[m];
        mon.type = MONS_GOBLIN;
        fill_monster_from_species(mon);
        mon.position = at;
        mgrd(at) = static_cast<uint16_t>(m);
    }
    yorel_view.view_size = coord_def(17, 17);
    yorel_view.view_half = coord_def(8, 8);
    yorel_view.view_buffer.assign(17 * 17, view_screen_cell());
    yorel_view.vgrdc = you.pos();
}

void BM_FullRedraw(benchmark::State& state)
{
    yorel_state.arena = false;
    vezaz_framework.initialise_headless();
    vezaz_framework.m_dungeon_region->set_grid_size(17, 17);
    build_level();
    for (auto _ : state)
    {
        redraw_dungeon_view(true, false);
        benchmark::DoNotOptimize(env.remembered_map[40][35]);
    }
    vezaz_framework.shutdown();
}
BENCHMARK(BM_FullRedraw);
} // namespace
