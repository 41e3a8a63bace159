// The save family in a temporary save directory: a character saved and
// restored, the save-and-leave path, the fatal paths of the player file and
// the list of saved characters.
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "dungeon_rules/transit.h"
#include "files/enter_level.h"
#include "files/level_files.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "files/tag_file.h"
#include "files/tutorial_tags.h"
#include "files/tags_dungeon.h"
#include "chronicle/kills.h"
#include "foundation/file_read_ahead.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "game/newgame_name.h"
#include "monster_level_fixture.h"
#include "player/journal.h"
#include "player/kill_records.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "temp_files.h"
#include "time_limited_child.h"
#include "travel/stash.h"
#include "travel/travel_cache.h"
#include "world/beam_flavours.h"
#include "world/env.h"
#include "world/map_knowledge.h"

namespace
{
typedef std::vector<unsigned char> bytes;

// A file that cannot be opened gives the same empty result as an empty file, so the tests use
// empty() for "nothing was written".
bytes read_all(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return {};
    bytes out = file_bytes(f);
    fclose(f);
    return out;
}

// Replaces the whole content of the file. Empty data still creates or truncates it to zero length;
// the write is skipped then because an empty vector's data() may be null.
void write_all(const std::string& path, const bytes& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!data.empty())
        fwrite(data.data(), 1, data.size(), f);
    fclose(f);
}

// Floor from (20,25) to (60,45) in solid rock. The cells the tests use, such as (30,30) to
// (33,33), all lie inside it, and the fixed layout makes every built level the same.
void room_builder()
{
    grd.init(DNGN_ROCK_WALL);
    for (int x = 20; x <= 60; ++x)
        for (int y = 25; y <= 45; ++y)
            grd[x][y] = DNGN_FLOOR;
    grd[58][35] = DNGN_STONE_STAIRS_DOWN_I;
}

// Gives each test a save directory of its own, a character named "Bo" and the fixed room, and
// clears the level and transit records, which are global and would otherwise carry over between
// tests.
class SaveFamilyTest : public MonsterLevelTest
{
protected:
    // File names are appended straight to dir.path in these tests, so it has to end with a
    // separator.
    temp_directory dir{"yorel-saves"};
    // Taken when the fixture is constructed, before SetUp replaces the builder, so TearDown can
    // put the earlier one back.
    void (*kept_builder)() = new_level_builder;

    void SetUp() override
    {
        // The base fixture goes first, so that the settings below are laid over its own; TearDown
        // runs in the opposite order.
        MonsterLevelTest::SetUp();
        options.save_dir = dir.path;
        snprintf(you.your_name, sizeof you.your_name, "%s", "Bo");
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        new_level_builder = room_builder;
    }
    void TearDown() override
    {
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        new_level_builder = kept_builder;
        MonsterLevelTest::TearDown();
    }
};

// Changes the player, the grid and the remembered map, saves, wipes the records in memory and
// restores. A value that is right afterwards can only have come from the two files.
TEST_F(SaveFamilyTest, ACharacterAndItsLevelComeBackAfterEveryRecordIsCleared)
{
    you.game_direction = 0;
    enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, -1,
                BRANCH_MAIN_DUNGEON);
    you.experience = 1234;
    you.gold = 77;
    you.inv[0].base_type = OBJ_POTIONS;
    you.inv[0].sub_type = 3;
    you.inv[0].quantity = 2;
    you.move_to_pos(coord_def(30, 30));
    grd[31][31] = DNGN_STONE_ARCH;
    set_remembered_cell(31, 31, 5, 7);
    env.remembered_map[31][31].knowledge = MAP_SEEN_FLAG;
    // The player and the level go to separate files through separate calls;
    // write_saved_game(false, ...) returns here instead of ending the process.
    write_saved_game(false, nullptr);
    write_level_file(you.your_level, you.level_type, you.branch);
    const bytes player_file = read_all(dir.path + "Bo.sav");
    // Stops here if nothing of substance was written, before the records in memory are thrown
    // away.
    ASSERT_GT(player_file.size(), 10u);

    reset_player();
    reset_level();
    existing_levels.clear();
    // The player file is found by the character's name, so the name has to be in place before the
    // read.
    snprintf(you.your_name, sizeof you.your_name, "%s", "Bo");
    read_saved_game();
    // The player file must be read first, because the restored branch and depth select the level
    // to load. The arch at (31,31) then tells a loaded level from a newly built one, since
    // room_builder puts plain floor there.
    EXPECT_FALSE(enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_RESTORED_GAME, NUM_LEVEL_AREA_TYPES, -1,
                             you.branch));
    EXPECT_EQ(1234u, static_cast<unsigned>(you.experience));
    EXPECT_EQ(77, you.gold);
    EXPECT_EQ(OBJ_POTIONS, you.inv[0].base_type);
    EXPECT_EQ(2, you.inv[0].quantity);
    EXPECT_EQ(coord_def(30, 30), you.pos()) << "a restored game does not move the player";
    EXPECT_EQ(DNGN_STONE_ARCH, grd[31][31]);
    EXPECT_EQ(5, env.remembered_map[31][31].object);
    EXPECT_TRUE(env.remembered_map[31][31].seen());
    // The list of existing levels was cleared above, so this entry was brought back by the
    // restore.
    EXPECT_TRUE(is_existing_level(current_level_id()));
}

