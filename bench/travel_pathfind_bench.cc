// The travel pathfinder runs at every step of travel and explore, and floods
// from every staircase when the travel cache is refreshed: it must stay
// cheap. Plain floods that fill the distance grid are measured on full-size
// fixture levels (a cave with pools of shallow water, rooms and corridors
// behind closed doors, mazes of one-cell corridors made four ways, and a
// single corridor that winds in from the border in a spiral or sweeps the
// rows as a serpentine, where the flood meets no branch at all), and on
// short single corridors where a flood reaches a small part of the level
// (the serpentine cut to its first 1 to 70 rows, a zigzag of diagonal
// steps, a staircase and a six-wide diagonal tunnel). Where Debian's
// libtcod is present its Dijkstra map is computed over the same maps, seeds
// and costs (one step, two through shallow water and doors, diagonals
// alike) in the same run; the comparison benchmark reports how many times
// slower libtcod is, after checking on every map of one cost that both give
// the same distance to every square. The mazes and corridors have one cost
// throughout, so libtcod reads them from its own map rather than through a
// cost function.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/defines.h"
#include "thread_clock.h"
#include "travel/travel.h"
#include "travel/travel_pathfind.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

#ifdef YOREL_BENCH_LIBTCOD
#include <libtcod.h>
#endif

