// The benchmarks' main: the game's tables are set up as start-up sets them
// up before the first window or file is touched (set_up_game_tables in
// game/program_setup.h: the program wired, the tables made from constant
// rows and from the default options, an empty level), so every benchmark
// measures the game as it runs, not a half-initialised copy of it.
#include <benchmark/benchmark.h>

#include "game/program_setup.h"

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    set_up_game_tables();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
