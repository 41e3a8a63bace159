// Saving and restoring a real game, next to plain writes and reads of the
// same files in the same run. The game is a family of 1, 10 or 30 levels
// (D:1; D:1-10; D:1-27 and Lair:1-3) built one level after another from a
// fixed seed as play builds them (the level generator, every cell
// remembered, the travel cache updated), with the side files grown as a
// game through them grows them: for each level the note of its arrival, the
// hit points each monster took and its defeat, each item picked up, the
// messages of the kills and the pick-ups, each pile on the level
// remembered by the stash tracker, each kill counted. The last level built
// is the current one. Each family is saved and restored twice: in the
// build's directory (a disk) and in the directory YOREL_BENCH_TMP names
// (else /dev/shm: a tmpfs leaves only the save code and the page cache to
// time).
//
// The save runs as in play, with the save family open: the current level,
// the player and the side files are staged beside their places and the save
// commits them (a record renamed into place, then every staged file renamed
// over its place). A side file that would be written exactly as it lies
// committed is left as it is. The restore is the game's: the player, every
// side file (the Lua data run) and the current level read back, from the
// empty records of a program starting (emptied untimed, and the blocks that
// frees settled with the allocator before the timing starts). The save's
// fsync and rename calls are timed apart, on the saving thread only (the
// old files are released by a worker).
//
// The yardsticks, of the same files with the same sizes (the current
// level, the player and every side file):
// - "plain": each file written once into a new file (no fsync, no rename),
//   then each read back. "plain_x" is the save and restore over it (goal:
//   within 3 on tmpfs), "plain_x_unsynced" the same without the save's
//   fsync and rename steps (goal: within 3 on the disk).
// - "rename-over": each file through a temporary file beside it, flushed,
//   closed and renamed over the old file, then each read back
//   ("rename_over_x"). On ext4 renaming a file that holds unwritten data
//   over an existing one starts the writeback of that data at the rename,
//   and on a disk mounted with "discard" the old file's freed blocks are
//   discarded, waiting for the device, when its last reference goes: this
//   yardstick waits for both, which the save leaves to a worker.
// The "_ms" counters are per save and restore; "save_kb" is what one save
// writes, "family_kb" the whole family on disk, "notes_kb", "messages_kb"
// and "stashes_kb" the side files that grow with the game.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cinttypes>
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
#include "foundation/defines.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/safe_file.h"
#include "foundation/stuff.h"
#include "game/newgame.h"
#include "game/starting_kit.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "levelgen/dungeon.h"
#include "monster_rules/mon_names.h"
#include "player/journal.h"
#include "player/kill_records.h"
#include "player/player.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "records/notes.h"
#include "travel/stash.h"
#include "travel/travel_cache.h"
#include "world/beam_flavours.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/level_id.h"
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
// A place of the family: the branch and its depth.
struct family_place
{
    branch_type branch;
    int depth;
};

std::vector<family_place> family_places(int levels)
{
    std::vector<family_place> places;
    const int dungeon = levels > 27 ? 27 : levels;
    for (int depth = 1; depth <= dungeon; ++depth)
        places.push_back({BRANCH_MAIN_DUNGEON, depth});
    for (int depth = 1; depth <= levels - dungeon; ++depth)
        places.push_back({BRANCH_LAIR, depth});
    return places;
}

// The game's records emptied, as at the start of a new game.
void clear_game_records()
{
    journal_notes.clear();
    clear_message_history();
    stash_tracker = StashRegistry();
    travel_cache = travel_cache_record();
    *you.kills = kill_records();
    existing_levels.clear();
    you.used_unique_map_names.clear();
    you.used_unique_map_tags.clear();
    you.uniques_placed.init(false);
    // What a program starting knows: no item kind known, no unrandart made.
    reset_type_id_table();
    for (int i = 0; i < NO_UNRANDARTS; ++i)
        set_unrandart_exist(i, false);
}