namespace
{
enum fixture_kind
{
    WET_CAVE,
    ROOMS_AND_DOORS,
    PERFECT_MAZE,
    DEPTH_FIRST_MAZE,
    BRAIDED_MAZE,
    DIVISION_MAZE,
    SPIRAL_CORRIDOR,
    SERPENTINE_CORRIDOR,
    // The short single corridors: the serpentine cut to its first rows,
    // then a zigzag, a staircase and a tunnel.
    SERPENTINE_1_ROW,
    SERPENTINE_2_ROWS,
    SERPENTINE_4_ROWS,
    SERPENTINE_8_ROWS,
    SERPENTINE_16_ROWS,
    SERPENTINE_34_ROWS,
    SERPENTINE_70_ROWS,
    ZIGZAG_CORRIDOR,
    STAIRCASE_CORRIDOR,
    DIAGONAL_TUNNEL,
    NUM_FIXTURES
};

// The rows the cut serpentines keep, from SERPENTINE_1_ROW on.
const int serpentine_cuts[] = {1, 2, 4, 8, 16, 34, 70};

const char* const fixture_names[NUM_FIXTURES] = {
    "cave with pools",     "rooms behind doors",  "perfect maze",        "depth-first maze",
    "braided maze",        "division maze",       "spiral corridor",     "serpentine corridor",
    "serpentine, 1 row",   "serpentine, 2 rows",  "serpentine, 4 rows",  "serpentine, 8 rows",
    "serpentine, 16 rows", "serpentine, 34 rows", "serpentine, 70 rows", "zigzag corridor",
    "staircase corridor",  "diagonal tunnel"};

typedef std::vector<std::vector<dungeon_feature_type>> feature_map; // [x][y]

feature_map solid_map()
{
    return feature_map(GXM, std::vector<dungeon_feature_type>(GYM, DNGN_ROCK_WALL));
}

// Random rock smoothed by the five-neighbour rule, then one floor square in
// eight turned to shallow water.
feature_map wet_cave()
{
    std::mt19937 rng(162);
    feature_map m = solid_map();
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            m[x][y] = rng() % 100 < 42 ? DNGN_ROCK_WALL : DNGN_FLOOR;
    for (int round = 0; round < 4; ++round)
    {
        feature_map next = m;
        for (int x = 1; x < GXM - 1; ++x)
            for (int y = 1; y < GYM - 1; ++y)
            {
                int rock = 0;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        rock += m[x + dx][y + dy] == DNGN_ROCK_WALL;
                next[x][y] = rock >= 5 ? DNGN_ROCK_WALL : DNGN_FLOOR;
            }
        m.swap(next);
    }
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            if (m[x][y] == DNGN_FLOOR && rng() % 8 == 0)
                m[x][y] = DNGN_SHALLOW_WATER;
    return m;
}

// Rooms of 9 by 7 in a grid, joined by corridors with a door at each end.
feature_map rooms_and_doors()
{
    feature_map m = solid_map();
    for (int rx = 0; rx < 6; ++rx)
        for (int ry = 0; ry < 6; ++ry)
        {
            const int x0 = 2 + rx * 13, y0 = 2 + ry * 11;
            for (int x = x0; x < x0 + 9; ++x)
                for (int y = y0; y < y0 + 7; ++y)
                    m[x][y] = DNGN_FLOOR;
            if (rx < 5)
            {
                for (int x = x0 + 9; x < x0 + 13; ++x)
                    m[x][y0 + 3] = DNGN_FLOOR;
                m[x0 + 9][y0 + 3] = m[x0 + 12][y0 + 3] = DNGN_CLOSED_DOOR;
            }
            if (ry < 5)
            {
                for (int y = y0 + 7; y < y0 + 11; ++y)
                    m[x0 + 4][y] = DNGN_FLOOR;
                m[x0 + 4][y0 + 7] = m[x0 + 4][y0 + 10] = DNGN_CLOSED_DOOR;
            }
        }
    return m;
}

// A perfect maze: the cells at odd coordinates joined by a depth-first
// walk that knocks through the wall between a cell and a random unvisited
// neighbour, so exactly one corridor path links any two cells.
feature_map perfect_maze(unsigned seed)
{
    std::mt19937 rng(seed);
    feature_map m = solid_map();
    const int cols = (GXM - 1) / 2, rows = (GYM - 1) / 2;
    std::vector<coord_def> stack{coord_def(0, 0)};
    m[1][1] = DNGN_FLOOR;
    static const coord_def dirs[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    while (!stack.empty())
    {
        const coord_def c = stack.back();
        coord_def open[4];
        int n = 0;
        for (const coord_def& d : dirs)
        {
            const coord_def next = c + d;
            if (next.x >= 0 && next.x < cols && next.y >= 0 && next.y < rows
                && m[2 * next.x + 1][2 * next.y + 1] == DNGN_ROCK_WALL)
            {
                open[n++] = next;
            }
        }
        if (!n)
        {
            stack.pop_back();
            continue;
        }
        const coord_def next = open[rng() % n];
        m[c.x + next.x + 1][c.y + next.y + 1] = DNGN_FLOOR;
        m[2 * next.x + 1][2 * next.y + 1] = DNGN_FLOOR;
        stack.push_back(next);
    }
    return m;
}

// A depth-first maze whose dead ends are each opened into a random
// neighbouring cell they are walled from: loops everywhere, no dead end.
feature_map braided_maze()
{
    feature_map m = perfect_maze(3061);
    std::mt19937 rng(3062);
    const int cols = (GXM - 1) / 2, rows = (GYM - 1) / 2;
    static const coord_def dirs[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int cx = 0; cx < cols; ++cx)
        for (int cy = 0; cy < rows; ++cy)
        {
            const coord_def cell(2 * cx + 1, 2 * cy + 1);
            coord_def walled[4];
            int exits = 0, n = 0;
            for (const coord_def& d : dirs)
            {
                const coord_def wall = cell + d, next = cell + d + d;
                if (next.x < 1 || next.x > 2 * cols - 1 || next.y < 1 || next.y > 2 * rows - 1)
                    continue;
                if (m[wall.x][wall.y] == DNGN_FLOOR)
                    ++exits;
                else
                    walled[n++] = wall;
            }
            if (exits == 1 && n > 0)
            {
                const coord_def wall = walled[rng() % n];
                m[wall.x][wall.y] = DNGN_FLOOR;
            }
        }
    return m;
}

// Recursive division: the whole inner area open, split by a wall on an
// even line with one gap on an odd one, each half split again until the
// chambers are one corridor wide. Long straight walls, few dead ends.
void divide(feature_map& m, std::mt19937& rng, int x0, int y0, int x1, int y1)
{
    // The chamber spans the odd cells x0..x1, y0..y1 (both ends odd).
    const int w = x1 - x0, h = y1 - y0;
    if (w < 2 || h < 2)
        return;
    const bool across = h > w || (h == w && rng() % 2);
    if (across)
    {
        const int wy = y0 + 1 + 2 * static_cast<int>(rng() % (h / 2));
        const int gap = x0 + 2 * static_cast<int>(rng() % (w / 2 + 1));
        for (int x = x0; x <= x1; ++x)
            if (x != gap)
                m[x][wy] = DNGN_ROCK_WALL;
        divide(m, rng, x0, y0, x1, wy - 1);
        divide(m, rng, x0, wy + 1, x1, y1);
    }
    else
    {
        const int wx = x0 + 1 + 2 * static_cast<int>(rng() % (w / 2));
        const int gap = y0 + 2 * static_cast<int>(rng() % (h / 2 + 1));
        for (int y = y0; y <= y1; ++y)
            if (y != gap)
                m[wx][y] = DNGN_ROCK_WALL;
        divide(m, rng, x0, y0, wx - 1, y1);
        divide(m, rng, wx + 1, y0, x1, y1);
    }
}

feature_map division_maze()
{
    std::mt19937 rng(4177);
    feature_map m = solid_map();
    const int x1 = 2 * ((GXM - 1) / 2) - 1, y1 = 2 * ((GYM - 1) / 2) - 1;
    for (int x = 1; x <= x1; ++x)
        for (int y = 1; y <= y1; ++y)
            m[x][y] = DNGN_FLOOR;
    divide(m, rng, 1, 1, x1, y1);
    return m;
}

// One corridor from the top left corner, along the border and then round
// and round inwards, a wall's width from its last turn, until it can go no
// further.
feature_map spiral_corridor()
{
    feature_map m = solid_map();
    static const coord_def dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const auto inside = [](const coord_def& c)
    { return c.x >= 1 && c.x <= GXM - 2 && c.y >= 1 && c.y <= GYM - 2; };
    coord_def at(1, 1);
    m[at.x][at.y] = DNGN_FLOOR;
    int d = 0;
    for (int blocked = 0; blocked < 2;)
    {
        const coord_def next = at + dirs[d], beyond = next + dirs[d];
        if (inside(next) && !(inside(beyond) && m[beyond.x][beyond.y] == DNGN_FLOOR))
        {
            at = next;
            m[at.x][at.y] = DNGN_FLOOR;
            blocked = 0;
        }
        else
        {
            d = (d + 1) % 4;
            ++blocked;
        }
    }
    return m;
}

// One corridor sweeping the odd rows from side to side, each joined to the
// next at alternate ends.
feature_map serpentine_corridor()
{
    feature_map m = solid_map();
    for (int y = 1; y <= GYM - 2; y += 2)
    {
        for (int x = 1; x <= GXM - 2; ++x)
            m[x][y] = DNGN_FLOOR;
        if (y + 2 <= GYM - 2)
            m[(y / 2) % 2 == 0 ? GXM - 2 : 1][y + 1] = DNGN_FLOOR;
    }
    return m;
}

// The serpentine with every row below the first `rows` turned to rock.
feature_map serpentine_cut(int rows)
{
    feature_map m = serpentine_corridor();
    for (int x = 0; x < GXM; ++x)
        for (int y = rows + 1; y < GYM; ++y)
            m[x][y] = DNGN_ROCK_WALL;
    return m;
}

// Six passes from side to side, each a line of diagonal steps rising and
// falling over five rows, joined to the next at alternate ends by a short
// upright run.
feature_map zigzag_corridor()
{
    feature_map m = solid_map();
    const auto wave = [](int x)
    {
        const int t = (x - 1) % 8;
        return t <= 4 ? t : 8 - t;
    };
    for (int pass = 0; pass < 6; ++pass)
    {
        const int y0 = 1 + pass * 6;
        for (int x = 1; x <= GXM - 2; ++x)
            m[x][y0 + wave(x)] = DNGN_FLOOR;
        if (pass < 5)
        {
            const int x = pass % 2 == 0 ? GXM - 2 : 1;
            for (int y = y0 + wave(x); y <= y0 + 6 + wave(x); ++y)
                m[x][y] = DNGN_FLOOR;
        }
    }
    return m;
}

// Steps of one square across and eight down, from the top left corner to
// the bottom, then eight up to the top and so on to the right border.
feature_map staircase_corridor()
{
    feature_map m = solid_map();
    int y = 1, dy = 1;
    for (int x = 1; x <= GXM - 2; ++x)
    {
        m[x][y] = DNGN_FLOOR;
        for (int step = 0; step < 8; ++step)
        {
            if (y + dy < 1 || y + dy > GYM - 2)
            {
                dy = -dy;
                break;
            }
            y += dy;
            m[x][y] = DNGN_FLOOR;
        }
    }
    return m;
}

// A tunnel six squares wide running diagonally down from the top left.
feature_map diagonal_tunnel()
{
    feature_map m = solid_map();
    for (int y = 1; y <= GYM - 2; ++y)
        for (int x = y; x < y + 6 && x <= GXM - 2; ++x)
            m[x][y] = DNGN_FLOOR;
    return m;
}

feature_map make_fixture(int kind)
{
    if (kind >= SERPENTINE_1_ROW && kind <= SERPENTINE_70_ROWS)
        return serpentine_cut(serpentine_cuts[kind - SERPENTINE_1_ROW]);
    switch (kind)
    {
    case WET_CAVE:
        return wet_cave();
    case ROOMS_AND_DOORS:
        return rooms_and_doors();
    case PERFECT_MAZE:
        return perfect_maze(213);
    case DEPTH_FIRST_MAZE:
        return perfect_maze(2906);
    case BRAIDED_MAZE:
        return braided_maze();
    case SPIRAL_CORRIDOR:
        return spiral_corridor();
    case SERPENTINE_CORRIDOR:
        return serpentine_corridor();
    case ZIGZAG_CORRIDOR:
        return zigzag_corridor();
    case STAIRCASE_CORRIDOR:
        return staircase_corridor();
    case DIAGONAL_TUNNEL:
        return diagonal_tunnel();
    default:
        return division_maze();
    }
}

// Mazes and corridors cost one step everywhere.
bool one_cost(int kind) { return kind >= PERFECT_MAZE; }

bool passable(dungeon_feature_type f) { return f != DNGN_ROCK_WALL; }

bool slow(dungeon_feature_type f) { return f == DNGN_SHALLOW_WATER || f == DNGN_CLOSED_DOOR; }

struct flood_fixture
{
    feature_map features;
    std::vector<coord_def> seeds;
};

flood_fixture& fixture(int kind)
{
    static flood_fixture fixtures[NUM_FIXTURES];
    flood_fixture& f = fixtures[kind];
    if (!f.features.empty())
        return f;
    f.features = make_fixture(kind);
    // Every 97th floor square, in column order, is a seed.
    int n = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (f.features[x][y] == DNGN_FLOOR && n++ % 97 == 0)
                f.seeds.emplace_back(x, y);
    return f;
}

// The level as the player has seen it whole.
void load_level(const flood_fixture& f)
{
    reset_level();
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            grd[x][y] = f.features[x][y];
            env.remembered_map[x][y].object = static_cast<short>(f.features[x][y]);
            env.remembered_map[x][y].knowledge = MAP_SEEN_FLAG;
        }
}

// One plain flood from every seed; the distances reached, added up.
long yorel_pass(const flood_fixture& f)
{
    long total = 0;
    for (const coord_def& seed : f.seeds)
    {
        travel_pathfind flood;
        flood.set_flood_origin(seed, false);
        flood.pathfind(0);
        total += travel_distance_grid[seed.x + 1][seed.y];
    }
    return total;
}

static void BM_travel_flood(benchmark::State& state)
{
    const flood_fixture& f = fixture(static_cast<int>(state.range(0)));
    load_level(f);
    for (auto _ : state)
        benchmark::DoNotOptimize(yorel_pass(f));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(f.seeds.size()));
    state.SetLabel(fixture_names[state.range(0)]);
}
BENCHMARK(BM_travel_flood)->DenseRange(0, NUM_FIXTURES - 1);

