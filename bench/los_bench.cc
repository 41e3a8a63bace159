// Line of sight runs at every redraw and in many monster decisions: it must
// stay cheap. compute_los is measured on four full-size fixture levels
// (an open cave, rooms and corridors, a pillar field, a field of scattered
// rock), and where Debian's libtcod is present its shadowcasting and
// permissive field of view are run over the same maps, centres and radius
// in the same run as a yardstick; the comparison benchmarks report how many
// times slower each one is than compute_los.
#include <chrono>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/defines.h"
#include "thread_clock.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

#ifdef YOREL_BENCH_LIBTCOD
#include <libtcod.h>
#endif

namespace
{
enum fixture_kind
{
    OPEN_CAVE,
    ROOMS_AND_CORRIDORS,
    PILLAR_FIELD,
    SCATTERED_ROCK,
    NUM_FIXTURES
};

const char* const fixture_names[NUM_FIXTURES] = {"open cave", "rooms and corridors", "pillar field",
                                                 "scattered rock"};

typedef std::vector<std::vector<bool>> wall_map; // [x][y], true for rock

wall_map solid_map() { return wall_map(GXM, std::vector<bool>(GYM, true)); }

// Random rock smoothed by a few rounds of the five-neighbour rule: wide
// irregular caverns.
wall_map open_cave()
{
    std::mt19937 rng(74);
    wall_map m = solid_map();
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            m[x][y] = rng() % 100 < 42;
    for (int round = 0; round < 4; ++round)
    {
        wall_map next = m;
        for (int x = 1; x < GXM - 1; ++x)
            for (int y = 1; y < GYM - 1; ++y)
            {
                int rock = 0;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        rock += m[x + dx][y + dy];
                next[x][y] = rock >= 5;
            }
        m = next;
    }
    return m;
}

void carve(wall_map& m, int x1, int y1, int x2, int y2)
{
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            if (x > 0 && x < GXM - 1 && y > 0 && y < GYM - 1)
                m[x][y] = false;
}

// A lattice of rooms of random size joined to their neighbours by
// one-cell corridors that bend once.
wall_map rooms_and_corridors()
{
    std::mt19937 rng(1974);
    wall_map m = solid_map();
    const int cols = 5, rows = 4;
    int cx[cols][rows], cy[cols][rows];
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j)
        {
            const int w = 3 + rng() % 8, h = 3 + rng() % 6;
            const int x0 = 2 + i * 15 + rng() % (14 - w);
            const int y0 = 2 + j * 17 + rng() % (16 - h);
            carve(m, x0, y0, x0 + w - 1, y0 + h - 1);
            cx[i][j] = x0 + w / 2;
            cy[i][j] = y0 + h / 2;
        }
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j)
        {
            if (i + 1 < cols)
            {
                carve(m, cx[i][j], cy[i][j], cx[i + 1][j], cy[i][j]);
                carve(m, cx[i + 1][j], cy[i][j], cx[i + 1][j], cy[i + 1][j]);
            }
            if (j + 1 < rows)
            {
                carve(m, cx[i][j], cy[i][j], cx[i][j], cy[i][j + 1]);
                carve(m, cx[i][j], cy[i][j + 1], cx[i][j + 1], cy[i][j + 1]);
            }
        }
    return m;
}

// An open hall with a pillar on every third cell: many short shadows.
wall_map pillar_field()
{
    wall_map m = solid_map();
    carve(m, 1, 1, GXM - 2, GYM - 2);
    for (int x = 3; x < GXM - 2; x += 3)
        for (int y = 3; y < GYM - 2; y += 3)
            m[x][y] = true;
    return m;
}

// An open hall with one cell in six rock at random: shadows of every
// shape, and no pattern for the branches to learn.
wall_map scattered_rock()
{
    std::mt19937 rng(611);
    wall_map m = solid_map();
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            m[x][y] = rng() % 6 == 0;
    return m;
}

struct los_fixture
{
    wall_map walls;
    std::vector<coord_def> centres;
#ifdef YOREL_BENCH_LIBTCOD
    TCOD_Map* tcod = nullptr;
#endif
};

