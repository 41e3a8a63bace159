// The species and resistance queries run many times in every monster turn
// and every beam: each must stay a few lookups, and the random monster for a
// feature a single draw once its lists are built.
#include <benchmark/benchmark.h>

#include "foundation/stuff.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "world/terrain.h"

static void BM_random_monster_for_feature(benchmark::State& state)
{
    init_monster_table();
    seed_random(1);
    random_monster_for_feature(DNGN_FLOOR); // builds the lists
    for (auto _ : state)
        benchmark::DoNotOptimize(random_monster_for_feature(DNGN_DEEP_WATER));
}
BENCHMARK(BM_random_monster_for_feature);

static void BM_monster_res_fire_of_a_draconian(benchmark::State& state)
{
    init_monster_table();
    monsters mon;
    mon.type = MONS_DRACONIAN_KNIGHT;
    mon.base_monster = MONS_RED_DRACONIAN;
    for (auto _ : state)
        benchmark::DoNotOptimize(monster_res_fire(mon));
}
BENCHMARK(BM_monster_res_fire_of_a_draconian);

static void BM_monster_exp_value(benchmark::State& state)
{
    init_monster_table();
    monsters mon;
    mon.type = MONS_FIEND;
    mon.hit_dice = 18;
    mon.max_hp = 100;
    for (auto _ : state)
        benchmark::DoNotOptimize(monster_exp_value(mon));
}
BENCHMARK(BM_monster_exp_value);
