// The new-game preferences file: its exact text, every word of the choice
// tables and the random pick read back as written, a hand-edited file that
// can change nothing but the last-game fields, and the silent failures.
#include "game/newgame_prefs.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/state.h"
#include "player/player.h"
#include "temp_files.h"

namespace
{
// Gives each test a fresh temporary directory as its save directory, default options, the name Ana
// and no startup errors. The options, the player and yorel_state are globals that outlive a test,
// so SetUp resets the parts these tests look at.
class NewgamePrefsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The defaults come before the save directory, so that setting them cannot undo it.
        set_default_options(options);
        options.save_dir = dir.path;
        snprintf(you.your_name, sizeof you.your_name, "%s", "Ana");
        yorel_state.startup_errors.clear();
    }

    // The file name is joined on with no separator, so dir.path has to end in a slash.
    std::string prefs_path() const { return dir.path + "startns.prf"; }

    void write_prefs(const std::string& text) const
    {
        FILE* f = fopen(prefs_path().c_str(), "w");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(nullptr, f);
        fputs(text.c_str(), f);
        fclose(f);
    }

    temp_directory dir{"yorel-prefs"};
};

// The last-game fields back to "no choice".
void clear_last_fields()
{
    options.last_name.clear();
    options.last_species = options.last_job = 0;
    // The weapon's "no choice" is 1000, while the other fields use 0. Setting 0 here would not
    // mean an unset weapon.
    options.last_weapon = 1000;
    options.last_book = options.last_wand = 0;
    options.last_chaos_knight = options.last_death_knight = options.last_priest = 0;
    options.last_random_pick = false;
}
} // namespace

TEST_F(NewgamePrefsTest, TheFileHoldsOneLinePerChoiceInItsOrder)
{
    EXPECT_EQ(prefs_path(), get_prefs_filename());
    clear_last_fields();
    write_newgame_options();
    // The name comes from you.your_name: options.last_name was just emptied and the line still
    // says Ana.
    EXPECT_EQ("name = Ana\n", file_text(prefs_path()));

    options.last_species = 'b';
    options.last_job = 'c';
    options.last_weapon = 12;
    options.last_chaos_knight = 8;
    options.last_death_knight = 2;
    options.last_priest = 1;
    options.last_book = 3;
    options.last_wand = 3;
    write_newgame_options();
    // The whole text is compared, so a moved line or a changed word fails. Letters are written as
    // they are, while numbers go through the word tables: weapon 12 becomes "short sword" and god
    // 8 becomes "makhleb".
    EXPECT_EQ("name = Ana\nspecies = b\njob = c\nweapon = short sword\nchaos_knight = makhleb\n"
              "death_knight = deroverided\npriest = zin\nbook = summ\nwand = magic darts\n",
              file_text(prefs_path()));
    // No temporary file is left behind.
    EXPECT_FALSE(file_exists(prefs_path() + ".tmp"));

    // A link planted at the old fixed temporary's name is not written
    // through.
    const std::string victim = prefs_path() + ".victim";
    {
        FILE* f = fopen(victim.c_str(), "w");
        fputs("precious", f);
        fclose(f);
    }
    ASSERT_EQ(0, symlink(victim.c_str(), (prefs_path() + ".tmp").c_str()));
    write_newgame_options();
    EXPECT_EQ("precious", file_text(victim));
    EXPECT_NE(std::string::npos, file_text(prefs_path()).find("species = b"));
    // Removing a link leaves its target in place, so the victim needs a removal of its own.
    remove((prefs_path() + ".tmp").c_str());
    remove(victim.c_str());

    // A random pick writes '*' twice and keeps it in the record.
    clear_last_fields();
    options.last_random_pick = true;
    // The letter is set to show that the random pick wins over it: both the file and the field end
    // up with '*' and the 'b' is gone.
    options.last_species = 'b';
    write_newgame_options();
    EXPECT_EQ("name = Ana\nspecies = *\njob = *\n", file_text(prefs_path()));
    EXPECT_EQ('*', options.last_species);
    EXPECT_EQ('*', options.last_job);
    // The write left '*' in the fields, so they are cleared to make sure that the values checked
    // next come from the file. The flag stays false after reading; only the two letters carry the
    // pick over.
    clear_last_fields();
    read_newgame_options();
    EXPECT_EQ('*', options.last_species);
    EXPECT_EQ('*', options.last_job);
    EXPECT_FALSE(options.last_random_pick);
    EXPECT_EQ("Ana", options.last_name);
}

