// The draws and iterators run inside every monster turn: they must stay cheap.
#include <benchmark/benchmark.h>

#include "foundation/stuff.h"
#include "world/radius_iterator.h"

static void BM_random2(benchmark::State& state)
{
    seed_random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(random2(1000));
}
BENCHMARK(BM_random2);

static void BM_radius_iterator_los_square(benchmark::State& state)
{
    for (auto _ : state)
    {
        int n = 0;
        for (radius_iterator ri(coord_def(40, 35), 8, false, false); ri; ++ri)
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_radius_iterator_los_square);