TEST_F(SaveFamilyTest, LeavingWritesTheLevelAndEndsWithTheFarewell)
{
    // The children of these death tests share this test's directory.
    const std::string kept_style = testing::GTEST_FLAG(death_test_style);
    // The "fast" style forks without running the test again from its start, so parent and child
    // use the same directory, and the parent can look at the files the child wrote before it
    // exited.
    testing::GTEST_FLAG(death_test_style) = "fast";
    // During a level change the level files are left alone.
    you.entering_level = true;
    // The save happens in the child, so the parent's records are untouched while the files remain
    // on disk for the checks that follow.
    EXPECT_EXIT(write_saved_game(true, "Goodbye for now."), testing::ExitedWithCode(0),
                testing::HasSubstr("Goodbye for now."));
    EXPECT_FALSE(read_all(dir.path + "Bo.sav").empty());
    EXPECT_TRUE(read_all(dir.path + "Bo.01a").empty());

    // With the flag off the same call stores the level as well, and a null message gives the
    // default farewell with the character's name.
    you.entering_level = false;
    EXPECT_EXIT(write_saved_game(true, nullptr), testing::ExitedWithCode(0),
                testing::HasSubstr("See you soon, Bo!"));
    EXPECT_FALSE(read_all(dir.path + "Bo.01a").empty());

    // Saving without leaving, and once more with leaving after a hang-up.
    remove((dir.path + "Bo.sav").c_str());
    // With no hang-up seen this call has to return; it runs in the test process itself, so an exit
    // here would end the whole run.
    save_game_state();
    EXPECT_FALSE(read_all(dir.path + "Bo.sav").empty());
    // A non-zero count turns the same call into a save that leaves, which is why it now needs a
    // child.
    yorel_state.seen_hups = 1;
    EXPECT_EXIT(save_game_state(), testing::ExitedWithCode(0),
                testing::HasSubstr("See you soon, Bo!"));
    // The style is a global flag, so it is put back for the tests that follow.
    testing::GTEST_FLAG(death_test_style) = kept_style;
}

// Each case expects exit code 255, and the reads run in children, so one refused file does not
// disturb the next case.
TEST_F(SaveFamilyTest, BadPlayerFilesEndTheGame)
{
    const std::string path = dir.path + "Bo.sav";
    // Nothing has been saved yet, so this is the case of a missing file.
    EXPECT_EXIT(read_saved_game(), testing::ExitedWithCode(255),
                testing::ContainsRegex("Unable to open " + test_temp_base()
                                       + "yorel-saves-[^/]*/Bo\\.sav for reading!"));
    write_saved_game(false, nullptr);
    const bytes good = read_all(path);

    bytes wrong = good;
    // Only the first byte differs from a good file, so the start of the header alone is reason
    // enough to refuse it.
    wrong[0] = 4;
    write_all(path, wrong);
    EXPECT_EXIT(read_saved_game(), testing::ExitedWithCode(255),
                testing::HasSubstr("Save file is invalid."));
    EXPECT_EXIT(read_saved_game(), testing::ExitedWithCode(255),
                testing::ContainsRegex("\\(" + test_temp_base() + "yorel-saves-[^/]*/Bo\\.sav\\)"));

    // A negative tag id stops the reading while bytes remain.
    bytes trailing = good;
    // The extra bytes follow a complete file, so everything before them still reads well and the
    // tail alone causes the refusal.
    trailing.insert(trailing.end(), {0xFF, 0xFE, 0, 0, 0, 0, 1, 2, 3});
    write_all(path, trailing);
    EXPECT_EXIT(read_saved_game(), testing::ExitedWithCode(255), testing::_);

    // The cuts leave one byte, five bytes, half the file and all but its last byte; the last of
    // these shows that even the smallest loss at the end is noticed.
    for (size_t cut : {size_t(1), size_t(5), good.size() / 2, good.size() - 1})
    {
        write_all(path, bytes(good.begin(), good.begin() + cut));
        EXPECT_EXIT(read_saved_game(), testing::ExitedWithCode(255), testing::_) << cut;
    }

    // The directory does not exist and the writer is not expected to create it, so the save ends
    // the game instead of returning as if it had worked.
    options.save_dir = dir.path + "missing/";
    EXPECT_EXIT(write_saved_game(false, nullptr), testing::ExitedWithCode(255),
                testing::ContainsRegex("Unable to open \"" + test_temp_base()
                                       + "yorel-saves-[^/]*/missing/Bo\\.sav\" "
                                         "for writing!"));
}

