// A save family killed at random moments: a child process saves and changes
// level in a loop and is killed with SIGKILL at a random time; the next start
// of the character must find exactly one whole generation. Every generation
// writes its number into the player file (the gold), into the level it
// stores (a level property) and into the message history, so a mix of two
// generations shows as numbers that disagree.
//
// YOREL_SAVE_KILLS sets the number of kills (default 40).
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/files.h"
#include "config/options.h"
#include "dungeon_rules/transit.h"
#include "files/enter_level.h"
#include "files/level_files.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "files/tag_file.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/tags.h"
#include "monster_level_fixture.h"
#include "player/player.h"
#include "temp_files.h"
#include "world/env.h"

namespace fs = std::filesystem;

namespace
{
// A lit room with a staircase up at its west end and one down at its east.
void room_builder()
{
    reset_level();
    grd.init(DNGN_ROCK_WALL);
    for (int x = 20; x <= 60; ++x)
        for (int y = 25; y <= 45; ++y)
            grd[x][y] = DNGN_FLOOR;
    grd[22][35] = DNGN_STONE_STAIRS_UP_I;
    grd[58][35] = DNGN_STONE_STAIRS_DOWN_I;
}

// What the saving child tells the parent, in memory both share.
struct kill_log
{
    volatile int committed;  // the last generation whose commit returned
    volatile int phase;      // 0 between saves, 1 in a save, 2 in a level change
    volatile int started;    // the first generation's commit returned
};

const char* const NAME = "Bo";

int stored_generation()
{
    return env.properties.exists("gen") ? env.properties["gen"].get_long() : -1;
}

// The generation of each file of the family, read in a process of its own
// so that this one's records stay as they were; -2 for a file that is
// missing or refused.
struct family_reading
{
    int player = -2, message = -2, level_max = -2;
    bool leftovers = false;
};

bool read_file_of_kind(const std::string& path, int kind)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    unsigned char major = 0, minor = 0;
    const bool read = check_save_version(file, major, minor, nullptr)
                      && read_tags(file, kind, minor, nullptr);
    fclose(file);
    return read;
}

family_reading read_family(const std::string& dir)
{
    family_reading* out = static_cast<family_reading*>(
        mmap(nullptr, sizeof(family_reading), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
             -1, 0));
    *out = family_reading();
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        // A start of the character.
        recover_save_family(NAME);
        for (const std::string& file : list_directory_files(dir))
            if (file.find(".pending") != std::string::npos || file.find(".tmp") != std::string::npos
                || file.find(".commit") != std::string::npos)
            {
                out->leftovers = true;
            }
        if (read_file_of_kind(save_path_for(NAME, "", "sav"), TAGTYPE_PLAYER))
            out->player = you.gold;
        for (int depth : {0, 1})
        {
            reset_level();
            if (read_file_of_kind(
                    level_file_name(NAME, depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
                    TAGTYPE_LEVEL))
                out->level_max = std::max(out->level_max, stored_generation());
        }
        if (load_message_history_file(save_path_for(NAME, "", "msg")))
        {
            // The newest "gen" line: a level change speaks after it.
            int position = 0;
            for (const std::string& text : get_recent_messages(position, false, nullptr))
                if (text.compare(0, 4, "gen ") == 0)
                    out->message = atoi(text.c_str() + 4);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    family_reading result = *out;
    munmap(out, sizeof(family_reading));
    return result;
}

class SaveKillTest : public MonsterLevelTest
{
protected:
    temp_directory dir{"yorel-kills"};
    void (*kept_builder)() = new_level_builder;

    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        options.save_dir = dir.path;
        snprintf(you.your_name, sizeof you.your_name, "%s", NAME);
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        clear_message_history();
        new_level_builder = room_builder;
        you.game_direction = 0;
        you.your_level = 0;
    }
    void TearDown() override
    {
        close_save_family();
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        new_level_builder = kept_builder;
        MonsterLevelTest::TearDown();
    }

    static void go(int stair, int new_depth)
    {
        const int old_depth = you.your_level;
        you.your_level = new_depth;
        enter_level(stair, LOAD_ENTER_LEVEL, LEVEL_DUNGEON, old_depth, BRANCH_MAIN_DUNGEON);
    }

    // Generation g: its number everywhere it is kept, then a save of the
    // player with the current level (the Ctrl-S family) or a level change
    // followed by the save that ends every level change.
    static void play_generation(int g, kill_log& log)
    {
        you.gold = g;
        env.properties["gen"] = g;
        mpr_printf("gen %d", g);
        flush_pending_message();
        if (g % 2 == 0)
        {
            log.phase = 1;
            write_level_file(you.your_level, you.level_type, you.branch);
            write_saved_game(false, nullptr);
        }
        else
        {
            log.phase = 2;
            if (you.your_level == 0)
            {
                you.move_to_pos(coord_def(58, 35));
                go(DNGN_STONE_STAIRS_DOWN_I, 1);
            }
            else
            {
                you.move_to_pos(coord_def(22, 35));
                go(DNGN_STONE_STAIRS_UP_I, 0);
            }
            save_game_state();
        }
        log.committed = g;
        log.phase = 0;
    }
};
} // namespace

