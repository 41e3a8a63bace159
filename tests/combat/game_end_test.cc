// The end of a game, run in a child process because it ends the program:
// the morgue file, the deletion of exactly the character's save set, and
// the farewell screen.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/game_end.h"
#include "combat/ouch.h"
#include "config/files.h"
#include "config/macro.h"
#include "config/options.h"
#include "files/savefile.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "menus/chardump.h"
#include "menus/invent.h"
#include "menus/invent_prompt.h"
#include "menus/output.h"
#include "player/player_stats.h"
#include "player_state_fixture.h"
#include "chronicle/hiscores.h"
#include "chronicle/score_entry.h"
#include "temp_files.h"
#include "travel/travel.h"
#include "view/viewport.h"

namespace
{
namespace fs = std::filesystem;

// These are the extensions that belong to a character's save set. A file such as Vex.txt has the
// right name but none of these, and must survive the end of the game.
const char* const side_exts[] = {"lua", "st", "kil", "tc", "nts", "tut", "sav", "msg"};

// The temporary stream is closed at the end of the statement, so the file is on disk when the
// function returns. An existing file is overwritten.
void touch(const std::string& path) { std::ofstream(path) << "x"; }

class FinishGame : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        // The trailing slash matters, because the tests build paths by plain string joining.
        saves = dir.path + "saves/";
        morgue = dir.path + "morgue/";
        fs::create_directories(saves);
        fs::create_directories(morgue);
        options.save_dir = saves;
        options.morgue_dir = morgue;
        options.show_more_prompt = false;
        // The set of generated levels is global and make_save_set adds to it, so it is put aside
        // here and restored in TearDown.
        saved_levels = existing_levels;
        existing_levels.clear();
    }
    void TearDown() override
    {
        existing_levels = saved_levels;
        PlayerStateTest::TearDown();
    }

    // A full save set of the character: two generated levels, the four
    // special levels and the side files.
    std::vector<std::string> make_save_set(const std::string& name)
    {
        std::vector<std::string> made;
        for (int depth : {1, 3})
        {
            level_id level;
            level.branch = 0;
            level.depth = depth;
            // The level is registered as well as given a file, so the game state agrees with what
            // lies on the disk.
            existing_levels.insert(level);
            made.push_back(level_file_name(name, level.absolute_depth(), 0, 0, false));
        }
        // The special levels are told apart by type alone, with depth 0. With the two generated
        // levels and the eight side files the set has 14 files.
        for (int type = 1; type <= 4; ++type)
            made.push_back(level_file_name(name, 0, 0, type, false));
        for (const char* ext : side_exts)
            made.push_back(save_path_for(name, "", ext));
        for (const std::string& path : made)
            touch(path);
        return made;
    }

    // Runs finish_game in a child process; its exit status, with the text
    // screen as the child last waited for a key kept in "screen.txt" and
    // every such screen in "screens.txt".
    int run_finish_game(const std::string& name, int death_kind)
    {
        // The name must be set before the fork, because the child works on a copy of the parent's
        // memory as it was at that moment.
        strncpy(you.your_name, name.c_str(), sizeof(you.your_name) - 1);
        const std::string screen_file = dir.path + "screen.txt";
        const std::string screens_file = dir.path + "screens.txt";
        // Output still buffered at the fork would exist in both processes and could be printed
        // twice.
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0)
        {
            score_entry entry(60, DEATH_SOURCE_NON_MONSTER, death_kind, "", false);
            // The keys are queued in the child alone, so the parent's buffer stays untouched. They
            // answer the waits on the way to the farewell.
            for (int i = 0; i < 10; ++i)
                add_key_to_buffer(' ');
            // The observer runs whenever the child waits for a key. It takes both paths by value,
            // so it does not depend on the locals around it.
            key_wait_observer = [screen_file, screens_file]()
            {
                // Opening without append truncates the file, so the last wait wins here, while the
                // append mode below keeps them all in order.
                std::ofstream out(screen_file);
                std::ofstream all(screens_file, std::ios::app);
                for (int y = 1; y <= screen_rows(); ++y)
                {
                    out << screen_line_text(y, TEXT_REGION_CRT) << "\n";
                    all << screen_line_text(y, TEXT_REGION_CRT) << "\n";
                }
                // The status panel's hit-point row, as the panel shows it.
                all << "panel: " << screen_line_text(3, TEXT_REGION_STAT) << "\n";
            };
            // This call has to end the process. If it returned, the child would run on into the
            // parent's part below.
            finish_game(entry);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal gives -1, so a crash cannot be mistaken for the exit status 0
        // the tests ask for.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    temp_directory dir{"yorel-finish"};
    std::string saves, morgue;
    std::set<level_id> saved_levels;
};
} // namespace

