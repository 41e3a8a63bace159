// Saving and restoring a real game, next to plain writes and reads of the
// same files in the same run. The game is a family of 1, 10, 30 or 60
// levels (D:1; D:1-10; D:1-27 and Lair:1-3; D:1-27, Lair:1-10, Orc:1-4,
// Elf:1-7, Swamp:1-5, Snake:1-5 and Shoals:1-2) built one level after
// another from a fixed seed as play builds them (the level generator, every
// cell remembered, the travel cache updated), with the side files grown as
// a game through them grows them: for each level the note of its arrival,
// the hit points each monster took and its defeat, each item picked up, the
// messages of the kills and the pick-ups, each pile on the level
// remembered by the stash tracker, each kill counted. The last level built
// is the current one. Each family is saved and restored in the build's
// directory (a disk) and in the directory YOREL_BENCH_TMP names (else
// /dev/shm: a tmpfs leaves only the save code and the page cache to time).
//
// Each round times three things, each against its own yardstick:
// - "unchanged": a turn passes and the game is saved and restored. Only the
//   level and the player changed, so the journal, the message history and
//   the stash tracker are left as they lie (the save writes the current
//   level, the player, the kills, the travel cache, the tutorial state and
//   the Lua data).
// - "changed": a turn of play that adds a message to the history and a
//   note to the journal and changes a remembered pile, then the save and
//   restore: the ".msg", ".nts" and ".st" files are written too (the run
//   stops with an error when a save writes other side files than these
//   rounds mean it to).
// - "restore": the restore alone, of the family the changed save left.
// The save runs as in play, with the save family open: the current level,
// the player and the side files are staged beside their places and the save
// commits them (a record renamed into place, then every staged file renamed
// over its place). The restore is the game's: the player, every side file
// (the Lua data run) and the current level read back, from the empty
// records of a program starting (emptied untimed, and the blocks that frees
// settled with the allocator before the timing starts). The save's fsync
// and rename calls are timed apart, on the saving thread only (the old files
// are released by a worker). An untimed save and restore come first, so the
// rounds start from a family whose side files were read back.
//
// The yardsticks, of the same files with the same sizes as each save left
// them (the current level, the player and every side file):
// - "plain": each file written once into a new file (no fsync, no rename),
//   then each read back; for the restore alone each read back. The "_x"
//   counters are the save and restore, or the restore, over it (goal:
//   within 3 on tmpfs); "unchanged_x_unsynced" and "changed_x_unsynced" are
//   the saves without their fsync and rename steps (goal: within 3 on the
//   disk).
// - "rename-over": each file through a temporary file beside it, flushed,
//   closed and renamed over the old file, then each read back
//   ("rename_over_x", the changed save over it). On ext4 renaming a file
//   that holds unwritten data over an existing one starts the writeback of
//   that data at the rename, and on a disk mounted with "discard" the old
//   file's freed blocks are discarded, waiting for the device, when its last
//   reference goes: this yardstick waits for both, which the save leaves to
//   a worker.
// The "_ms" counters are per round; "fsync_ms" and "rename_ms" are the
// changed save's; "save_kb" is what the changed save writes, "family_kb"
// the whole family on disk, "notes_kb", "messages_kb" and "stashes_kb" the
// side files that grow with the game. The label names the first save's
// digest and the first changed save's, and the load average at the end.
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
#include "chronicle/notes.h"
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
    // The branches after the Dungeon's 27 levels, each as deep as it goes
    // while the family wants more.
    static const family_place below[] = {
        {BRANCH_LAIR, 10},   {BRANCH_ORCISH_MINES, 4}, {BRANCH_ELVEN_HALLS, 7},
        {BRANCH_SWAMP, 5},   {BRANCH_SNAKE_PIT, 5},    {BRANCH_SHOALS, 5},
    };
    std::vector<family_place> places;
    const int dungeon = levels > 27 ? 27 : levels;
    for (int depth = 1; depth <= dungeon; ++depth)
        places.push_back({BRANCH_MAIN_DUNGEON, depth});
    for (const family_place& branch : below)
        for (int depth = 1; depth <= branch.depth && static_cast<int>(places.size()) < levels;
             ++depth)
            places.push_back({branch.branch, depth});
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

// The files of a save and their sizes, as they lie in `base`.
struct save_sizes
{
    std::vector<long> sizes;
    long total = 0;
};

save_sizes sizes_of(const std::string& base, const std::vector<std::string>& names)
{
    save_sizes found;
    for (const std::string& name : names)
    {
        found.sizes.push_back(file_size(base + name));
        found.total += found.sizes.back();
    }
    return found;
}

// The yardsticks: each file of those sizes written into a new file in
// `dir` (or through a temporary renamed over it), then each read back; or
// only read back.
enum class yardstick
{
    plain,
    rename_over,
    read_only,
};