// What a game does on the current level before it leaves: every cell seen
// and remembered, the travel cache updated, each monster fought (its hit
// points' note), killed (the kill counted, its message and its note) and
// each pile remembered by the stash tracker, its first item picked up (the
// message and the note). The fights leave the level as it was built.
void play_through_level(int& turn)
{
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
        {
            const coord_def c(x, y);
            set_remembered_cell(c, grd(c), static_cast<uint16_t>(env.grid_colours(c)));
            env.remembered_map(c).knowledge |= MAP_SEEN_FLAG;
        }
    travel_cache_update_current();
    you.num_turns = turn;
    record_journal_note(make_journal_note(NOTE_ENTER_LEVEL, 0, 0, "", ""), true);
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& mon = menv[i];
        if (mon.type == -1)
            continue;
        you.num_turns = turn += 37;
        const std::string name = monster_name(mon, DESC_NOCAP_A);
        record_journal_note(make_journal_note(NOTE_HP, you.hp, you.hp_max, name, ""), true);
        you.kills->record_kill(mon, KILL_PLAYER, false);
        record_message("You kill " + monster_name(mon, DESC_NOCAP_THE) + "!", MSGCH_PLAIN, 0,
                       LIGHTGREY, 1);
        record_journal_note(make_journal_note(NOTE_DEFEAT_MONSTER, mon.type, 0, name, ""), true);
    }
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
        {
            const int pile = igrd[x][y];
            if (pile == NON_ITEM)
                continue;
            stash_tracker.add_stash(x, y);
            you.num_turns = turn += 11;
            const std::string name = item_name(mitm[pile], DESC_NOCAP_A);
            record_message("You pick up " + name + ".", MSGCH_PLAIN, 0, LIGHTGREY, 1);
            record_journal_note(make_journal_note(NOTE_GET_ITEM, 0, 0, name, ""), true);
        }
}