// Reads a player or level file's header and tags; false when either is
// refused.
bool read_family_file(const std::string& path, int kind)
{
    FILE* f = fopen(path.c_str(), "rb");
    unsigned char major = 0, minor = 0;
    std::string reason;
    // The header check fills in minor, which read_tags needs, so the order matters; when the
    // header is refused, the tags are not read at all. A read loads into the global records.
    const bool ok =
        check_save_version(f, major, minor, &reason) && read_tags(f, kind, minor, &reason);
    fclose(f);
    return ok;
}

// For damaged bytes the test asks only that the readers survive; for a shortened player file it
// also asks for a refusal.
TEST_F(SaveFamilyTest, CutAndGarbledPlayerAndLevelFilesNeverCrashTheReaders)
{
    you.game_direction = 0;
    enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, -1,
                BRANCH_MAIN_DUNGEON);
    write_saved_game(false, nullptr);
    write_level_file(you.your_level, you.level_type, you.branch);
    // Both paths are worked out before any damaged file is read, because such a read can change
    // the name, depth and branch they are built from.
    const struct
    {
        std::string path;
        int kind;
    } files[] = {{dir.path + "Bo.sav", TAGTYPE_PLAYER},
                 {level_file_name(you.your_name, you.your_level, you.branch, you.level_type, false),
                  TAGTYPE_LEVEL}};
    for (const auto& file : files)
    {
        const bytes good = read_all(file.path);
        ASSERT_GT(good.size(), 100u) << file.path;
        // The undamaged file has to be accepted first, or the refusals below would prove nothing.
        ASSERT_TRUE(read_family_file(file.path, file.kind)) << file.path;
        // The steps keep the sanitizer run short while still landing in
        // every tag. A cut that drops only tags a level can rebuild is read.
        for (size_t cut = 0; cut + 1 < good.size(); cut += 1 + good.size() / 300)
        {
            write_all(file.path, bytes(good.begin(), good.begin() + cut));
            const bool read = read_family_file(file.path, file.kind);
            // Reads as "if this is the player file, it was refused"; a shortened level file may go
            // either way. A file of 3000 bytes is cut in steps of 1 + 3000 / 300 = 11, which makes
            // 273 cuts.
            EXPECT_TRUE(file.kind != TAGTYPE_PLAYER || !read) << "cut " << cut;
        }
        // Starts at 2 because a change in the first byte can be refused at once, and the damage
        // would then never reach the tags.
        for (size_t at = 2; at < good.size(); at += 1 + good.size() / 300)
        {
            bytes bad = good;
            // XOR with a non-zero mask changes the byte whatever it was: 0x00 becomes 0xA5 and
            // 0xFF becomes 0x5A.
            bad[at] ^= 0xA5;
            write_all(file.path, bad);
            // The result is dropped on purpose, since a changed byte can still be a valid value;
            // getting back from the call is the check.
            read_family_file(file.path, file.kind);
        }
        write_all(file.path, good);
    }
}