double time_yardstick(yardstick kind, const std::string& dir, const std::vector<std::string>& names,
                      const save_sizes& sizes)
{
    std::vector<char> buffer(static_cast<size_t>(sizes.total), 'x');
    if (kind == yardstick::plain)
    {
        remove_tree(dir);
        mkdir(dir.c_str(), 0700);
    }
    const auto start = bench_clock::now();
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (kind == yardstick::plain)
            write_plain_file(dir + names[i], buffer, sizes.sizes[i]);
        else if (kind == yardstick::rename_over)
            write_rename_over(dir + names[i], buffer, sizes.sizes[i]);
    }
    for (size_t i = 0; i < names.size(); ++i)
        read_file(dir + names[i], buffer, sizes.sizes[i]);
    return seconds_since(start);
}

// The inode of each file, to tell which files a save wrote anew (a staged
// file renamed over its place is a new inode).
std::vector<long> inodes_of(const std::string& base, const std::vector<std::string>& names)
{
    std::vector<long> inodes;
    for (const std::string& name : names)
    {
        struct stat st;
        inodes.push_back(stat((base + name).c_str(), &st) == 0 ? static_cast<long>(st.st_ino) : 0);
    }
    return inodes;
}

// What a turn of play changes in the side files: a message added to the
// history, a note to the journal, and a remembered pile seen otherwise (its
// contents known or uncertain). Sizes stay as they were but for the note and
// the message.
void play_a_turn(int turn)
{
    you.num_turns = turn;
    record_message("You see here a pile of items.", MSGCH_PLAIN, 0, LIGHTGREY, 1);
    record_journal_note(make_journal_note(NOTE_MESSAGE, 0, 0, "A pile was seen again.", ""), true);
    if (!stash_tracker.levels.empty())
    {
        StashLevel* level = stash_tracker.find_level(stash_tracker.levels.begin()->first);
        if (level && !level->stashes.empty())
        {
            StashRecord& pile = level->stashes.begin()->second;
            pile.contents_known = !pile.contents_known;
        }
    }
}

// Empties the records a restore fills, as a program starting has them, and
// settles the freed blocks; then times the restore (the player, the side
// files and the current level). `level_seconds`, when given, gains the
// level's part.
double time_restore(const std::string& level_name, double* level_seconds)
{
    journal_notes.clear();
    stash_tracker = StashRegistry();
    travel_cache = travel_cache_record();
    *you.kills = kill_records();
    clear_message_history();
    settle_freed_memory();
    const auto read_start = bench_clock::now();
    read_saved_game();
    const auto level_read = bench_clock::now();
    // The level is read as arriving on it reads it: whole, then its tags
    // from memory.
    {
        kept_file_buffer level_bytes;
        read_file_safely(level_name, MAX_FAMILY_FILE_BYTES, level_bytes.bytes);
        read_level_file_bytes(level_bytes.bytes, level_name);
    }
    if (level_seconds)
        *level_seconds += seconds_since(level_read);
    return seconds_since(read_start);
}

// One save as play makes it after a turn passed (the level and the player
// written anew), timed; its fsync and rename times are added to the totals.
// `level_seconds`, when given, gains the level's part.
double time_save(int turn, long long& synced_ns, long long& renamed_ns, double* level_seconds)
{
    you.num_turns = turn;
    env.turns_on_level = turn;
    fsync_ns = rename_ns = 0;
    timing_calls = true;
    const auto start = bench_clock::now();
    write_level_file(you.your_level, LEVEL_DUNGEON, you.branch);
    if (level_seconds)
        *level_seconds += seconds_since(start);
    write_saved_game(false, nullptr);
    const double seconds = seconds_since(start);
    timing_calls = false;
    synced_ns += fsync_ns;
    renamed_ns += rename_ns;
    return seconds;
}