TEST_F(FinishGame, DeletesExactlyTheCharactersSaveSetAndSaysGoodbye)
{
    const std::vector<std::string> own = make_save_set("Vex");
    // Near misses: another character's files, a longer name that starts with Vex, an extension
    // outside the save set, and the right file name in the wrong directory.
    const std::vector<std::string> keep = {saves + "Other.sav", saves + "Other.01a",
                                           saves + "Vexx.sav", saves + "Vex.txt",
                                           dir.path + "Vex.sav"};
    for (const std::string& path : keep)
        touch(path);

    you.inv[0] = make_item(OBJ_POTIONS, POT_HEALING);
    you.inv[0].link = 0;
    you.inv[0].slot = 'a';
    // Taken before the child starts, so the time of death may be a second or more later. The name
    // built from it therefore serves for its length and not for its text.
    const time_t before = time(nullptr);
    ASSERT_EQ(0, run_finish_game("Vex", DEATH_MON));

    for (const std::string& path : own)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const std::string& path : keep)
        EXPECT_TRUE(fs::exists(path)) << path;

    // The dump, stash list and map picture, named by the name and the time
    // of death; the dump holds the fully identified pack in the past tense.
    std::vector<std::string> dumps;
    for (const auto& e : fs::directory_iterator(morgue))
        dumps.push_back(e.path().filename().string());
    // Directory order is unspecified. Once sorted, names that differ in their extension alone come
    // as .lst, .map and .txt, which makes dumps[2] the character dump.
    std::sort(dumps.begin(), dumps.end());
    ASSERT_EQ(3u, dumps.size());
    const std::string expected = morgue_base_name("Vex", before) + ".txt";
    const char* const extensions[] = {".lst", ".map", ".txt"};
    for (size_t i = 0; i < dumps.size(); ++i)
    {
        EXPECT_EQ(0u, dumps[i].find("morgue-Vex-")) << dumps[i];
        // The date and time have a fixed width, so the lengths agree even if the clock has moved
        // on since the name was built.
        EXPECT_EQ(expected.size(), dumps[i].size()) << dumps[i];
        EXPECT_EQ(extensions[i], dumps[i].substr(dumps[i].size() - 4));
    }
    const std::string text = file_text(morgue + dumps[2]);
    EXPECT_NE(std::string::npos, text.find("Inventory:\n\nPotions\n ")) << text;
    EXPECT_NE(std::string::npos, text.find("potion of healing\n")) << text;
    EXPECT_NE(std::string::npos, text.find(" You had ")) << text;

    const std::string screen = file_text(dir.path + "screen.txt");
    EXPECT_NE(std::string::npos, screen.find("Goodbye, Vex.")) << screen;
    EXPECT_NE(std::string::npos, screen.find("Best Yorelers -")) << screen;
    // Before the farewell the pack is listed with its prices.
    const std::string screens = file_text(dir.path + "screens.txt");
    EXPECT_NE(std::string::npos, screens.find("a - a potion of healing")) << screens;
    EXPECT_NE(std::string::npos, screens.find(" gold)")) << screens;
}