// The side files come back with the character: what "c_save" wrote runs
// again from the save directory (source text only); a damaged message history
// or Lua file is skipped with a start-up warning and the restore goes on.
TEST_F(SaveFamilyTest, SideFilesAreRestoredOrReported)
{
    you.game_direction = 0;
    enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, -1,
                BRANCH_MAIN_DUNGEON);
    // What c_save writes becomes the content of the Lua side file and is itself Lua source.
    // Running it at the restore gives 42, which tells it from text that was merely stored.
    ASSERT_EQ(0, ylua.lua_execstring("function c_save(h) file.write(h, 'side_data = 41 + 1') end",
                                     "test", 0));
    write_saved_game(false, nullptr);
    // Clearing side_data means a later 42 must come from running the file. Without c_save, later
    // saves in this test have no Lua text to write.
    ylua.lua_execstring("c_save = nil side_data = nil", "test", 0);
    const std::string lua_path = dir.path + "Bo.lua";
    const bytes written = read_all(lua_path);
    ASSERT_EQ("side_data = 41 + 1", std::string(written.begin(), written.end()));
    auto global_text = []
    {
        lua_State* ls = ylua.lua_state();
        lua_getglobal(ls, "side_data");
        // The text is copied into a std::string before the pop, because Lua's pointer is only good
        // while the value is on the stack.
        const std::string text = lua_isnumber(ls, -1) ? lua_tostring(ls, -1) : "nil";
        lua_pop(ls, 1);
        return text;
    };
    // A full copy, since the rounds below clear the global list; it is put back at the end.
    const std::vector<std::string> kept_errors = yorel_state.startup_errors;

    read_saved_game();
    EXPECT_EQ("42", global_text());
    EXPECT_TRUE(yorel_state.startup_errors == kept_errors);

    // A compiled chunk, a script that fails and a damaged history.
    const struct
    {
        const char* ext;
        bytes content;
        const char* warning;
    } damaged[] = {
        {"lua", {'\033', 'L', 'u', 'a', 'Q'}, "The Lua data in"},
        {"lua", {'e', 'r', 'r', 'o', 'r', '(', ')'}, "The Lua data in"},
        {"msg", {0, 0, 0x7F, 0xFF, 1, 2}, "The message history in"},
    };
    for (const auto& d : damaged)
    {
        // A fresh save keeps the player file and the other side files whole, so the one file
        // overwritten next is the only damage.
        write_saved_game(false, nullptr);
        const std::string path = dir.path + "Bo." + d.ext;
        write_all(path, d.content);
        ylua.lua_execstring("side_data = nil", "test", 0);
        yorel_state.startup_errors.clear();
        read_saved_game();
        ASSERT_FALSE(yorel_state.startup_errors.empty()) << d.ext;
        EXPECT_THAT(yorel_state.startup_errors.back(),
                    testing::HasSubstr(std::string(d.warning) + " \"" + path + "\""));
        // Holds in the history round too: the Lua file of the round before was removed, so nothing
        // sets the value.
        EXPECT_EQ("nil", global_text()) << d.ext;
        remove(path.c_str());
    }

    // In the Lua file's place: nothing, or a link to nothing, is no Lua
    // data and no warning; a FIFO is refused by name without waiting on it.
    const std::string lua = dir.path + "Bo.lua";
    const struct
    {
        const char* what;
        void (*plant)(const std::string& path);
        // Null means that the restore must give no warning at all.
        const char* warning;
    } planted[] = {
        {"nothing", [](const std::string&) {}, nullptr},
        {"a dangling link",
         [](const std::string& path) { ASSERT_EQ(0, symlink("no-such-file", path.c_str())); },
         nullptr},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); },
         "is a FIFO, not a regular file"},
    };
    for (const auto& p : planted)
    {
        SCOPED_TRACE(p.what);
        write_saved_game(false, nullptr);
        // symlink and mkfifo fail when the name is taken, so the place is emptied first; on the
        // first round this is also all that "nothing" needs.
        remove(lua.c_str());
        p.plant(lua);
        yorel_state.startup_errors.clear();
        read_saved_game();
        if (!p.warning)
            EXPECT_TRUE(yorel_state.startup_errors.empty());
        else
        {
            // Exactly one warning shows that the restore went on and found no fault with the other
            // files.
            ASSERT_EQ(1u, yorel_state.startup_errors.size());
            EXPECT_THAT(yorel_state.startup_errors[0],
                        testing::HasSubstr("The Lua data in \"" + lua + "\""));
            EXPECT_THAT(yorel_state.startup_errors[0], testing::HasSubstr(p.warning));
        }
        // Removes the link or FIFO itself, so that the next round's save does not meet it.
        remove(lua.c_str());
    }
    yorel_state.startup_errors = kept_errors;
}