double load_average()
{
    double load = 0;
    if (FILE* in = fopen("/proc/loadavg", "r"))
    {
        if (fscanf(in, "%lf", &load) != 1)
            load = 0;
        fclose(in);
    }
    return load;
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
    // The files the changed save writes and the unchanged one leaves.
    const size_t stashes_file = 2, notes_file = 6, messages_file = 8;
    const auto only_changed_written = [&](const std::vector<long>& before,
                                          const std::vector<long>& after, bool changed)
    {
        for (const size_t i : {stashes_file, notes_file, messages_file})
            if ((before[i] != after[i]) != changed)
                return false;
        return true;
    };

    double unchanged = 0, changed = 0, changed_writing = 0, restore = 0, level_change = 0;
    double plain_unchanged = 0, plain_changed = 0, over = 0, plain_read = 0;
    long long synced_ns = 0, renamed_ns = 0, unchanged_synced_ns = 0, unchanged_renamed_ns = 0;
    save_sizes changed_sizes;
    uint64_t first_save_digest = 0, first_changed_digest = 0;
    int turn = you.num_turns;
    timed_thread = std::this_thread::get_id();

    // The first save writes every side file; it and its restore are not
    // timed.
    {
        long long ignored = 0;
        time_save(++turn, ignored, ignored, nullptr);
        first_save_digest = digest_files(base, save_files);
        time_restore(level_name, nullptr);
    }
    bool meant = true;
    for (auto _ : state)
    {
        // A turn passes: the level and the player are written anew, the
        // side files are not.
        std::vector<long> before = inodes_of(base, save_files);
        unchanged += time_save(++turn, unchanged_synced_ns, unchanged_renamed_ns, &level_change);
        std::vector<long> after = inodes_of(base, save_files);
        meant = meant && only_changed_written(before, after, false);
        unchanged += time_restore(level_name, &level_change);
        plain_unchanged +=
            time_yardstick(yardstick::plain, plain_dir, save_files, sizes_of(base, save_files));

        // A turn of play that changes the history, the journal and a pile.
        play_a_turn(++turn);
        before = after;
        const double writing = time_save(++turn, synced_ns, renamed_ns, nullptr);
        after = inodes_of(base, save_files);
        meant = meant && only_changed_written(before, after, true);
        if (first_changed_digest == 0)
            first_changed_digest = digest_files(base, save_files);
        changed_writing += writing;
        changed += writing + time_restore(level_name, nullptr);
        changed_sizes = sizes_of(base, save_files);
        plain_changed += time_yardstick(yardstick::plain, plain_dir, save_files, changed_sizes);
        over += time_yardstick(yardstick::rename_over, over_dir, save_files, changed_sizes);

        // The restore alone, of what the changed save left.
        restore += time_restore(level_name, nullptr);
        plain_read += time_yardstick(yardstick::read_only, plain_dir, save_files, changed_sizes);
    }
    close_save_family();
    options.save_dir = kept_save_dir;
    long all_bytes = 0;
    for (const auto& file : files_in(base))
        all_bytes += file.second;
    if (!meant)
        state.SkipWithError("a save wrote other side files than its round means it to");

    const double synced = synced_ns * 1e-9, renamed = renamed_ns * 1e-9;
    const double unchanged_calls = (unchanged_synced_ns + unchanged_renamed_ns) * 1e-9;
    const auto ratio = [](double seconds, double yardstick_seconds)
    { return yardstick_seconds > 0 ? seconds / yardstick_seconds : 0; };
    state.counters["unchanged_x"] = ratio(unchanged, plain_unchanged);
    state.counters["unchanged_x_unsynced"] = ratio(unchanged - unchanged_calls, plain_unchanged);
    state.counters["changed_x"] = ratio(changed, plain_changed);
    state.counters["changed_x_unsynced"] = ratio(changed - synced - renamed, plain_changed);
    state.counters["rename_over_x"] = ratio(changed, over);
    state.counters["restore_x"] = ratio(restore, plain_read);
    const auto per_run = [](double seconds)
    { return benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations); };
    state.counters["unchanged_ms"] = per_run(unchanged);
    state.counters["changed_ms"] = per_run(changed);
    state.counters["changed_write_ms"] = per_run(changed_writing);
    state.counters["restore_ms"] = per_run(restore);
    state.counters["fsync_ms"] = per_run(synced);
    state.counters["rename_ms"] = per_run(renamed);
    state.counters["plain_ms"] = per_run(plain_changed);
    state.counters["plain_read_ms"] = per_run(plain_read);
    state.counters["rename_over_ms"] = per_run(over);
    state.counters["level_change_ms"] = per_run(level_change);
    state.counters["save_kb"] = changed_sizes.total / 1024.0;
    state.counters["family_kb"] = all_bytes / 1024.0;
    state.counters["notes_kb"] = file_size(base + save_files[notes_file]) / 1024.0;
    state.counters["messages_kb"] = file_size(base + save_files[messages_file]) / 1024.0;
    state.counters["stashes_kb"] = file_size(base + save_files[stashes_file]) / 1024.0;
    char digests[80];
    snprintf(digests, sizeof digests, "; first save %016" PRIx64 ", first changed save %016" PRIx64,
             first_save_digest, first_changed_digest);
    char load[40];
    snprintf(load, sizeof load, "; load %.1f", load_average());
    state.SetLabel(std::to_string(levels) + (levels == 1 ? " level, " : " levels, ")
                   + (on_tmpfs ? "tmpfs " : "build dir ") + root
                   + "; goal: each _x within 3 on tmpfs, the saves' _x_unsynced on the disk"
                   + digests + load);
    remove_tree(plain_dir);
    remove_tree(over_dir);
    remove_tree(base);
}
BENCHMARK(BM_save_and_restore_against_raw_io)
    ->ArgsProduct({{1, 10, 30, 60}, {0, 1}})
    ->ArgNames({"levels", "tmpfs"})
    ->Unit(benchmark::kMillisecond);