TEST_F(FinishGame, TheFarewellShowsTheNearbyScores)
{
    {
        std::ofstream out(saves + "scores");
        // The rows are written from the highest score down and through line_text, so the file has
        // the form the game itself writes.
        const std::pair<const char*, int> rows[] = {{"Ann", 300}, {"Bo", 200}, {"Cy", 100}};
        for (const auto& [name, score] : rows)
        {
            score_entry e;
            e.score = score;
            e.name = name;
            e.species = 1;
            e.xl = 2;
            e.death_kind = DEATH_STARVATION;
            out << e.line_text() << "\n";
        }
    }
    const int saved_newest = newest_score_index;
    // Index 1 counts from 0 and marks Bo, the middle row. It is set before the fork so that the
    // child inherits it.
    newest_score_index = 1;
    ASSERT_EQ(0, run_finish_game("Vex", DEATH_QUITTING));
    newest_score_index = saved_newest;

    const std::string screen = file_text(dir.path + "screen.txt");
    const size_t list = screen.find("Best Yorelers -");
    ASSERT_NE(std::string::npos, list) << screen;
    // The search starts at the heading, so the same digits higher up on the screen cannot satisfy
    // it.
    for (const char* line : {"  1.", "  2.", "  3."})
        EXPECT_NE(std::string::npos, screen.find(line, list)) << line << "\n" << screen;
    EXPECT_NE(std::string::npos, screen.find("Bo         ", list)) << screen;
    EXPECT_NE(std::string::npos, screen.find(" starved to death (D:", list)) << screen;
}

TEST_F(FinishGame, AHostileNameStaysInsideTheDirectories)
{
    // The name mixes directory steps, slashes and a control byte. make_save_set builds its paths
    // from it through the game's own file name functions.
    const std::string name = "../Vex/..\x01";
    const std::vector<std::string> own = make_save_set(name);
    for (const std::string& path : own)
        ASSERT_EQ(0u, path.find(saves)) << path;
    // The first two are the files that "../Vex" would reach from the save directory if the name
    // were used as it stands: saves/../Vex.sav is Vex.sav one level up.
    const std::vector<std::string> keep = {dir.path + "Vex.sav", dir.path + "Vex.01a",
                                           saves + "Other.sav"};
    for (const std::string& path : keep)
        touch(path);

    ASSERT_EQ(0, run_finish_game(name, DEATH_QUITTING));

    for (const std::string& path : own)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const std::string& path : keep)
        EXPECT_TRUE(fs::exists(path)) << path;
    int dumps = 0;
    for (const auto& e : fs::directory_iterator(morgue))
    {
        // The leading "../" has shrunk to an underscore and the slash after Vex no longer stands,
        // so the dump is a plain file inside the morgue directory.
        EXPECT_EQ(0u, e.path().filename().string().find("morgue-_Vex_")) << e.path();
        ++dumps;
    }
    EXPECT_EQ(3, dumps); // the dump, its stash list and its map picture
    // Nothing was written beside the two directories.
    int outside = 0;
    for (const auto& e : fs::directory_iterator(dir.path))
        outside += e.is_regular_file() && e.path().filename() != "screen.txt"
                   && e.path().filename() != "screens.txt";
    // The two files expected here are Vex.sav and Vex.01a from the keep list; the child's screen
    // files are left out of the count.
    EXPECT_EQ(2, outside);
}

// The killing blow has lowered the hit points but the panel, which the main
// loop redraws only at its next step, still shows the ones before it: by
// the first wait of the end it shows the blow.
TEST_F(FinishGame, TheDeathShowsTheHitPointsAfterTheKillingBlow)
{
    vezaz_framework.ensure_open();
    yorel_view.hudp = coord_def(1, 1);
    vezaz_framework.m_stat_region->set_grid_size(42, 12);
    // The panel size is given twice, to the text region and to the view, and the two have to agree
    // for the panel to be drawn in full.
    yorel_view.hud_size = coord_def(42, 12);
    you.hp_gain_offset = HP_MP_OFFSET_BIAS + 40;
    you.hp_rot_offset = HP_MP_OFFSET_BIAS;
    you.hp_max = 40;
    you.hp = 40;
    you.redraw_hp = true;
    redraw_status_panel();
    // The old 40/40 must really be on the panel first, or the check at the end would not show that
    // the end of the game redrew it.
    ASSERT_NE(std::string::npos, screen_line_text(3, TEXT_REGION_STAT).find("40/40"));

    // The first wait is then the "--more--" after "You die...".
    options.show_more_prompt = true;
    you.hp = -7;
    // This just requests a redraw. Nothing draws the panel before the fork, so the child starts
    // with the stale 40/40 on it.
    you.redraw_hp = true;
    ASSERT_EQ(0, run_finish_game("Vex", DEATH_MON));

    const std::string screens = file_text(dir.path + "screens.txt");
    // The first "panel: " row comes from the child's first wait. Cutting at its line end keeps a
    // later, correct panel from passing for it.
    const size_t first = screens.find("panel: ");
    ASSERT_NE(std::string::npos, first) << screens;
    const std::string panel = screens.substr(first, screens.find('\n', first) - first);
    EXPECT_NE(std::string::npos, panel.find("-7/40")) << panel;
}

