// Saving and restoring a real mid-game level and the player, next to plain
// writes and reads of the same bytes in the same run. The level is D:6 as
// the builder makes it from a fixed seed (its monsters and items), with
// clouds placed on it and the whole map remembered. Each run is made twice:
// in the build's directory (a disk) and in the directory YOREL_BENCH_TMP
// names (else /dev/shm: a tmpfs leaves only the save code and the page
// cache to time).
//
// The save runs as in play, with the save family open: each file is staged
// beside its place and the save commits them (a record renamed into place,
// then every staged file renamed over its place). A side file that would be
// written exactly as it lies committed is left as it is. The save's fsync
// and rename calls are timed apart, on the saving thread only (the old
// files are released by a worker).
//
// The yardsticks, of the same files with the same sizes:
// - "plain": each file written once into a new file (no fsync, no rename),
//   then the two files the restore reads read back. "plain_x" is the save
//   and restore over it (goal: within 3 on tmpfs), "plain_x_unsynced" the
//   same without the save's fsync and rename steps (goal: within 3 on the
//   disk).
// - "rename-over": each file through a temporary file beside it, flushed,
//   closed and renamed over the old file, then the same two read back
//   ("rename_over_x"). On ext4 renaming a file that holds unwritten data
//   over an existing one starts the writeback of that data at the rename,
//   and on a disk mounted with "discard" the old file's freed blocks are
//   discarded, waiting for the device, when its last reference goes: this
//   yardstick waits for both, which the save leaves to a worker.
// The "_ms" counters are per save and restore.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench_game.h"
#include "config/files.h"
#include "config/options.h"
#include "files/level_files.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "files/tag_file.h"
#include "foundation/stuff.h"
#include "levelgen/dungeon.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/place.h"

namespace
{
using bench_clock = std::chrono::steady_clock;

double seconds_since(bench_clock::time_point start)
{
    return std::chrono::duration<double>(bench_clock::now() - start).count();
}

// The time the timed thread spends in fsync and rename, in nanoseconds.
std::atomic<bool> timing_calls{false};
std::thread::id timed_thread;
std::atomic<long long> fsync_ns{0};
std::atomic<long long> rename_ns{0};

bool timed() { return timing_calls && std::this_thread::get_id() == timed_thread; }

long long ns_since(bench_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(bench_clock::now() - start).count();
}

// Calls the C library's function, adding its time to `total` while the save
// is timed.
template <typename Real, typename... Args>
int time_call(std::atomic<long long>& total, Real real, Args... args)
{
    if (!timed())
        return real(args...);
    const auto start = bench_clock::now();
    const int result = real(args...);
    total += ns_since(start);
    return result;
}
} // namespace

// The benchmark's own fsync, fdatasync and rename stand in front of the C
// library's for the whole program, the save code's calls among them.
extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return time_call(fsync_ns, real, fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return time_call(fsync_ns, real, fd);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto real =
        reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    return time_call(rename_ns, real, from, to);
}

namespace
{
// D:6 from a fixed seed, with a few clouds, the whole map remembered.
void build_mid_game_level()
{
    bench::set_up_as_start_up();
    you.used_unique_map_names.clear();
    you.used_unique_map_tags.clear();
    you.uniques_placed.init(false);
    seed_random(606);
    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_DUNGEON;
    you.your_level = branch_absolute_depth(BRANCH_MAIN_DUNGEON, 6);
    generate_level(you.your_level, LEVEL_DUNGEON);
    int clouds = 0;
    static const cloud_type kinds[] = {CLOUD_FIRE, CLOUD_GREY_SMOKE, CLOUD_STEAM};
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
        {
            const coord_def c(x, y);
            if (grd(c) == DNGN_FLOOR && (x * 31 + y * 17) % 97 == 0 && clouds < 24)
            {
                place_cloud_by_whose(kinds[clouds % 3], c, 20 + clouds, KC_OTHER);
                ++clouds;
            }
            set_remembered_cell(c, grd(c), static_cast<uint16_t>(env.grid_colours(c)));
            env.remembered_map(c).knowledge |= MAP_SEEN_FLAG;
        }
}

// The files in dir, not in its subfolders, and their sizes.
std::vector<std::pair<std::string, long>> files_in(const std::string& dir)
{
    std::vector<std::pair<std::string, long>> found;
    if (DIR* d = opendir(dir.c_str()))
    {
        while (const dirent* e = readdir(d))
        {
            struct stat st;
            const std::string path = dir + e->d_name;
            if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                found.emplace_back(e->d_name, static_cast<long>(st.st_size));
        }
        closedir(d);
    }
    return found;
}

void write_plain_file(const std::string& path, const std::vector<char>& bytes, size_t count)
{
    if (FILE* out = fopen(path.c_str(), "wb"))
    {
        fwrite(bytes.data(), 1, count, out);
        fclose(out);
    }
}

// A temporary file beside path, flushed, closed and renamed over it.
void write_rename_over(const std::string& path, const std::vector<char>& bytes, size_t count)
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
    std::rename(temp.c_str(), path.c_str());
}

