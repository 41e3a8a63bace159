// Building a level runs on every arrival at a new level, up to twenty
// attempts of it. The benchmarks set the game up as its start-up does (the
// item and monster tables, the dungeon interpreter and the shipped map
// files, their caches written to a directory of the benchmark's own) and
// then measure generate_level from fixed seeds:
// - BM_generate_level on single kinds of level: Dungeon levels at several
//   depths, branch levels (the Lair, the Orcish Mines, the Shoals' last
//   level, the Vaults, a Hell), the Labyrinth, the Abyss and Pandemonium;
// - BM_generate_dungeon_mean over every depth of the Dungeon in turn, with
//   its mean against the goal of a tenth of a 60 Hz frame (1667 us), and a
//   flood fill of each level it built as a yardstick in the same run;
// - BM_dungeon_of_many_games through every Dungeon level of many seeded
//   games (100, or YOREL_BENCH_GAMES): the attempts a level takes (the veto
//   rate), how many distinct maps the games meet and how many of them every
//   game meets, how many a game meets and what share of those the game
//   before met too, and a digest of every level built, which a change meant only
//   to speed the builder up must keep (run it alone to compare digests: the
//   other benchmarks leave game state behind that the builder reads);
// - BM_sweep_of_whole_games through every level of every branch of many
//   seeded games (300, or YOREL_BENCH_GAMES, from seed 7000 or
//   YOREL_BENCH_FIRST_SEED), with a Labyrinth, an Abyss, a
//   bazaar and eight Pandemonium levels a game: the levels that fail, and
//   the entrances and runes no walk from where a player comes into each
//   branch reaches (apart for the branches whose levels may lie in
//   islands), and the Pandemonium levels with walled-in floor and any
//   arrival tried there that lands on it;
// - BM_generate_every_branch through every depth of every branch, then a
//   Labyrinth, an Abyss and a Pandemonium level, in 40 seeded games: the
//   mean, 99th percentile and worst time of a level of each, printed as a
//   table, with the slowest level of all against a 60 Hz frame.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "config/options.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "levelgen/dungeon.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "levelgen/maps.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "travel/travel_pathfind.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/place.h"

#include "../tests/support/level_walk.h"
#include "bench_game.h"