TEST(MorgueName, TheSafeNameAndTheTimeOfDeath)
{
    struct tm when = {};
    when.tm_year = 2026 - 1900;
    // Months count from 0, so 2 is March and appears as 03 in the name.
    when.tm_mon = 2;
    when.tm_mday = 4;
    when.tm_hour = 5;
    when.tm_min = 6;
    when.tm_sec = 7;
    // A value of -1 lets mktime find out whether daylight saving applies, so turning the result
    // back into local time gives 05:06:07 in any zone that had that hour.
    when.tm_isdst = -1;
    const time_t t = mktime(&when);
    EXPECT_EQ("morgue-Joe-20260304-050607", morgue_base_name("Joe", t));
    EXPECT_EQ("morgue-_etc_passwd-20260304-050607", morgue_base_name("/etc/passwd", t));
}

TEST_F(FinishGame, AScoredDeathWritesTheFilesAndAWizardsDoesNot)
{
    strncpy(you.your_name, "Vex", sizeof(you.your_name) - 1);
    for (const bool wizard : {false, true})
    {
        // Both files are removed in each round; otherwise those written by the scored death would
        // still be there when the wizard's round checks that none exist.
        fs::remove(saves + "scores");
        fs::remove(saves + "logfile");
        you.wizard = wizard;
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0)
        {
            // Without a handler to intercept it, the death runs through to the real end of the
            // program, which is why it happens in a child.
            game_over_handler = nullptr;
            for (int i = 0; i < 10; ++i)
                add_key_to_buffer('Y');
            // The letters keep the closing inventory list open; a space
            // ends it.
            for (int i = 0; i < 10; ++i)
                add_key_to_buffer(' ');
            damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_STARVATION);
            // A status of 3 tells a death that returned from one that ended the game with 0. _exit
            // also keeps the child from running the test program's own cleanup.
            _exit(3); // the game did not end
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(0, WEXITSTATUS(status)) << wizard;
        EXPECT_EQ(!wizard, fs::exists(saves + "scores")) << wizard;
        EXPECT_EQ(!wizard, fs::exists(saves + "logfile")) << wizard;
        if (!wizard)
        {
            EXPECT_NE(std::string::npos, file_text(saves + "logfile").find("ktyp=starvation"));
        }
    }
}