// With the family open, a save leaves a side file as it lies while its
// record has not changed since the file was written or read (the stash
// tracker, the journal and the message history keep a change mark). Each
// side file changed after a save is written by the next save, also when the
// last thing done was a restore, and a restore reads the change.
TEST_F(SaveFamilyTest, EverySideFileChangedAfterASaveIsWrittenAndReadBack)
{
    you.game_direction = 0;
    enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, -1,
                BRANCH_MAIN_DUNGEON);
    open_save_family("Bo");
    // Note taking is a global switch, so its state is kept here and put back at the end.
    const bool kept_notes = notes_active();
    set_notes_active(true);
    grd[31][31] = DNGN_ALTAR_ZIN;
    // The "kil" case finds this rat again through the monster grid at (32,32).
    const monsters rat = put_monster(MONS_RAT, coord_def(32, 32));
    const struct
    {
        const char* ext;
        void (*change)();
        // Looks at the live record and not at the file, so it can tell after a restore whether the
        // change came back or is gone.
        bool (*changed)();
    } cases[] = {
        {"st", [] { stash_tracker.add_stash(31, 31); },
         []
         {
             // Asked through a const view, so that the check does not itself alter the tracker
             // whose change mark is being tested.
             const StashLevel* level = std::as_const(stash_tracker).find_current_level();
             return level && level->find_stash(31, 31);
         }},
        {"kil", [] { you.kills->record_kill(menv[mgrd[32][32]], KILL_PLAYER, false); },
         [] { return you.kills->total_kills() == 1; }},
        {"tc",
         [] {
             travel_cache.waypoints[3] = level_position{current_level_id(), coord_def(33, 33)};
         },
         [] { return travel_cache.waypoints[3].pos == coord_def(33, 33); }},
        {"nts",
         [] {
             record_journal_note(make_journal_note(NOTE_MESSAGE, 0, 0, "After the save", ""), true);
         },
         [] { return !journal_notes.empty() && journal_notes.back().name == "After the save"; }},
        {"tut", [] { options.tutorial.event_pending[2] = true; },
         [] { return options.tutorial.event_pending[2]; }},
        {"msg", [] { record_message("A line after the save.", MSGCH_PLAIN, 0, LIGHTGREY, 1); },
         [] { return stored_message(0).text == "A line after the save."; }},
    };
    // Wipes the records in memory and leaves the files alone. Before a restore it proves that the
    // data came from disk; before a save it is itself a change that has to be written.
    const auto forget_everything = []
    {
        stash_tracker = StashRegistry();
        *you.kills = kill_records();
        travel_cache.clear();
        journal_notes.clear();
        options.tutorial.event_pending[2] = false;
        clear_message_history();
    };
    forget_everything();
    ASSERT_EQ(MONS_RAT, rat.type);
    for (const auto& c : cases)
    {
        const std::string path = dir.path + "Bo." + c.ext;
        write_saved_game(false, nullptr);
        const bytes saved = read_all(path);
        // Nothing changed: the file stays as it lies.
        struct stat before, after;
        // A file replaced by a new one would normally show another inode number, so an equal
        // number means it was left in place. This is asked of all six files, including those whose
        // records keep no change mark.
        ASSERT_EQ(0, stat(path.c_str(), &before)) << c.ext;
        write_saved_game(false, nullptr);
        ASSERT_EQ(0, stat(path.c_str(), &after)) << c.ext;
        EXPECT_EQ(before.st_ino, after.st_ino) << c.ext;

        c.change();
        write_saved_game(false, nullptr);
        EXPECT_NE(saved, read_all(path)) << c.ext << " was not written";
        // Without this the change would still be in memory and the check after the read would pass
        // whatever the file held.
        forget_everything();
        read_saved_game();
        EXPECT_TRUE(c.changed()) << c.ext << " was not read back";

        // Saved straight after the restore, and changed again after that.
        write_saved_game(false, nullptr);
        const bytes restored = read_all(path);
        // The restored record holds the change and this removes it again. If the restore left a
        // mark saying "unchanged" that outlived the wipe, the next save would keep the old file
        // and the change would come back below.
        forget_everything();
        write_saved_game(false, nullptr);
        EXPECT_NE(restored, read_all(path)) << c.ext << " was not written after a restore";
        read_saved_game();
        EXPECT_FALSE(c.changed()) << c.ext;
        forget_everything();
    }

    // A damaged history is dropped at the restore, and the next save writes
    // a sound one in its place.
    const std::string msg_path = dir.path + "Bo.msg";
    // This line goes to disk and is then overwritten by hand, so the restore finds damage where a
    // good file had been.
    record_message("Kept.", MSGCH_PLAIN, 0, LIGHTGREY, 1);
    write_saved_game(false, nullptr);
    write_all(msg_path, {0, 0, 0x7F, 0xFF, 1, 2});
    const std::vector<std::string> kept_errors = yorel_state.startup_errors;
    read_saved_game();
    // The warning is not the subject here, so the list is put back as it was.
    yorel_state.startup_errors = kept_errors;
    EXPECT_EQ("", stored_message(0).text);
    write_saved_game(false, nullptr);
    // This line exists in memory only; the restore has to replace it with the empty history the
    // save has just written.
    record_message("Kept.", MSGCH_PLAIN, 0, LIGHTGREY, 1);
    read_saved_game();
    EXPECT_EQ("", stored_message(0).text) << "the damaged history was left in place";
    // A history without messages is four zero bytes, so the six damaged bytes are really gone.
    EXPECT_EQ(bytes({0, 0, 0, 0}), read_all(msg_path));

    // The records, the notes switch and the open family are global, so they are all reset before
    // the next test.
    forget_everything();
    set_notes_active(kept_notes);
    close_save_family();
}

