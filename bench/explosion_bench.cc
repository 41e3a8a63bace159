// The reach search of an explosion runs for every blast, and monster
// tracers of explosive spells run it each time they consider a target: it
// is measured at every radius up to the cap, in open floor and in a field
// of pillars where paths bend round corners.
#include <climits>

#include <benchmark/benchmark.h>

#include "combat/beam.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
void build_level(bool pillars)
{
    reset_level();
    grd.init(DNGN_FLOOR);
    if (pillars)
        for (int x = 2; x < GXM - 2; x += 3)
            for (int y = 2; y < GYM - 2; y += 3)
                grd[x][y] = DNGN_ROCK_WALL;
}

void explosion_search(benchmark::State& state, bool pillars)
{
    build_level(pillars);
    beam b;
    b.target = coord_def(GXM / 2, GYM / 2);
    b.flavour = b.base_flavour = BEAM_FIRE;
    const int radius = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        explosion_cost_map map;
        for (auto& column : map)
            for (int& c : column)
                c = INT_MAX;
        b.map_explosion(map, coord_def(0, 0), 0, radius, true, true);
        benchmark::DoNotOptimize(map);
    }
}

void BM_ExplosionSearchOpen(benchmark::State& state) { explosion_search(state, false); }
void BM_ExplosionSearchPillars(benchmark::State& state) { explosion_search(state, true); }
} // namespace

BENCHMARK(BM_ExplosionSearchOpen)->DenseRange(1, EXPLOSION_RADIUS_CAP, 4);
BENCHMARK(BM_ExplosionSearchPillars)->DenseRange(1, EXPLOSION_RADIUS_CAP, 4);
