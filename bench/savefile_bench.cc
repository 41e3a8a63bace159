// Saving and restoring a populated level and the player, next to a raw
// write and read of the same number of bytes in the same run; the counter
// "ratio" is the time of the save and restore over the raw time (goal:
// within 3x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "config/options.h"
#include "files/level_files.h"
#include "files/savefile.h"
#include "files/tag_file.h"
#include "player/player.h"
#include "world/env.h"

namespace
{
double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void populate_level()
{
    reset_level();
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            grd[x][y] = (x * 7 + y * 3) % 5 ? DNGN_FLOOR : DNGN_ROCK_WALL;
            env.grid_colours[x][y] = static_cast<uint8_t>((x + y) % 16);
        }
}
} // namespace

static void BM_save_and_restore_against_raw_io(benchmark::State& state)
{
    char dir[] = "/tmp/yorel-bench-XXXXXX";
    options.save_dir = std::string(mkdtemp(dir)) + "/";
    snprintf(you.your_name, sizeof you.your_name, "%s", "Bench");
    populate_level();
    const std::string level = options.save_dir + "Bench.01a";
    const std::string player = options.save_dir + "Bench.sav";
    const std::string raw = options.save_dir + "raw.bin";
    double saved = 0, raw_time = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        write_level_file(0, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        write_saved_game(false, nullptr);
        FILE* f = fopen(level.c_str(), "rb");
        unsigned char major, minor;
        check_save_version(f, major, minor, nullptr);
        read_tags(f, TAGTYPE_LEVEL, minor, nullptr);
        fclose(f);
        f = fopen(player.c_str(), "rb");
        check_save_version(f, major, minor, nullptr);
        read_tags(f, TAGTYPE_PLAYER, minor, nullptr);
        fclose(f);
        saved += seconds_since(start);

        // The same number of bytes written (flushed and renamed, as the
        // save does) and read back raw.
        FILE* lf = fopen(level.c_str(), "rb");
        fseek(lf, 0, SEEK_END);
        long bytes = ftell(lf);
        fclose(lf);
        FILE* pf = fopen(player.c_str(), "rb");
        fseek(pf, 0, SEEK_END);
        bytes += ftell(pf);
        fclose(pf);
        std::vector<char> buffer(static_cast<size_t>(bytes), 'x');
        start = std::chrono::steady_clock::now();
        FILE* out = fopen((raw + ".tmp").c_str(), "wb");
        fwrite(buffer.data(), 1, buffer.size(), out);
        fflush(out);
        fclose(out);
        rename((raw + ".tmp").c_str(), raw.c_str());
        FILE* in = fopen(raw.c_str(), "rb");
        benchmark::DoNotOptimize(fread(buffer.data(), 1, buffer.size(), in));
        fclose(in);
        raw_time += seconds_since(start);
    }
    state.counters["ratio"] = raw_time > 0 ? saved / raw_time : 0;
    for (const char* name : {"Bench.01a", "Bench.sav", "Bench.st", "Bench.kil", "Bench.tc",
                             "Bench.nts", "Bench.tut", "Bench.msg", "raw.bin"})
        remove((options.save_dir + name).c_str());
    rmdir(options.save_dir.c_str());
}
BENCHMARK(BM_save_and_restore_against_raw_io)->Unit(benchmark::kMillisecond);