// The family of `levels` levels built from a fixed seed as play builds it,
// each level written to its file in the open save family; the last one
// stays the current level.
void build_family(int levels)
{
    bench::set_up_as_start_up();
    clear_game_records();
    seed_random(606);
    // A human fighter with a short sword, made as the new-game menus make
    // one.
    options.weapon = WPN_SHORT_SWORD;
    reset_player();
    snprintf(you.your_name, sizeof you.your_name, "%s", "Bench");
    you.species = SP_HUMAN;
    you.job = JOB_FIGHTER;
    begin_new_character();
    give_starting_kit();
    finish_new_character();
    // Born at a fixed time, and no play time kept, so that what is saved
    // depends on the seed alone (the first save's digest).
    you.birth_time = you.play_start_time = 1798700000;
    you.real_time = -1;
    you.level_type = LEVEL_DUNGEON;
    // The game takes notes from its start.
    set_notes_active(true);
    int turn = 1;
    for (const family_place& place : family_places(levels))
    {
        you.branch = place.branch;
        you.your_level = branch_absolute_depth(place.branch, place.depth);
        existing_levels.insert(current_level_id());
        generate_level(you.your_level, LEVEL_DUNGEON);
        you.move_to_pos(find_arrival_position(DNGN_FLOOR, GXM / 2, GYM / 2, true));
        play_through_level(turn);
        write_level_file(you.your_level, LEVEL_DUNGEON, you.branch);
    }
    int clouds = 0;
    static const cloud_type kinds[] = {CLOUD_FIRE, CLOUD_GREY_SMOKE, CLOUD_STEAM};
    for (int x = 1; x < GXM - 1 && clouds < 24; ++x)
        for (int y = 1; y < GYM - 1 && clouds < 24; ++y)
        {
            const coord_def c(x, y);
            if (grd(c) == DNGN_FLOOR && (x * 31 + y * 17) % 97 == 0)
            {
                place_cloud_by_whose(kinds[clouds % 3], c, 20 + clouds, KC_OTHER);
                ++clouds;
            }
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

long file_size(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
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

// A digest of the files' bytes, in order: a change meant only to speed the
// save up keeps it (run the benchmark alone to compare).
uint64_t digest_files(const std::string& dir, const std::vector<std::string>& names)
{
    uint64_t digest = 1469598103934665603ULL;
    for (const std::string& name : names)
        if (FILE* in = fopen((dir + name).c_str(), "rb"))
        {
            for (int ch; (ch = getc(in)) != EOF;)
                digest = (digest ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
            fclose(in);
        }
    return digest;
}

// The C library files the blocks freed while the records were emptied only
// at its next request for a large block, which would be the restore's
// first: a program starting has no such blocks waiting, so they are filed
// here, before the restore is timed.
void settle_freed_memory()
{
    void* volatile block = malloc(4096);
    free(block);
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
    const int levels = static_cast<int>(state.range(0));
    const bool on_tmpfs = state.range(1) == 1;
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

    bench::set_up_as_start_up();
    const bool stat_gen = yorel_state.map_stat_gen;
    const std::string kept_save_dir = options.save_dir;
    options.save_dir = base;
    open_save_family("Bench");
    build_family(levels);
    yorel_state.map_stat_gen = stat_gen;
    const std::string level_name =
        level_file_name("Bench", you.your_level, you.branch, LEVEL_DUNGEON, false);
    // The files a save writes and a restore reads, by their names in base.
    const auto name_of = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    std::vector<std::string> save_files = {name_of(level_name)};
    for (const char* ext : {"sav", "st", "lua", "kil", "tc", "nts", "tut", "msg"})
        save_files.push_back(name_of(save_path_for("Bench", "", ext)));

    double saved = 0, writing = 0, level_change = 0, plain = 0, over = 0;
    long long synced_ns = 0, renamed_ns = 0;
    long save_bytes = 0, all_bytes = 0;
    uint64_t first_save_digest = 0;
    int turn = you.num_turns;
    const int first_turn = turn;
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
        write_level_file(you.your_level, LEVEL_DUNGEON, you.branch);
        double level_part = seconds_since(start);
        write_saved_game(false, nullptr);
        const double save_part = seconds_since(start);
        writing += save_part;
        timing_calls = false;
        synced_ns += fsync_ns;
        renamed_ns += rename_ns;
        // A restore starts from the empty records of a program starting,
        // as at start-up; emptying them is not timed.
        journal_notes.clear();
        stash_tracker = StashRegistry();
        travel_cache = travel_cache_record();
        *you.kills = kill_records();
        clear_message_history();
        settle_freed_memory();
        const auto read_start = bench_clock::now();
        read_saved_game();
        const auto level_read = bench_clock::now();
        // The level is read as arriving on it reads it: whole, then its
        // tags from memory.
        {
            kept_file_buffer level_bytes;
            read_file_safely(level_name, MAX_FAMILY_FILE_BYTES, level_bytes.bytes);
            read_level_file_bytes(level_bytes.bytes, level_name);
        }
        level_part += seconds_since(level_read);
        level_change += level_part;
        saved += save_part + seconds_since(read_start);

        // What the save left, measured outside the timing.
        if (turn == 1 + first_turn)
            first_save_digest = digest_files(base, save_files);
        std::vector<long> sizes;
        save_bytes = 0;
        for (const std::string& name : save_files)
        {
            sizes.push_back(file_size(base + name));
            save_bytes += sizes.back();
        }
        all_bytes = 0;
        for (const auto& file : files_in(base))
            all_bytes += file.second;
        std::vector<char> buffer(static_cast<size_t>(save_bytes), 'x');
        remove_tree(plain_dir);
        mkdir(plain_dir.c_str(), 0700);

        start = bench_clock::now();
        for (size_t i = 0; i < save_files.size(); ++i)
            write_plain_file(plain_dir + save_files[i], buffer, sizes[i]);
        for (size_t i = 0; i < save_files.size(); ++i)
            read_file(plain_dir + save_files[i], buffer, sizes[i]);
        plain += seconds_since(start);

        start = bench_clock::now();
        for (size_t i = 0; i < save_files.size(); ++i)
            write_rename_over(over_dir + save_files[i], buffer, sizes[i]);
        for (size_t i = 0; i < save_files.size(); ++i)
            read_file(over_dir + save_files[i], buffer, sizes[i]);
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
    state.counters["save_kb"] = save_bytes / 1024.0;
    state.counters["family_kb"] = all_bytes / 1024.0;
    state.counters["notes_kb"] = file_size(base + save_files[6]) / 1024.0;
    state.counters["messages_kb"] = file_size(base + save_files[8]) / 1024.0;
    state.counters["stashes_kb"] = file_size(base + save_files[2]) / 1024.0;
    char digest[40];
    snprintf(digest, sizeof digest, "; first save %016" PRIx64, first_save_digest);
    state.SetLabel(std::to_string(levels) + (levels == 1 ? " level, " : " levels, ")
                   + (on_tmpfs ? "tmpfs " : "build dir ") + root
                   + "; goal: plain_x within 3 on tmpfs, plain_x_unsynced on the disk" + digest);
    remove_tree(plain_dir);
    remove_tree(over_dir);
    remove_tree(base);
}
BENCHMARK(BM_save_and_restore_against_raw_io)
    ->ArgsProduct({{1, 10, 30}, {0, 1}})
    ->ArgNames({"levels", "tmpfs"})
    ->Unit(benchmark::kMillisecond);
