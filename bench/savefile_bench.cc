// Saving and restoring a populated level and the player, next to raw writes
// and reads of the same bytes in the same run. The counters are the time of
// the save and restore over the raw time (goal: within 3x):
// The save runs as in play, with the save family open: each file is staged
// beside its place and the save commits them (a record renamed into place,
// then every staged file renamed over its place). A side file that would be
// written exactly as it lies committed is left as it is.
// - "ratio": the raw side writes the same set of files the save writes, each
//   with the same size, each through a temporary file that is flushed,
//   closed and renamed as the save does, and reads back the two files the
//   restore reads. Opening and renaming one file per saved file is the cost
//   of the file set, not of the save code, so both sides pay it.
// - "ratio_one_file": the raw side writes all the bytes to one file (flushed
//   and renamed) and reads the restore's share of them back.
// - "level_change_ms": what a player pays for the files at a change of
//   level: the level left is written and the level arrived at read back.
// - "write_ms", "read_ms" and "raw_one_file_ms": the save's writing and
//   reading apart, and the one-file yardstick. On ext4 renaming a file that
//   holds unwritten data over an existing file starts the writeback of that
//   data at the rename, and on a disk mounted with "discard" the old file's
//   freed blocks are discarded, waiting for the device, when its last
//   reference goes: the yardstick's rename waits for both, while the save
//   leaves the old files to a worker (foundation/file_release.h).
// The files lie under /tmp, or under the directory YOREL_BENCH_TMP names (a
// tmpfs there leaves only the save code and the page cache to time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/options.h"
#include "files/level_files.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "files/tag_file.h"
#include "player/player.h"
#include "world/env.h"

namespace
{
using bench_clock = std::chrono::steady_clock;

double seconds_since(bench_clock::time_point start)
{
    return std::chrono::duration<double>(bench_clock::now() - start).count();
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

// The files a save of the character "Bench" on the first level leaves; the
// first two are the ones the restore reads.
const char* const saved_files[] = {"Bench.01a", "Bench.sav", "Bench.st",  "Bench.lua", "Bench.kil",
                                   "Bench.tc",  "Bench.nts", "Bench.tut", "Bench.msg"};

long file_size(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Writes count bytes to path the way the save writes a file: a temporary
// file beside it, flushed, closed and renamed over it.
void write_raw_file(const std::string& path, const std::vector<char>& bytes, size_t count)
{
    std::string temp = path + ".tmpXXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0)
        return;
    FILE* out = fdopen(fd, "wb");
    if (!out)
    {
        close(fd);
        return;
    }
    fwrite(bytes.data(), 1, count, out);
    fflush(out);
    fclose(out);
    rename(temp.c_str(), path.c_str());
}

void read_raw_file(const std::string& path, std::vector<char>& bytes, size_t count)
{
    if (FILE* in = fopen(path.c_str(), "rb"))
    {
        benchmark::DoNotOptimize(fread(bytes.data(), 1, count, in));
        fclose(in);
    }
}
} // namespace

static void BM_save_and_restore_against_raw_io(benchmark::State& state)
{
    const char* root = getenv("YOREL_BENCH_TMP");
    std::string pattern = std::string(root ? root : "/tmp") + "/yorel-bench-XXXXXX";
    if (!mkdtemp(&pattern[0]))
    {
        state.SkipWithError("cannot make the benchmark's directory");
        return;
    }
    const std::string base = pattern + "/";
    options.save_dir = base;
    const std::string raw_dir = base + "raw/";
    mkdir(raw_dir.c_str(), 0700);
    snprintf(you.your_name, sizeof you.your_name, "%s", "Bench");
    populate_level();
    // As in play: every file is staged and the save commits the family.
    open_save_family("Bench");
    const std::string level = base + saved_files[0];
    const std::string player = base + saved_files[1];
    double saved = 0, raw_same_files = 0, raw_one_file = 0, level_change = 0, writing = 0;
    int turn = 0;
    for (auto _ : state)
    {
        // A turn passes between saves, so the level and the player are
        // written anew each time (side files that did not change are not).
        ++turn;
        you.num_turns = turn;
        env.turns_on_level = turn;
        auto start = bench_clock::now();
        write_level_file(0, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        double level_part = seconds_since(start);
        write_saved_game(false, nullptr);
        writing += seconds_since(start);
        const auto level_read = bench_clock::now();
        FILE* f = fopen(level.c_str(), "rb");
        unsigned char major, minor;
        check_save_version(f, major, minor, nullptr);
        read_tags(f, TAGTYPE_LEVEL, minor, nullptr);
        fclose(f);
        level_part += seconds_since(level_read);
        level_change += level_part;
        f = fopen(player.c_str(), "rb");
        check_save_version(f, major, minor, nullptr);
        read_tags(f, TAGTYPE_PLAYER, minor, nullptr);
        fclose(f);
        saved += seconds_since(start);

        // The sizes of what the save left, measured outside the timing.
        std::vector<long> sizes;
        long total = 0, restored = 0;
        for (const char* name : saved_files)
        {
            sizes.push_back(file_size(base + name));
            total += sizes.back() > 0 ? sizes.back() : 0;
        }
        restored = sizes[0] + sizes[1];
        std::vector<char> buffer(static_cast<size_t>(total), 'x');

        start = bench_clock::now();
        for (size_t i = 0; i < sizes.size(); ++i)
            if (sizes[i] >= 0)
                write_raw_file(raw_dir + saved_files[i], buffer, sizes[i]);
        read_raw_file(raw_dir + saved_files[0], buffer, sizes[0]);
        read_raw_file(raw_dir + saved_files[1], buffer, sizes[1]);
        raw_same_files += seconds_since(start);

        start = bench_clock::now();
        write_raw_file(raw_dir + "all.bin", buffer, total);
        read_raw_file(raw_dir + "all.bin", buffer, restored);
        raw_one_file += seconds_since(start);
    }
    close_save_family();
    state.counters["ratio"] = raw_same_files > 0 ? saved / raw_same_files : 0;
    state.counters["ratio_one_file"] = raw_one_file > 0 ? saved / raw_one_file : 0;
    // Where the time of a save and restore goes, against the raw one file.
    state.counters["write_ms"] =
        benchmark::Counter(writing * 1000, benchmark::Counter::kAvgIterations);
    state.counters["read_ms"] =
        benchmark::Counter((saved - writing) * 1000, benchmark::Counter::kAvgIterations);
    state.counters["raw_one_file_ms"] =
        benchmark::Counter(raw_one_file * 1000, benchmark::Counter::kAvgIterations);
    state.counters["level_change_ms"] =
        benchmark::Counter(level_change * 1000, benchmark::Counter::kAvgIterations);
    state.SetLabel("goal: ratio_one_file within 3");
    for (const char* name : saved_files)
    {
        remove((base + name).c_str());
        remove((raw_dir + name).c_str());
    }
    remove((raw_dir + "all.bin").c_str());
    rmdir(raw_dir.c_str());
    rmdir(base.c_str());
}
BENCHMARK(BM_save_and_restore_against_raw_io)->Unit(benchmark::kMillisecond);
