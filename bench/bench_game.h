// The game's start-up as the benchmarks that build levels need it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "config/options.h"
#include "foundation/state.h"
#include "game/program_setup.h"
#include "levelgen/map_list.h"

namespace bench
{
// The start-up's level maps, once a process, over the tables the
// benchmarks' main set up (bench_main.cc). The map caches go to a directory
// of the run's own, removed at exit; a level that fails returns instead of
// ending the run (map_stat_gen).
inline void set_up_as_start_up()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static char dir[] = "/tmp/yorel-bench-XXXXXX";
    if (mkdtemp(dir))
    {
        options.save_dir = std::string(dir) + "/";
        std::atexit(
            []
            {
                std::error_code ignored;
                std::filesystem::remove_all(dir, ignored);
            });
    }
    load_level_maps();
    run_map_preludes();
    yorel_state.map_stat_gen = true;
}
} // namespace bench