TEST_F(NewgamePrefsTest, EveryWordReadsBackToTheValueThatWroteIt)
{
    // The value member is a reference into the global options, so one loop can set, write and
    // check a different field for each row.
    struct
    {
        const char* field;
        int& value;
        int no_choice;
        std::vector<int> values;
    } fields[] = {
        {"weapon", options.last_weapon, 1000, {3, 12, 18, 23, 24, 33, 500, 1001}},
        {"chaos_knight", options.last_chaos_knight, 0, {5, 8, 13, 100}},
        {"death_knight", options.last_death_knight, 0, {1, 2, 3}},
        {"priest", options.last_priest, 0, {1, 4, 14, 100}},
        {"book", options.last_book, 0, {1, 2, 3, 4}},
        {"wand", options.last_wand, 0, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (auto& f : fields)
    {
        for (const int value : f.values)
        {
            clear_last_fields();
            f.value = value;
            write_newgame_options();
            // No row uses -5, so a read that leaves the field alone is caught. Weapon 12, for
            // example, is written, overwritten with -5, and can be 12 again only if the file's
            // word was found.
            f.value = -5;
            read_newgame_options();
            EXPECT_EQ(value, f.value) << f.field << " " << value;
        }
        // The value of no choice writes no line and reads back as itself.
        clear_last_fields();
        write_newgame_options();
        EXPECT_EQ("name = Ana\n", file_text(prefs_path())) << f.field;
        read_newgame_options();
        EXPECT_EQ(f.no_choice, f.value) << f.field;
    }

    // Values without a word of their own are written as "random", which
    // reads back as each option's random choice.
    struct
    {
        // What is read back is the option's random value, not the number written. A death knight
        // choice of 9 becomes "random" and returns as 3, which the table above shows surviving its
        // own round trip.
        int& value;
        int written;
        int read_back;
    } randoms[] = {{options.last_weapon, 2, 1001},
                   {options.last_chaos_knight, 1, 100},
                   {options.last_death_knight, 9, 3},
                   {options.last_book, 9, 4},
                   {options.last_wand, 40, 7}};
    for (auto& r : randoms)
    {
        clear_last_fields();
        r.value = r.written;
        write_newgame_options();
        // The search leaves out the option's name. It can do so because only one choice is set, so
        // only one line can end this way.
        EXPECT_NE(std::string::npos, file_text(prefs_path()).find(" = random\n"));
        read_newgame_options();
        EXPECT_EQ(r.read_back, r.value) << r.written;
    }
    // A god no priest serves writes no line at all.
    clear_last_fields();
    // 2 is not among the priest values above. Unlike an unlisted chaos knight value, it does not
    // turn into "random".
    options.last_priest = 2;
    write_newgame_options();
    EXPECT_EQ("name = Ana\n", file_text(prefs_path()));

    // Species and job letters read back as they are.
    clear_last_fields();
    // One small and one capital letter show that the case is kept.
    options.last_species = 'q';
    options.last_job = 'Z';
    write_newgame_options();
    clear_last_fields();
    read_newgame_options();
    EXPECT_EQ('q', options.last_species);
    EXPECT_EQ('Z', options.last_job);
}

TEST_F(NewgamePrefsTest, NamesSplitAtTheFirstEqualsAndComeBackTrimmed)
{
    struct
    {
        // In "name = a=b" the first equals sign ends the key and the rest is the value. The ":="
        // and the "$" inside a name are plain text, and only the outer blanks are lost, not the
        // one within "Bo Rin".
        const char* name;
        const char* read_back;
    } cases[] = {{"a=b", "a=b"}, {"  Bo Rin ", "Bo Rin"}, {"x := y", "x := y"}, {"$v", "$v"}};
    for (const auto& c : cases)
    {
        snprintf(you.your_name, sizeof you.your_name, "%s", c.name);
        write_newgame_options();
        // Emptied so that a name left from the case before cannot pass for this one.
        options.last_name.clear();
        read_newgame_options();
        EXPECT_EQ(c.read_back, options.last_name) << c.name;
    }
}

TEST_F(NewgamePrefsTest, AHandEditedFileChangesNothingButTheLastGameFields)
{
    temp_directory other("yorel-prefs-other");
    {
        FILE* f = fopen((other.path + "inc.txt").c_str(), "w");
        ASSERT_NE(nullptr, f);
        // The included file says 1 and the preferences say 2, both different from the default 10,
        // so a wrong value also tells which path it came by.
        fputs("hp_warning = 1\n", f);
        fclose(f);
    }
    // The plain species and JOB lines come last, to show that reading goes on after the refused
    // lines and the block, and that a key matches in either case.
    write_prefs("name = Cy\n"
                "include = "
                + other.path
                + "inc.txt\n"
                  "hp_warning = 2\n"
                  "save_dir = "
                + other.path
                + "\n"
                  "yorel_dir = "
                + other.path
                + "\n"
                  "bindkey = [x] CMD_WAIT\n"
                  "$evil := red\n"
                  "name := hp_warning\n"
                  "name.x = 3\n"
                  "species += q\n"
                  ": prefs_lua_ran = 1\n"
                  "{\n"
                  "species = ignored inside a block\n"
                  "}\n"
                  "{ prefs_lua_ran = 2 }\n"
                  "species = r\n"
                  "JOB = s\n");
    // Taken before the read, since the test has no fixed value to expect for it.
    const std::string yorel_dir = system_environment.yorel_dir;
    read_newgame_options();
    EXPECT_EQ("Cy", options.last_name);
    EXPECT_EQ('r', options.last_species);
    EXPECT_EQ('s', options.last_job);
    EXPECT_EQ(10, options.hp_warning);
    EXPECT_EQ(dir.path, options.save_dir);
    EXPECT_EQ(yorel_dir, system_environment.yorel_dir);
    EXPECT_EQ(-1, options.evil_colour);
    EXPECT_TRUE(yorel_state.startup_errors.empty());
    lua_State* ls = ylua.lua_state();
    // Pushes nil if the global was never set. Either Lua line in the file would have left 1 or 2
    // here. The pop below leaves the shared Lua stack as it was.
    lua_getglobal(ls, "prefs_lua_ran");
    EXPECT_TRUE(lua_isnil(ls, -1));
    lua_pop(ls, 1);
}

TEST_F(NewgamePrefsTest, ContinuingASavedCharacterKeepsTheChoicesUnderItsName)
{
    write_prefs("name = Old\nspecies = b\nweapon = spear\n");
    snprintf(you.your_name, sizeof you.your_name, "%s", "Dee");
    options.remember_name = false;
    // With remember_name off the file stays as it was, even though the player is now called Dee.
    save_newgame_options();
    EXPECT_EQ("name = Old\nspecies = b\nweapon = spear\n", file_text(prefs_path()));

    options.remember_name = true;
    save_newgame_options();
    EXPECT_EQ("name = Dee\nspecies = b\nweapon = spear\n", file_text(prefs_path()));
    // The old name shows that the saved choices were read into the options first. The write then
    // took its name from the player, which is how the file came to say Dee with Old's species and
    // weapon.
    EXPECT_EQ("Old", options.last_name);
}

TEST_F(NewgamePrefsTest, FilesThatCannotBeReadOrWrittenAreSkippedSilently)
{
    clear_last_fields();
    // The letter is a marker: a read that fails must leave the fields alone, not reset them.
    options.last_species = 'b';
    read_newgame_options(); // no file yet
    EXPECT_EQ('b', options.last_species);

    // The directory does not exist, and writing must not create it.
    options.save_dir = dir.path + "missing/";
    write_newgame_options();
    EXPECT_FALSE(file_exists(options.save_dir + "startns.prf"));

    // A directory in the file's place is neither read nor replaced.
    options.save_dir = dir.path;
    ASSERT_EQ(0, mkdir(prefs_path().c_str(), 0755));
    read_newgame_options();
    EXPECT_EQ('b', options.last_species);
    write_newgame_options();
    EXPECT_TRUE(dir_exists(prefs_path()));
    EXPECT_FALSE(file_exists(prefs_path() + ".tmp"));
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}
