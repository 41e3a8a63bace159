// Building a level runs on every arrival at a new level, up to twenty
// attempts of it. generate_level is measured from fixed seeds on each kind
// of level the builder makes so far (the first Dungeon level with its stairs
// test, deeper basic levels, the bigger room, a branch's first and last
// levels), reporting the time per level and per attempt; a flood fill of the
// whole open grid runs in the same process as a yardstick, so later changes
// can be read against it as the builder grows.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "foundation/stuff.h"
#include "levelgen/dgn_layout.h"
#include "levelgen/dungeon.h"
#include "player/player.h"
#include "travel/travel_pathfind.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/place.h"

namespace
{
struct level_kind
{
    const char* name;
    branch_type branch;
    int depth;
    bool bigger_room;
};

const level_kind kinds[] = {
    {"D:1 basic, stairs tested", BRANCH_MAIN_DUNGEON, 1, false},
    {"D:10 basic", BRANCH_MAIN_DUNGEON, 10, false},
    {"D:11 bigger room", BRANCH_MAIN_DUNGEON, 11, true},
    {"D:27 last level", BRANCH_MAIN_DUNGEON, 27, false},
    {"Orc:1 first of a branch", BRANCH_ORCISH_MINES, 1, false},
    {"Blade:1 one-level branch", BRANCH_HALL_OF_BLADES, 1, false},
};
constexpr int NUM_KINDS = sizeof(kinds) / sizeof(kinds[0]);

int attempts = 0;
void counting_attempt(int level_number, int level_type)
{
    ++attempts;
    build_level_attempt(level_number, level_type);
}

void stand_on(const level_kind& k)
{
    you.branch = k.branch;
    you.level_type = LEVEL_DUNGEON;
    you.your_level = branch_absolute_depth(k.branch, k.depth);
}

// The first seed whose layout is the bigger room on the level.
uint32_t bigger_room_seed(int level_number)
{
    for (uint32_t seed = 0;; ++seed)
    {
        seed_random(seed);
        reset_level_state();
        special_room_record sr;
        choose_level_layout(level_number, LEVEL_DUNGEON, sr);
        if (dgn_Build_Method == " bigger_room")
            return seed;
    }
}

void BM_generate_level(benchmark::State& state)
{
    const level_kind& k = kinds[state.range(0)];
    stand_on(k);
    const uint32_t first_seed = k.bigger_room ? bigger_room_seed(you.your_level) : 1;
    level_attempt_hook = counting_attempt;
    attempts = 0;
    uint32_t seed = first_seed;
    double seconds = 0;
    for (auto _ : state)
    {
        // The bigger room comes from its one seed; the others vary.
        seed_random(k.bigger_room ? first_seed : seed++);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(generate_level(you.your_level, LEVEL_DUNGEON));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    level_attempt_hook = nullptr;
    const double levels = static_cast<double>(state.iterations());
    state.counters["us_per_level"] = seconds * 1e6 / levels;
    state.counters["attempts_per_level"] = attempts / levels;
    state.counters["us_per_attempt"] = attempts ? seconds * 1e6 / attempts : 0;
    state.SetLabel(k.name);
}
BENCHMARK(BM_generate_level)->DenseRange(0, NUM_KINDS - 1)->Unit(benchmark::kMicrosecond);

// The yardstick: one flood over every open cell of the level.
void BM_flood_fill_baseline(benchmark::State& state)
{
    reset_level();
    grd.init(DNGN_ROCK_WALL);
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            grd[x][y] = DNGN_FLOOR;
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        travel_pathfind flood;
        flood.set_flood_origin(coord_def(GXM / 2, GYM / 2));
        benchmark::DoNotOptimize(flood.pathfind(-2));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["us_per_flood"] = seconds * 1e6 / static_cast<double>(state.iterations());
    state.SetLabel("whole open grid");
}
BENCHMARK(BM_flood_fill_baseline)->Unit(benchmark::kMicrosecond);
} // namespace