// The character ends before the score and log files are touched: with the
// log file a FIFO that no one reads the death hangs, but the save family
// (staged copies, temporaries and the commit record included) is gone
// already, so the next start cannot greet the dead character.
TEST_F(FinishGame, ADeathThatHangsOnTheLogFileHasDeletedTheSaveFamilyFirst)
{
    strncpy(you.your_name, "Vex", sizeof(you.your_name) - 1);
    std::vector<std::string> family = make_save_set("Vex");
    // Leftovers of an interrupted save: staged copies, temporaries with a random ending and the
    // commit record. They join the family, so the checks below cover them too.
    for (const char* leftover : {"Vex.sav.pending", "Vex.01a.tmpAb12Cd", "Vex.lua.pending.tmp",
                                 "Vex.commit", "Vex.msg.pending.tmpZZ99zz"})
    {
        touch(saves + leftover);
        family.push_back(saves + leftover);
    }
    // Another character's staged copy has the same ending and must not be swept away with the
    // family.
    touch(saves + "Other.sav.pending");
    // Opening a FIFO for writing blocks until someone opens it for reading, and nobody does here,
    // so the child stops at the log file.
    ASSERT_EQ(0, mkfifo((saves + "logfile").c_str(), 0600));
    you.wizard = false;
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        game_over_handler = nullptr;
        for (int i = 0; i < 20; ++i)
            add_key_to_buffer(' ');
        damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_STARVATION);
        _exit(3);
    }
    // The child blocks opening the FIFO; the family must be gone by then.
    const auto family_left = [&]
    {
        return std::any_of(family.begin(), family.end(),
                           [](const std::string& path) { return fs::exists(path); });
    };
    int status = 0;
    bool exited = false;
    // The wait is bounded: 3000 rounds of 10 ms are about 30 seconds, after which the checks below
    // report the files still left.
    for (int waited = 0; family_left() && waited < 3000; ++waited)
    {
        // WNOHANG makes this a poll. A child that has already ended is reaped here, and the flag
        // then keeps the code below from signalling or waiting for it again.
        if (waitpid(pid, &status, WNOHANG) == pid)
        {
            exited = true;
            break;
        }
        usleep(10000);
    }
    for (const std::string& path : family)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(saves + "Other.sav.pending"));
    if (!exited)
    {
        // The child is still stuck on the FIFO and would never end by itself. The wait that
        // follows reaps it so that no zombie process stays behind.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    fs::remove(saves + "logfile");
}

namespace
{
struct dump_call
{
    std::string name;
    // The two defaults are the opposite of what the test passes, and the inventory marker starts
    // at -1, so a call that never arrives cannot look like a correct one.
    bool show_prices = true;
    bool full_id = false;
    const score_entry* entry = nullptr;
};
dump_call last_dump;
int inventory_shown_with = -1;

bool recording_dump(const std::string& name, bool show_prices, bool full_id,
                    const score_entry* entry)
{
    last_dump = {name, show_prices, full_id, entry};
    // The false has to come back through write_game_end_dump, which shows that the result is
    // passed on; the 'q' of the inventory recorder does the same for its entry.
    return false;
}
int recording_inventory(bool show)
{
    inventory_shown_with = show ? 1 : 0;
    return 'q';
}
struct recording_reports : game_end_reports_interface
{
    bool write_character_dump(const std::string& name, bool show_prices, bool full_id,
                              const score_entry* entry) override
    {
        return recording_dump(name, show_prices, full_id, entry);
    }
    int show_inventory_with_prices(bool show) override { return recording_inventory(show); }
};
} // namespace

TEST(GameEndReports, TheDumpAndThePackGoThroughTheirEntries)
{
    // Start-up installs the character dump with the inventory screen.
    EXPECT_NE(dynamic_cast<chardump_game_end_reports*>(game_end_reports.get()), nullptr);

    recording_reports recorder;
    // install hands back the previous implementation. It has to be put back before the test
    // returns, because the recorder lives on this function's stack.
    auto* saved = game_end_reports.install(&recorder);
    const score_entry entry(60, DEATH_SOURCE_NON_MONSTER, 0, "", false);
    EXPECT_FALSE(write_game_end_dump("morgue-Vex", false, true, &entry));
    EXPECT_EQ(last_dump.name, "morgue-Vex");
    EXPECT_FALSE(last_dump.show_prices);
    EXPECT_TRUE(last_dump.full_id);
    EXPECT_EQ(last_dump.entry, &entry);
    EXPECT_EQ(show_game_end_inventory(true), 'q');
    EXPECT_EQ(inventory_shown_with, 1);
    game_end_reports.install(saved);

    // A death test runs its block in a separate process, so installing null there leaves this
    // process with the restored implementation.
    EXPECT_DEATH(
        {
            game_end_reports.install(nullptr);
            write_game_end_dump("morgue-Vex", false, true, nullptr);
        },
        "game_end_reports was used before start-up installed it");
    EXPECT_DEATH(
        {
            game_end_reports.install(nullptr);
            show_game_end_inventory(true);
        },
        "game_end_reports was used before start-up installed it");
}