// The side files read ahead while the player file is decoded restore the
// same records, warnings and read marks as the reader's own reads one after
// another (the worker held), whether the worker read them all first or any
// mix: from whole files, cut-short files and missing ones.
TEST_F(SaveFamilyTest, SideFilesReadAheadRestoreWhatTheirOwnReadsRestore)
{
    you.game_direction = 0;
    enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, -1,
                BRANCH_MAIN_DUNGEON);
    open_save_family("Bo");
    const bool kept_notes = notes_active();
    set_notes_active(true);
    const monsters rat = put_monster(MONS_RAT, coord_def(32, 32));
    ASSERT_EQ(MONS_RAT, rat.type);
    stash_tracker.add_stash(31, 31);
    you.kills->record_kill(menv[mgrd[32][32]], KILL_PLAYER, false);
    travel_cache.waypoints[3] = level_position{current_level_id(), coord_def(33, 33)};
    for (int i = 0; i < 40; ++i)
    {
        const std::string text = "Note " + std::to_string(i);
        record_journal_note(make_journal_note(NOTE_MESSAGE, 0, 0, text.c_str(), ""), true);
        record_message("Line " + std::to_string(i), MSGCH_PLAIN, 0, LIGHTGREY, 1);
    }
    options.tutorial.event_pending[2] = true;
    ASSERT_EQ(0, ylua.lua_execstring("function c_save(h) file.write(h, 'side_data = 41 + 1') end",
                                     "test", 0));
    write_saved_game(false, nullptr);
    ylua.lua_execstring("c_save = nil", "test", 0);

    // This order is also the order of the marks in the snapshot below, and whole[i] belongs to
    // exts[i].
    const char* const exts[] = {"st", "kil", "tc", "nts", "tut", "msg", "lua"};
    // Takes a snapshot of everything a restore can affect: entries 0 to 5 are the six records in
    // serialized form, entry 6 holds the read marks and the Lua value, and warnings follow from
    // entry 7. Two restores agree when their snapshots are equal.
    const auto records = [&]
    {
        std::vector<bytes> out;
        for (void (*write)(tag_writer&) :
             {write_stash_tracker, save_kill_records, write_travel_cache, save_notes,
              write_tutorial_chunk, save_message_history})
        {
            // The writer points at the newest element and is gone before the next one is added, so
            // a reallocation of the outer vector cannot leave it dangling.
            out.emplace_back();
            tag_writer th(&out.back());
            write(th);
        }
        // One digit for each extension, then the Lua value: a sound restore gives "1001010" for
        // st, nts and msg, followed by "42".
        std::string marks;
        for (const char* ext : exts)
            marks += family_file_unchanged(dir.path + "Bo." + ext) ? '1' : '0';
        lua_State* ls = ylua.lua_state();
        lua_getglobal(ls, "side_data");
        marks += lua_isnumber(ls, -1) ? lua_tostring(ls, -1) : "nil";
        lua_pop(ls, 1);
        out.emplace_back(marks.begin(), marks.end());
        for (const std::string& error : yorel_state.startup_errors)
            out.emplace_back(error.begin(), error.end());
        return out;
    };
    // Wipes the records, sets the two worker switches, restores and returns the snapshot. Held
    // means the reader does its own reads; worker_first means the worker has read everything
    // before the reader asks; with both false the two may mix in any way.
    const auto restore = [&](bool held, bool worker_first)
    {
        stash_tracker = StashRegistry();
        *you.kills = kill_records();
        travel_cache.clear();
        journal_notes.clear();
        options.tutorial.event_pending[2] = false;
        clear_message_history();
        ylua.lua_execstring("side_data = nil", "test", 0);
        // Cleared so that the snapshot holds this restore's warnings and no older ones.
        yorel_state.startup_errors.clear();
        hold_read_ahead_worker(held);
        let_read_ahead_worker_finish_first(worker_first);
        read_saved_game();
        // Both switches are global and are released at once, so later restores run as usual.
        hold_read_ahead_worker(false);
        let_read_ahead_worker_finish_first(false);
        return records();
    };
    const std::vector<std::string> kept_errors = yorel_state.startup_errors;
    // The contents are kept in memory because each state overwrites or removes the files. "Cut
    // short" is thus half of the original, whatever the state before it left on disk.
    std::vector<bytes> whole;
    for (const char* ext : exts)
        whole.push_back(read_all(dir.path + "Bo." + ext));
    for (const char* state : {"whole", "cut short", "missing"})
    {
        SCOPED_TRACE(state);
        for (size_t i = 0; i < whole.size(); ++i)
        {
            const std::string path = dir.path + "Bo." + exts[i];
            // The std::string makes this a comparison of text; two plain char pointers would be
            // compared by address.
            if (state == std::string("missing"))
                remove(path.c_str());
            else
                write_all(path, state == std::string("whole")
                                    ? whole[i]
                                    : bytes(whole[i].begin(),
                                            whole[i].begin() + whole[i].size() / 2));
        }
        // The reader's own reads set the standard; the other two runs must give the same snapshot,
        // warnings and their order included.
        const std::vector<bytes> own = restore(true, false);
        EXPECT_EQ(own, restore(false, true));
        EXPECT_EQ(own, restore(false, false));
        if (state == std::string("whole"))
        {
            EXPECT_TRUE(options.tutorial.event_pending[2]);
            // The files whose records keep a change mark are marked as read.
            EXPECT_EQ(bytes({'1', '0', '0', '1', '0', '1', '0', '4', '2'}), own[6]);
            // Six records and the row of marks make seven entries; an eighth would be a warning.
            EXPECT_EQ(7u, own.size()) << "a warning at a sound restore";
        }
        else if (state == std::string("cut short"))
        {
            // Entries beyond the first seven are warnings, so at least six of the seven cut files
            // have to be reported, which is a snapshot of 13 entries or more.
            EXPECT_LE(6u, own.size() - 7) << "cut files not reported";
        }
    }
    yorel_state.startup_errors = kept_errors;
    set_notes_active(kept_notes);
    close_save_family();
}

