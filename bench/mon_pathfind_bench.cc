// The monster path search runs whenever a monster travels to a target or a
// patrol point, and the labyrinth builder runs it on every maze. Searches
// across an open level (corner to corner, plain and for a monster with its
// step costs) and through a maze of one-cell corridors (the longest paths a
// level can hold) measure it.
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "levelgen/mon_pathfind.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
void open_level()
{
    reset_level();
    grd.init(DNGN_ROCK_WALL);
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            grd(coord_def(x, y)) = DNGN_FLOOR;
    reset_player();
    you.move_to_pos(coord_def(40, 35));
}

// A perfect maze on the odd cells, carved by a depth-first walk from a fixed
// seed: every pair of cells joined by exactly one corridor.
void maze_level()
{
    reset_level();
    grd.init(DNGN_ROCK_WALL);
    std::mt19937 rng(7);
    std::vector<coord_def> stack{coord_def(1, 1)};
    grd(coord_def(1, 1)) = DNGN_FLOOR;
    const coord_def steps[4] = {coord_def(2, 0), coord_def(-2, 0), coord_def(0, 2),
                                coord_def(0, -2)};
    while (!stack.empty())
    {
        const coord_def at = stack.back();
        std::vector<coord_def> open;
        for (const coord_def& s : steps)
        {
            const coord_def next = at + s;
            if (next.x >= 1 && next.x <= GXM - 3 && next.y >= 1 && next.y <= GYM - 3
                && grd(next) == DNGN_ROCK_WALL)
            {
                open.push_back(next);
            }
        }
        if (open.empty())
        {
            stack.pop_back();
            continue;
        }
        const coord_def next = open[rng() % open.size()];
        grd(coord_def((at.x + next.x) / 2, (at.y + next.y) / 2)) = DNGN_FLOOR;
        grd(next) = DNGN_FLOOR;
        stack.push_back(next);
    }
    reset_player();
    you.move_to_pos(coord_def(40, 35));
}

void plain_search(benchmark::State& state, bool maze)
{
    maze ? maze_level() : open_level();
    const coord_def from(1, 1), to(maze ? 77 : 78, maze ? 67 : 68);
    size_t length = 0;
    for (auto _ : state)
    {
        auto search = std::make_unique<monster_pathfind>();
        benchmark::DoNotOptimize(search->search_between(from, to, true));
        length = search->trace_path().size();
    }
    state.counters["path cells"] = static_cast<double>(length);
}

void monster_search(benchmark::State& state, bool maze)
{
    init_monster_table();
    maze ? maze_level() : open_level();
    monsters& goblin = menv[0];
    goblin = monsters();
    goblin.type = MONS_GOBLIN;
    goblin.hp = 10;
    goblin.position = coord_def(1, 1);
    mgrd(goblin.position) = 0;
    const coord_def to(maze ? 77 : 78, maze ? 67 : 68);
    size_t waypoints = 0;
    for (auto _ : state)
    {
        auto search = std::make_unique<monster_pathfind>();
        benchmark::DoNotOptimize(search->search_to(&goblin, to.x, to.y));
        waypoints = search->path_waypoints().size();
    }
    state.counters["way-points"] = static_cast<double>(waypoints);
}
} // namespace

BENCHMARK_CAPTURE(plain_search, open_level, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plain_search, maze, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(monster_search, open_level, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(monster_search, maze, true)->Unit(benchmark::kMicrosecond);