// One flood that collects the level map's feature list, with the second
// flood through the hazards, from the first seed.
static void BM_travel_flood_with_features(benchmark::State& state)
{
    const flood_fixture& f = fixture(static_cast<int>(state.range(0)));
    load_level(f);
    std::vector<coord_def> features;
    for (auto _ : state)
    {
        features.clear();
        travel_pathfind flood;
        flood.set_flood_origin(f.seeds[0], false);
        flood.set_features(&features);
        flood.pathfind(0);
        benchmark::DoNotOptimize(features.data());
    }
    state.SetLabel(fixture_names[state.range(0)]);
}
BENCHMARK(BM_travel_flood_with_features)->DenseRange(0, NUM_FIXTURES - 1);

#ifdef YOREL_BENCH_LIBTCOD
// The cost of entering a square: 0 (impassable) for rock.
float tcod_cost(int, int, int x, int y, void* data)
{
    const feature_map& m = *static_cast<const feature_map*>(data);
    const dungeon_feature_type f = m[x][y];
    return !passable(f) ? 0.0f : slow(f) ? 2.0f : 1.0f;
}

long tcod_pass(const flood_fixture& f, TCOD_dijkstra_t dijkstra)
{
    long total = 0;
    for (const coord_def& seed : f.seeds)
    {
        TCOD_dijkstra_compute(dijkstra, seed.x, seed.y);
        total += static_cast<long>(TCOD_dijkstra_get_distance(dijkstra, seed.x + 1, seed.y));
    }
    return total;
}