TEST_F(SaveKillTest, EveryKillLeavesOneWholeGeneration)
{
    // Both levels stored, the first generation (0) committed.
    open_save_family(NAME);
    enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, -1,
                BRANCH_MAIN_DUNGEON);
    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    you.move_to_pos(coord_def(22, 35));
    go(DNGN_STONE_STAIRS_UP_I, 0);
    kill_log scratch = {};
    play_generation(0, scratch);
    const fs::path snapshot = fs::path(dir.path) / "snapshot";
    fs::create_directories(snapshot);
    for (const std::string& file : list_directory_files(dir.path))
        if (file != "snapshot")
            fs::copy_file(fs::path(dir.path) / file, snapshot / file);

    const char* wanted = getenv("YOREL_SAVE_KILLS");
    const int kills = wanted ? std::max(1, atoi(wanted)) : 40;
    std::mt19937 rng(208);
    kill_log* log = static_cast<kill_log*>(mmap(nullptr, sizeof(kill_log),
                                                PROT_READ | PROT_WRITE,
                                                MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(MAP_FAILED, static_cast<void*>(log));
    int mixed = 0, in_save = 0, in_level_change = 0, between = 0, left_over = 0;
    for (int round = 0; round < kills; ++round)
    {
        // Back to generation 0 on disk, as this process's records are.
        for (const std::string& file : list_directory_files(dir.path))
            if (file != "snapshot")
                fs::remove(fs::path(dir.path) / file);
        for (const std::string& file : list_directory_files(snapshot.string()))
            fs::copy_file(snapshot / file, fs::path(dir.path) / file);
        log->committed = 0;
        log->phase = 0;
        log->started = 0;

        fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            log->started = 1;
            for (int g = 1;; ++g)
                play_generation(g, *log);
        }
        while (!log->started)
            usleep(100);
        usleep(std::uniform_int_distribution<int>(0, 60000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child saved until the kill; it never stopped by itself.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << round;
        const int committed = log->committed;
        const int phase = log->phase;
        (phase == 1 ? in_save : phase == 2 ? in_level_change : between)++;

        const family_reading got = read_family(dir.path);
        left_over += got.leftovers;
        const bool whole = got.player >= 0 && got.player == got.message
                           && got.player == got.level_max
                           && (got.player == committed || got.player == committed + 1)
                           && !got.leftovers;
        if (!whole)
        {
            ++mixed;
            ADD_FAILURE() << "kill " << round << " (phase " << phase << ", committed " << committed
                          << "): player " << got.player << ", messages " << got.message
                          << ", newest level " << got.level_max
                          << (got.leftovers ? ", leftovers after the start" : "");
        }
    }
    munmap(log, sizeof(kill_log));
    printf("save kills: %d (in a save %d, in a level change %d, between %d), mixed %d\n", kills,
           in_save, in_level_change, between, mixed);
    EXPECT_EQ(0, mixed);
}