void read_file(const std::string& path, std::vector<char>& bytes, size_t count)
{
    if (FILE* in = fopen(path.c_str(), "rb"))
    {
        benchmark::DoNotOptimize(fread(bytes.data(), 1, count, in));
        fclose(in);
    }
}

void remove_tree(const std::string& dir)
{
    for (const auto& file : files_in(dir))
        remove((dir + file.first).c_str());
    rmdir(dir.c_str());
}
} // namespace

static void BM_save_and_restore_against_raw_io(benchmark::State& state)
{
    const bool on_tmpfs = state.range(0) == 1;
    const char* tmp = getenv("YOREL_BENCH_TMP");
    const std::string root = on_tmpfs ? (tmp ? tmp : "/dev/shm") : YOREL_BENCH_BUILD_DIR;
    std::string pattern = root + "/yorel-bench-XXXXXX";
    if (!mkdtemp(&pattern[0]))
    {
        state.SkipWithError("cannot make the benchmark's directory");
        return;
    }
    const std::string base = pattern + "/";
    const std::string plain_dir = base + "plain/";
    const std::string over_dir = base + "over/";
    mkdir(plain_dir.c_str(), 0700);
    mkdir(over_dir.c_str(), 0700);

    const bool stat_gen = yorel_state.map_stat_gen;
    build_mid_game_level();
    yorel_state.map_stat_gen = stat_gen;
    const std::string kept_save_dir = options.save_dir;
    options.save_dir = base;
    snprintf(you.your_name, sizeof you.your_name, "%s", "Bench");
    open_save_family("Bench");
    const std::string level_name =
        level_file_name("Bench", you.your_level, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false);
    const std::string player = base + "Bench.sav";

    double saved = 0, writing = 0, level_change = 0, plain = 0, over = 0;
    long long synced_ns = 0, renamed_ns = 0;
    long level_bytes = 0, all_bytes = 0;
    int turn = 0;
    timed_thread = std::this_thread::get_id();
    for (auto _ : state)
    {
        // A turn passes between saves, so the level and the player are
        // written anew each time (side files that did not change are not).
        ++turn;
        you.num_turns = turn;
        env.turns_on_level = turn;
        fsync_ns = rename_ns = 0;
        timing_calls = true;
        auto start = bench_clock::now();
        write_level_file(you.your_level, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        double level_part = seconds_since(start);
        write_saved_game(false, nullptr);
        writing += seconds_since(start);
        timing_calls = false;
        synced_ns += fsync_ns;
        renamed_ns += rename_ns;
        const auto level_read = bench_clock::now();
        FILE* f = fopen(level_name.c_str(), "rb");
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

        // What the save left, measured outside the timing: the restore reads
        // the level and the player.
        const auto files = files_in(base);
        long total = 0;
        for (const auto& file : files)
            total += file.second;
        level_bytes = 0;
        for (const auto& file : files)
            if (base + file.first == level_name)
                level_bytes = file.second;
        all_bytes = total;
        std::vector<char> buffer(static_cast<size_t>(total), 'x');
        remove_tree(plain_dir);
        mkdir(plain_dir.c_str(), 0700);

        start = bench_clock::now();
        for (const auto& file : files)
            write_plain_file(plain_dir + file.first, buffer, file.second);
        for (const auto& file : files)
            if (base + file.first == level_name || base + file.first == player)
                read_file(plain_dir + file.first, buffer, file.second);
        plain += seconds_since(start);

        start = bench_clock::now();
        for (const auto& file : files)
            write_rename_over(over_dir + file.first, buffer, file.second);
        for (const auto& file : files)
            if (base + file.first == level_name || base + file.first == player)
                read_file(over_dir + file.first, buffer, file.second);
        over += seconds_since(start);
    }
    close_save_family();
    options.save_dir = kept_save_dir;

    const double synced = synced_ns * 1e-9, renamed = renamed_ns * 1e-9;
    state.counters["plain_x"] = plain > 0 ? saved / plain : 0;
    state.counters["plain_x_unsynced"] = plain > 0 ? (saved - synced - renamed) / plain : 0;
    state.counters["rename_over_x"] = over > 0 ? saved / over : 0;
    const auto per_run = [](double seconds)
    { return benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations); };
    state.counters["write_ms"] = per_run(writing);
    state.counters["read_ms"] = per_run(saved - writing);
    state.counters["fsync_ms"] = per_run(synced);
    state.counters["rename_ms"] = per_run(renamed);
    state.counters["plain_ms"] = per_run(plain);
    state.counters["rename_over_ms"] = per_run(over);
    state.counters["level_change_ms"] = per_run(level_change);
    state.counters["level_kb"] = level_bytes / 1024.0;
    state.counters["files_kb"] = all_bytes / 1024.0;
    state.SetLabel(std::string(on_tmpfs ? "tmpfs " : "build dir ") + root
                   + "; goal: plain_x within 3 on tmpfs, plain_x_unsynced on the disk");
    remove_tree(plain_dir);
    remove_tree(over_dir);
    remove_tree(base);
}
BENCHMARK(BM_save_and_restore_against_raw_io)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