los_fixture& fixture(int kind)
{
    static los_fixture fixtures[NUM_FIXTURES];
    los_fixture& f = fixtures[kind];
    if (!f.walls.empty())
        return f;
    f.walls = kind == OPEN_CAVE             ? open_cave()
              : kind == ROOMS_AND_CORRIDORS ? rooms_and_corridors()
              : kind == PILLAR_FIELD        ? pillar_field()
                                            : scattered_rock();
    // Every seventh floor cell, in column order, is a centre.
    int n = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (!f.walls[x][y] && n++ % 7 == 0)
                f.centres.emplace_back(x, y);
#ifdef YOREL_BENCH_LIBTCOD
    f.tcod = TCOD_map_new(GXM, GYM);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            TCOD_map_set_properties(f.tcod, x, y, !f.walls[x][y], !f.walls[x][y]);
#endif
    return f;
}

void load_level(const los_fixture& f)
{
    reset_level();
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            grd[x][y] = f.walls[x][y] ? DNGN_ROCK_WALL : DNGN_FLOOR;
}

// One pass of compute_los over every centre of the fixture.
int yorel_pass(const los_fixture& f, env_show_grid& out)
{
    int seen = 0;
    for (const coord_def& c : f.centres)
    {
        compute_los(out, grd, c, false, false, false);
        seen += out[ENV_SHOW_OFFSET + 1][ENV_SHOW_OFFSET];
    }
    return seen;
}

#ifdef YOREL_BENCH_LIBTCOD
int tcod_pass(const los_fixture& f, TCOD_fov_algorithm_t algorithm)
{
    int seen = 0;
    for (const coord_def& c : f.centres)
    {
        TCOD_map_compute_fov(f.tcod, c.x, c.y, LOS_RADIUS, true, algorithm);
        seen += TCOD_map_is_in_fov(f.tcod, c.x + 1, c.y);
    }
    return seen;
}
#endif
} // namespace

static void BM_compute_los(benchmark::State& state)
{
    const los_fixture& f = fixture(static_cast<int>(state.range(0)));
    load_level(f);
    build_ray_set();
    env_show_grid out;
    for (auto _ : state)
        benchmark::DoNotOptimize(yorel_pass(f, out));
    state.SetItemsProcessed(state.iterations() * f.centres.size());
    state.SetLabel(fixture_names[state.range(0)]);
}
BENCHMARK(BM_compute_los)->DenseRange(0, NUM_FIXTURES - 1);

#ifdef YOREL_BENCH_LIBTCOD
static void BM_tcod_fov(benchmark::State& state)
{
    const los_fixture& f = fixture(static_cast<int>(state.range(0)));
    const auto algorithm = static_cast<TCOD_fov_algorithm_t>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(tcod_pass(f, algorithm));
    state.SetItemsProcessed(state.iterations() * f.centres.size());
    state.SetLabel(
        std::string(fixture_names[state.range(0)])
        + (algorithm == FOV_SHADOW ? ", libtcod shadowcasting" : ", libtcod permissive"));
}
BENCHMARK(BM_tcod_fov)
    ->ArgsProduct({benchmark::CreateDenseRange(0, NUM_FIXTURES - 1, 1),
                   {FOV_SHADOW, FOV_PERMISSIVE_8}});

// Side by side in one loop, so both meet the same machine load, each timed
// by the processor time of the thread (thread_clock.h): the counters are
// libtcod's time over compute_los's for the same centres (above 1:
// compute_los is faster).
static void BM_los_against_libtcod(benchmark::State& state)
{
    const los_fixture& f = fixture(static_cast<int>(state.range(0)));
    load_level(f);
    build_ray_set();
    env_show_grid out;
    using clock = bench::thread_clock;
    clock::duration ours{}, shadow{}, permissive{};
    for (auto _ : state)
    {
        const auto t0 = clock::now();
        benchmark::DoNotOptimize(yorel_pass(f, out));
        const auto t1 = clock::now();
        benchmark::DoNotOptimize(tcod_pass(f, FOV_SHADOW));
        const auto t2 = clock::now();
        benchmark::DoNotOptimize(tcod_pass(f, FOV_PERMISSIVE_8));
        const auto t3 = clock::now();
        ours += t1 - t0;
        shadow += t2 - t1;
        permissive += t3 - t2;
    }
    const double base = std::chrono::duration<double>(ours).count();
    state.counters["shadow_x"] = std::chrono::duration<double>(shadow).count() / base;
    state.counters["permissive_x"] = std::chrono::duration<double>(permissive).count() / base;
    state.SetLabel(fixture_names[state.range(0)]);
}
BENCHMARK(BM_los_against_libtcod)->DenseRange(0, NUM_FIXTURES - 1);
#endif