// Puts a FIFO or a sparse 64 GiB file in place of a file of the family, and
// gives the words its reader refuses it with.
std::string plant_special_file(const std::string& path, bool fifo)
{
    // mkfifo needs a free name, and the giant file should hold none of the old content.
    remove(path.c_str());
    if (fifo)
    {
        EXPECT_EQ(0, mkfifo(path.c_str(), 0600)) << path;
        return path + " is a FIFO, not a regular file";
    }
    // Creates the empty file that truncate then extends to 1 << 36 bytes, which is 64 GiB, without
    // writing any data.
    std::ofstream(path).close();
    EXPECT_EQ(0, truncate(path.c_str(), 1LL << 36)) << path;
    // Ends before the limit itself, so callers look for it as a part of the message.
    return path + " is larger than ";
}

// The warnings of a child stay in its own memory, so they have to travel back to the test as text.
std::string startup_errors_text()
{
    std::string text;
    for (const std::string& error : yorel_state.startup_errors)
        text += error + "\n";
    return text;
}

// No reader of the family waits on a FIFO or reads a giant file: a player or
// level file in such a state ends the game naming it, a side file is skipped
// with a start-up warning, and another character's save is not listed. Each
// reader runs in a child with a time limit, so that one that blocks fails.
TEST_F(SaveFamilyTest, SpecialOrGiantFilesOfTheFamilyAreRefusedByName)
{
    you.game_direction = 0;
    enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, -1,
                BRANCH_MAIN_DUNGEON);
    const std::string level =
        level_file_name(you.your_name, you.your_level, you.branch, you.level_type, false);
    const std::string sav = dir.path + "Bo.sav";
    // Runs in a child. The first word is produced only if read_saved_game returns, so output
    // starting with "restored" proves that the game went on.
    auto restore = []
    {
        yorel_state.startup_errors.clear();
        read_saved_game();
        return "restored\n" + startup_errors_text();
    };
    for (const bool fifo : {true, false})
    {
        SCOPED_TRACE(fifo ? "FIFO" : "giant file");
        // Each round ends with the level and player files removed, so both are written afresh.
        write_saved_game(false, nullptr);
        write_level_file(you.your_level, you.level_type, you.branch);

        for (const char* ext : {"tut", "lua"})
        {
            const std::string side = dir.path + "Bo." + ext;
            const std::string why = plant_special_file(side, fifo);
            const child_outcome got = run_in_time_limited_child(restore);
            // False here means the reader was still waiting when the time ran out.
            EXPECT_TRUE(got.finished) << ext;
            EXPECT_EQ(0, got.exit_code) << ext << got.output;
            EXPECT_THAT(got.output, testing::StartsWith("restored\n")) << ext;
            EXPECT_THAT(got.output, testing::HasSubstr(" in \"" + side + "\" is damaged")) << ext;
            // The reason for the refusal is asked for in the Lua warning only; for the other file
            // it is enough that it is reported as damaged.
            if (ext == std::string("lua"))
            {
                EXPECT_THAT(got.output, testing::HasSubstr(why));
            }
            // Removed so that the next step meets a single special file.
            remove(side.c_str());
        }

        const std::string level_why = plant_special_file(level, fifo);
        const child_outcome entered = run_in_time_limited_child(
            []
            {
                // The player file is whole in this step, so the refusal comes from the level, and
                // it has to end the game before "entered" is returned.
                read_saved_game();
                enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_RESTORED_GAME, NUM_LEVEL_AREA_TYPES, -1,
                            you.branch);
                return std::string("entered");
            });
        EXPECT_TRUE(entered.finished);
        EXPECT_EQ(255, entered.exit_code) << entered.output;
        EXPECT_THAT(entered.output, testing::HasSubstr("Level file refused: " + level_why));
        remove(level.c_str());

        const std::string sav_why = plant_special_file(sav, fifo);
        const child_outcome listed = run_in_time_limited_child(
            [&]
            {
                return std::string(saved_game_exists() ? "exists" : "none") + " "
                       + (read_save_summary(sav).name.empty() ? "unread" : "read") + " "
                       + std::to_string(list_saved_characters().size());
            });
        EXPECT_TRUE(listed.finished);
        // The file is seen to exist by its name, its summary stays without a name because it is
        // not read, and the list leaves it out.
        EXPECT_EQ("exists unread 0", listed.output);
        // The same lambda as for the side files, but a bad player file is fatal, so it ends with
        // 255 instead of going on with a warning.
        const child_outcome read = run_in_time_limited_child(restore);
        EXPECT_TRUE(read.finished);
        EXPECT_EQ(255, read.exit_code) << read.output;
        EXPECT_THAT(read.output, testing::HasSubstr("Save file refused: " + sav_why));
        remove(sav.c_str());
    }
}

TEST_F(SaveFamilyTest, TheSavedCharactersAreListedByExperienceThenName)
{
    const struct
    {
        const char* name;
        int experience;
    } saved[] = {{"Al", 10}, {"Cy", 50}, {"Bo", 50}, {"Di", 5}};
    for (const auto& s : saved)
    {
        // The file is named after the character, so changing the name before each save leaves four
        // player files from one process.
        snprintf(you.your_name, sizeof you.your_name, "%s", s.name);
        you.experience = s.experience;
        write_saved_game(false, nullptr);
    }
    // Neither file may show up in the list: the first is too short to be a save, the second is
    // empty and has its extension in capitals.
    write_all(dir.path + "junk.sav", {1, 2, 3});
    write_all(dir.path + "x.SAV", {});
    std::vector<std::string> names;
    for (const save_summary& s : list_saved_characters())
        names.push_back(s.name);
    // The list runs in the opposite direction to the summaries' own order: most experience first,
    // and for the tie at 50 "Cy" before "Bo".
    EXPECT_THAT(names, testing::ElementsAre("Cy", "Bo", "Al", "Di"));
}

} // namespace