// Before a one-cost map is timed, every seed's flood is checked square by
// square against libtcod's distances over it; a difference ends the run.
void check_against_libtcod(const flood_fixture& f, TCOD_dijkstra_t dijkstra, const char* name)
{
    for (const coord_def& seed : f.seeds)
    {
        travel_pathfind flood;
        flood.set_flood_origin(seed, false);
        flood.pathfind(0);
        TCOD_dijkstra_compute(dijkstra, seed.x, seed.y);
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                const int ours = travel_distance_grid[x][y];
                const int expected = coord_def(x, y) == seed ? 0 : ours > 0 ? ours : -1;
                const float d = TCOD_dijkstra_get_distance(dijkstra, x, y);
                const int theirs = d < 0.0f || d > 1.0e6f ? -1 : static_cast<int>(d + 0.5f);
                if (expected != theirs)
                {
                    std::fprintf(stderr,
                                 "%s: the flood from (%d, %d) gives (%d, %d) distance %d, "
                                 "libtcod %d\n",
                                 name, seed.x, seed.y, x, y, expected, theirs);
                    std::exit(EXIT_FAILURE);
                }
            }
    }
}

// Side by side in one loop, so both meet the same machine load, each timed
// by the processor time of the thread (thread_clock.h): the counter is
// libtcod's time over the travel flood's for the same seeds (above 1: the
// travel flood is faster).
static void BM_travel_flood_against_libtcod(benchmark::State& state)
{
    flood_fixture& f = fixture(static_cast<int>(state.range(0)));
    load_level(f);
    TCOD_Map* tcod_map = nullptr;
    TCOD_dijkstra_t dijkstra;
    if (one_cost(static_cast<int>(state.range(0))))
    {
        tcod_map = TCOD_map_new(GXM, GYM);
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                const bool open = passable(f.features[x][y]);
                TCOD_map_set_properties(tcod_map, x, y, open, open);
            }
        dijkstra = TCOD_dijkstra_new(tcod_map, 1.0f);
    }
    else
        dijkstra = TCOD_dijkstra_new_using_function(GXM, GYM, tcod_cost, &f.features, 1.0f);
    if (one_cost(static_cast<int>(state.range(0))))
        check_against_libtcod(f, dijkstra, fixture_names[state.range(0)]);
    using clock = bench::thread_clock;
    clock::duration ours{}, theirs{};
    for (auto _ : state)
    {
        const auto t0 = clock::now();
        benchmark::DoNotOptimize(yorel_pass(f));
        const auto t1 = clock::now();
        benchmark::DoNotOptimize(tcod_pass(f, dijkstra));
        const auto t2 = clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    TCOD_dijkstra_delete(dijkstra);
    if (tcod_map)
        TCOD_map_delete(tcod_map);
    state.counters["libtcod_x"] =
        std::chrono::duration<double>(theirs).count() / std::chrono::duration<double>(ours).count();
    state.SetLabel(fixture_names[state.range(0)]);
}
BENCHMARK(BM_travel_flood_against_libtcod)->DenseRange(0, NUM_FIXTURES - 1);
#endif
} // namespace