namespace
{
constexpr double GOAL_US = 1e6 / 60 / 10;

struct level_kind
{
    const char* name;
    branch_type branch;
    int depth; // 0: the branch's last level
    int level_type;
};

const level_kind kinds[] = {
    {"D:1", BRANCH_MAIN_DUNGEON, 1, LEVEL_DUNGEON},
    {"D:10", BRANCH_MAIN_DUNGEON, 10, LEVEL_DUNGEON},
    {"D:20", BRANCH_MAIN_DUNGEON, 20, LEVEL_DUNGEON},
    {"D:27", BRANCH_MAIN_DUNGEON, 27, LEVEL_DUNGEON},
    {"Orc:1", BRANCH_ORCISH_MINES, 1, LEVEL_DUNGEON},
    {"Lair:4", BRANCH_LAIR, 4, LEVEL_DUNGEON},
    {"Shoals, last level", BRANCH_SHOALS, 0, LEVEL_DUNGEON},
    {"Vault:3", BRANCH_VAULTS, 3, LEVEL_DUNGEON},
    {"Geh:3", BRANCH_GEHENNA, 3, LEVEL_DUNGEON},
    {"Labyrinth", BRANCH_MAIN_DUNGEON, 14, LEVEL_LABYRINTH},
    {"Abyss", BRANCH_MAIN_DUNGEON, 20, LEVEL_ABYSS},
    {"Pandemonium", BRANCH_MAIN_DUNGEON, 25, LEVEL_PANDEMONIUM},
};
constexpr int NUM_KINDS = sizeof(kinds) / sizeof(kinds[0]);

int attempts = 0;
void counting_attempt(int level_number, int level_type)
{
    ++attempts;
    build_level_attempt(level_number, level_type);
}

void stand_on(branch_type branch, int depth, int level_type)
{
    you.branch = branch;
    you.level_type = static_cast<level_kind_type>(level_type);
    you.your_level = branch_absolute_depth(branch, depth ? depth : branches[branch].depth);
}

// A fresh game: no map used yet.
void new_game(uint32_t seed)
{
    you.used_unique_map_names.clear();
    you.used_unique_map_tags.clear();
    you.uniques_placed.init(false);
    seed_random(seed);
}

double seconds_since(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_generate_level(benchmark::State& state)
{
    bench::set_up_as_start_up();
    const level_kind& k = kinds[state.range(0)];
    level_attempt_hook = counting_attempt;
    attempts = 0;
    uint32_t seed = 1;
    double seconds = 0;
    for (auto _ : state)
    {
        new_game(seed++);
        stand_on(k.branch, k.depth, k.level_type);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(generate_level(you.your_level, k.level_type));
        seconds += seconds_since(start);
    }
    level_attempt_hook = nullptr;
    const double levels = static_cast<double>(state.iterations());
    state.counters["us_per_level"] = seconds * 1e6 / levels;
    state.counters["attempts_per_level"] = attempts / levels;
    state.SetLabel(k.name);
}
BENCHMARK(BM_generate_level)->DenseRange(0, NUM_KINDS - 1)->Unit(benchmark::kMicrosecond);

// Every depth of the Dungeon in turn, a new seed each round; the mean per
// level against the goal, the slowest level, and a flood fill of the same
// grid from its first open cell as the yardstick.
void BM_generate_dungeon_mean(benchmark::State& state)
{
    bench::set_up_as_start_up();
    const int depths = branches[BRANCH_MAIN_DUNGEON].depth;
    std::vector<double> times;
    double flood_seconds = 0;
    int floods = 0;
    uint32_t seed = 1000;
    int depth = 1;
    for (auto _ : state)
    {
        if (depth == 1)
            new_game(seed++);
        stand_on(BRANCH_MAIN_DUNGEON, depth, LEVEL_DUNGEON);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(generate_level(you.your_level, LEVEL_DUNGEON));
        times.push_back(seconds_since(start));
        depth = depth % depths + 1;

        state.PauseTiming();
        coord_def origin;
        for (int x = 1; x < GXM - 1 && origin.origin(); ++x)
            for (int y = 1; y < GYM - 1; ++y)
                if (grd[x][y] == DNGN_FLOOR)
                {
                    origin = coord_def(x, y);
                    break;
                }
        const auto flood_start = std::chrono::steady_clock::now();
        travel_pathfind flood;
        flood.set_flood_origin(origin);
        benchmark::DoNotOptimize(flood.pathfind(-2));
        flood_seconds += seconds_since(flood_start);
        ++floods;
        state.ResumeTiming();
    }
    double total = 0;
    for (const double t : times)
        total += t;
    const double mean_us = times.empty() ? 0 : total * 1e6 / static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    state.counters["mean_us_per_level"] = mean_us;
    state.counters["goal_us"] = GOAL_US;
    state.counters["mean_over_goal"] = mean_us / GOAL_US;
    state.counters["worst_us"] = times.empty() ? 0 : times.back() * 1e6;
    state.counters["p99_us"] =
        times.empty() ? 0 : times[std::min(times.size() - 1, times.size() * 99 / 100)] * 1e6;
    state.counters["flood_us"] = floods ? flood_seconds * 1e6 / floods : 0;
    state.counters["level_over_flood"] =
        floods && mean_us ? mean_us / (flood_seconds * 1e6 / floods) : 0;
    state.SetLabel(mean_us <= GOAL_US ? "within the goal" : "over the goal");
}
BENCHMARK(BM_generate_dungeon_mean)->Unit(benchmark::kMicrosecond);

// FNV-1a over the features, the monsters and the items of the level.
void digest_level(uint64_t& h)
{
    auto add = [&h](int64_t v)
    {
        for (int b = 0; b < 8; ++b)
        {
            h ^= static_cast<uint64_t>(v >> (8 * b)) & 0xff;
            h *= 1099511628211ULL;
        }
    };
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            add(grd[x][y]);
    for (const monsters& mon : menv)
        if (mon.type != -1)
        {
            add(mon.type);
            add(mon.pos().x);
            add(mon.pos().y);
        }
    for (const item_record& item : mitm)
        if (item.quantity > 0)
        {
            add(item.base_type);
            add(item.sub_type);
            add(item.quantity);
            add(item.pos.x);
            add(item.pos.y);
        }
}

void BM_dungeon_of_many_games(benchmark::State& state)
{
    bench::set_up_as_start_up();
    int games = 100;
    if (const char* text = std::getenv("YOREL_BENCH_GAMES"))
        games = std::max(1, std::atoi(text));
    const int depths = branches[BRANCH_MAIN_DUNGEON].depth;
    level_attempt_hook = counting_attempt;
    for (auto _ : state)
    {
        attempts = 0;
        int levels = 0, failed = 0;
        uint64_t digest = 1469598103934665603ULL;
        // The games each map appears in.
        std::map<std::string, int> games_met;
        // The maps of the game before, and how many of each game's maps it
        // had met too.
        std::set<std::string> previous;
        double met_total = 0, shared_share_total = 0;
        for (int game = 0; game < games; ++game)
        {
            new_game(static_cast<uint32_t>(5000 + game));
            std::set<std::string> met;
            for (int depth = 1; depth <= depths; ++depth)
            {
                stand_on(BRANCH_MAIN_DUNGEON, depth, LEVEL_DUNGEON);
                failed += !generate_level(you.your_level, LEVEL_DUNGEON);
                ++levels;
                digest_level(digest);
                for (const vault_placement& place : placed_maps)
                    met.insert(place.map.name);
            }
            int shared = 0;
            for (const std::string& name : met)
            {
                ++games_met[name];
                shared += previous.count(name) != 0;
            }
            met_total += static_cast<double>(met.size());
            if (game > 0 && !met.empty())
                shared_share_total += static_cast<double>(shared) / met.size();
            previous = met;
        }
        int in_every_game = 0;
        for (const auto& entry : games_met)
            in_every_game += entry.second == games;
        state.counters["games"] = games;
        state.counters["attempts_per_level"] = static_cast<double>(attempts) / levels;
        state.counters["failed_levels"] = failed;
        state.counters["distinct_maps"] = static_cast<double>(games_met.size());
        state.counters["maps_in_every_game"] = in_every_game;
        state.counters["maps_per_game"] = met_total / games;
        state.counters["share_met_in_game_before"] =
            games > 1 ? shared_share_total / (games - 1) : 0;
        char label[64];
        snprintf(label, sizeof label, "digest %016" PRIx64, digest);
        state.SetLabel(label);
    }
    level_attempt_hook = nullptr;
}
BENCHMARK(BM_dungeon_of_many_games)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_sweep_of_whole_games(benchmark::State& state)
{
    bench::set_up_as_start_up();
    int games = 300;
    if (const char* text = std::getenv("YOREL_BENCH_GAMES"))
        games = std::max(1, std::atoi(text));
    // Runs side by side may share the games out by their first seed.
    uint32_t first_seed = 7000;
    if (const char* text = std::getenv("YOREL_BENCH_FIRST_SEED"))
        first_seed = static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
    for (auto _ : state)
    {
        sweep_counts counts;
        for (int game = 0; game < games; ++game)
            sweep_game(first_seed + static_cast<uint32_t>(game), counts);
        state.counters["games"] = counts.games;
        state.counters["levels"] = counts.levels;
        state.counters["failed_levels"] = counts.failed;
        state.counters["entrances"] = counts.entrances;
        state.counters["unreached_entrances"] = counts.unreached_entrances;
        state.counters["island_unreached_entrances"] = counts.island_unreached_entrances;
        state.counters["runes"] = counts.runes;
        state.counters["unreached_runes"] = counts.unreached_runes;
        state.counters["island_unreached_runes"] = counts.island_unreached_runes;
        state.counters["unreached_down_stairs"] = counts.unreached_down_stairs;
        state.counters["walled_pandemonium_levels"] = counts.walled_pandemonium_levels;
        state.counters["walled_in_arrivals"] = counts.walled_in_arrivals;
        for (const std::string& e : counts.examples)
            std::fprintf(stderr, "sweep: %s\n", e.c_str());
        if (counts.failed || counts.unreached_entrances || counts.unreached_runes
            || counts.walled_in_arrivals)
            state.SkipWithError("a level failed, an entrance or rune is out of reach, or a "
                                "Pandemonium arrival is walled in");
    }
}
BENCHMARK(BM_sweep_of_whole_games)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr double FRAME_US = 1e6 / 60;

struct branch_times
{
    std::string name;
    std::vector<double> us;
    double worst_us = 0;
    std::string worst_place;
};

void BM_generate_every_branch(benchmark::State& state)
{
    bench::set_up_as_start_up();
    constexpr int SEEDS = 40;
    for (auto _ : state)
    {
        std::vector<branch_times> rows(NUM_BRANCHES + 3);
        for (int b = 0; b < NUM_BRANCHES; ++b)
            rows[b].name = branches[b].abbreviation;
        rows[NUM_BRANCHES].name = "Labyrinth";
        rows[NUM_BRANCHES + 1].name = "Abyss";
        rows[NUM_BRANCHES + 2].name = "Pandemonium";
        int over_frame = 0;
        const auto timed = [&](branch_times& row, uint32_t seed, int depth, int level_type)
        {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(generate_level(you.your_level, level_type));
            const double us = seconds_since(start) * 1e6;
            over_frame += us > FRAME_US;
            if (us > row.worst_us)
            {
                row.worst_us = us;
                row.worst_place = make_stringf("depth %d, seed %u", depth, seed);
            }
            row.us.push_back(us);
        };
        for (int s = 0; s < SEEDS; ++s)
        {
            // The games of the sweep: the used maps carry over from level to
            // level as in play.
            const uint32_t seed = 9000 + static_cast<uint32_t>(s);
            new_game(seed);
            for (int b = 0; b < NUM_BRANCHES; ++b)
                for (int depth = 1; depth <= branches[b].depth; ++depth)
                {
                    stand_on(static_cast<branch_type>(b), depth, LEVEL_DUNGEON);
                    timed(rows[b], seed, depth, LEVEL_DUNGEON);
                }
            const int special_types[3] = {LEVEL_LABYRINTH, LEVEL_ABYSS, LEVEL_PANDEMONIUM};
            for (int k = 0; k < 3; ++k)
            {
                // Any depth from 1 to 27 in turn.
                const int depth = s % branches[BRANCH_MAIN_DUNGEON].depth + 1;
                stand_on(BRANCH_MAIN_DUNGEON, depth, special_types[k]);
                timed(rows[NUM_BRANCHES + k], seed, depth, special_types[k]);
            }
        }
        double worst = 0;
        std::fprintf(stderr, "%-12s %7s %10s %10s %10s  %s\n", "branch", "levels", "mean_us",
                     "p99_us", "worst_us", "worst level");
        for (branch_times& row : rows)
        {
            if (row.us.empty())
                continue;
            double total = 0;
            for (const double t : row.us)
                total += t;
            std::vector<double> sorted = row.us;
            std::sort(sorted.begin(), sorted.end());
            const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
            worst = std::max(worst, sorted.back());
            std::fprintf(stderr, "%-12s %7zu %10.0f %10.0f %10.0f  %s\n", row.name.c_str(),
                         sorted.size(), total / static_cast<double>(sorted.size()), p99,
                         sorted.back(), row.worst_place.c_str());
        }
        state.counters["worst_us"] = worst;
        state.counters["frame_us"] = FRAME_US;
        state.counters["levels_over_frame"] = over_frame;
        state.SetLabel(over_frame ? "a level over a frame" : "every level within a frame");
    }
}
BENCHMARK(BM_generate_every_branch)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
