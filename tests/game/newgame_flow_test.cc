// The new-game flow as a player meets it, from the welcome text to a
// finished character: the name typed, left for later or taken from the
// saved list, the menus in both orders, the random pick and its question,
// the previous character, presets, going on with a saved character, the
// overwrite question, and the ways out.
#include "game/newgame_flow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "config/files.h"
#include "files/savefile.h"
#include "frontend/tilesdl-input.h"
#include "game/newgame_prefs.h"
#include "newgame_flow_fixture.h"
#include "temp_files.h"

namespace
{
using NewGameFlowTest = NewGameScreenTest;

std::string prefs_text(const std::string& dir) { return file_text(dir + "startns.prf"); }

TEST_F(NewGameFlowTest, TheWelcomeNamesTheInitFileReadOrWhyNoneWas)
{
    // Data of its own: with no manual there, the welcome names none.
    temp_directory data("yorel-welcome");
    system_environment.yorel_dir = data.path;
    const bool manual = !find_data_file("yorel_manual.txt", false, false, DATA_DIRS_ONLY).empty();
    const int init_row = manual ? 4 : 3;
    options.init_file_name = "/home/a<b>/init.txt";
    show_welcome_screen();
    EXPECT_EQ(row(1), "Hello, welcome to Dungeon Yorel Emberfold 0.5.1 (yorel-ref)!");
    EXPECT_EQ(colour_at(1, 1), YELLOW);
    EXPECT_EQ(colour_at(1, 2), BROWN);
    EXPECT_EQ(on_screen("yorel_manual.txt"), manual);
    EXPECT_EQ(row(init_row), "(Read options from /home/a<b>/init.txt.)");
    EXPECT_EQ(colour_at(1, init_row), LIGHTGREY);

    clear_screen();
    init_file_error_text = "(no init.txt in current directory)";
    show_welcome_screen();
    EXPECT_EQ(row(init_row), "No init file (no init.txt in current directory), using defaults.");
    EXPECT_EQ(colour_at(1, init_row), LIGHTRED);
    EXPECT_EQ(current_text_colour() & 0xF, LIGHTGREY);

    // A manual in the data: named on its own line. The init file's path
    // shows resolved.
    std::filesystem::create_directories(data.path + "docs");
    std::filesystem::create_directories(data.path + "build");
    std::filesystem::create_directories(data.path + "settings");
    std::ofstream(data.path + "docs/yorel_manual.txt") << "*\n";
    std::ofstream(data.path + "settings/init.txt") << "\n";
    const std::string root = std::filesystem::canonical(data.path).string();
    clear_screen();
    init_file_error_text.clear();
    options.init_file_name = data.path + "build/../settings/init.txt";
    show_welcome_screen();
    EXPECT_EQ(row(3), "Please consult yorel_manual.txt for instructions and legal details.");
    EXPECT_EQ(colour_at(1, 3), BROWN);
    EXPECT_EQ(row(4), "(Read options from " + root + "/settings/init.txt.)");
}

TEST_F(NewGameFlowTest, ANameTypedThenSpeciesAndJobByLetter)
{
    keys("Bob\ra");
    keys(std::string(1, job_letter(JOB_WIZARD)));
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_STREQ(you.your_name, "Bob");
    EXPECT_EQ(you.species, SP_HUMAN);
    EXPECT_EQ(you.job, JOB_WIZARD);
    EXPECT_STREQ(you.class_name, "Wizard");
    EXPECT_EQ(you.hp, you.hp_max);
    EXPECT_GT(you.hp, 0);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(prefs_text(dir.path), std::string("name = Bob\nspecies = a\njob = ")
                                        + job_letter(JOB_WIZARD) + "\nbook = fire\n");
}

TEST_F(NewGameFlowTest, WithNoSavesTheNameScreenHintsAtTheTutorial)
{
    // Blanks round the name go; Enter on an empty line leaves it for later.
    keys({' ', '\r'});
    keys("aa");
    keys("  Zed \r");
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_STREQ(you.your_name, "Zed");
    // The second name screen: the character line, no hint, no list.
    EXPECT_EQ(row(1), "You are a Human Fighter.");
    EXPECT_FALSE(on_screen("Ctrl-T"));
    EXPECT_FALSE(on_screen("Or choose an existing character:"));
}

TEST_F(NewGameFlowTest, TheFirstNameScreenShowsTheHintAtRowTwelve)
{
    keys({27});
    EXPECT_EQ(exit_code_of([] { choose_new_or_saved_character(); }), 0);
    EXPECT_EQ(row(12), "  If you've never been here before, you might want to try out");
    EXPECT_EQ(row(13), "  the Dungeon Yorel tutorial. To do this, press Ctrl-T on the next");
    EXPECT_EQ(colour_at(50, 13), WHITE);
    EXPECT_EQ(row(14), "  screen.");
    EXPECT_TRUE(on_screen("Press <Enter> to answer this after species and job are chosen."));
    EXPECT_TRUE(on_screen("What is your name today?"));
}

TEST_F(NewGameFlowTest, SillyNamesAreAskedAgain)
{
    // The refused name is cleared from the line: the keys that would have
    // edited it change nothing.
    keys("bones\r");
    keys({8, 8, 8, 8, 8});
    keys("Ann\raa");
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_STREQ(you.your_name, "Ann");

    keys("bones\r");
    keys({27});
    EXPECT_EQ(exit_code_of([] { choose_new_or_saved_character(); }), 0);
    EXPECT_TRUE(on_screen("That's a silly name!"));
}

// A letter typed after a refused name starts a new name: "..a" would be the
// file name of "a".
TEST_F(NewGameFlowTest, ARefusedNameIsClearedFromThePrompt)
{
    keys("..\r");
    keys("a\raa");
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_STREQ(you.your_name, "a");
}

// Names that differ may share a file name: a save resumes only under the
// whole name it keeps.
TEST_F(NewGameFlowTest, ASaveIsResumedOnlyByTheNameItKeeps)
{
    write_save("Adva", 300);
    reset_new_player();
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ad.va");
    try
    {
        read_saved_game();
        FAIL() << "Ad.va resumed Adva's game";
    }
    catch (const program_ended& end)
    {
        EXPECT_NE(0, end.code);
        EXPECT_NE(std::string::npos, end.text.find("belongs to Adva, not to Ad.va")) << end.text;
    }
}

// A preferences temporary that a kill left is removed at the next start;
// a young one may be another game's write under way.
TEST_F(NewGameFlowTest, APreferencesTemporaryLeftByAKillIsRemovedAtStart)
{
    const std::string stale = dir.path + "startns.prf.tmpAb12Cd";
    const std::string young = dir.path + "startns.prf.tmpXy34Zw";
    std::ofstream(stale) << "name = Ol";
    std::ofstream(young) << "name = Yo";
    std::filesystem::last_write_time(stale, std::filesystem::last_write_time(stale)
                                                - std::chrono::minutes(5));
    read_newgame_options();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(young));
}

// A name of only spaces and full stops would save as the hidden ".sav" that
// every such name shares: from any source it is refused and asked again.
TEST_F(NewGameFlowTest, ANameThatLeavesNoFileNameIsAskedAgainFromEverySource)
{
    write_save("..", 300);
    for (int source = 0; source < 3; ++source)
    {
        SCOPED_TRACE(source);
        reset_new_player();
        system_environment.player_name.clear();
        options.name.clear();
        options.last_name.clear();
        if (source == 0)
            system_environment.player_name = ".."; // the command line or the environment
        else if (source == 1)
            options.name = ". ."; // the init file
        else
        {
            options.last_name = ".."; // the preferences, taken by a blank line
            options.remember_name = true;
            keys("\r");
        }
        keys({8, 8, 8, 8, 8});
        keys("Ann\raa");
        EXPECT_TRUE(choose_new_or_saved_character());
        EXPECT_STREQ(you.your_name, "Ann");
        EXPECT_EQ(keys_left(), 0u);
    }
}

TEST_F(NewGameFlowTest, TheJobCanBeChosenFirst)
{
    const char hunter = job_letter(JOB_HUNTER);
    keys("Ivo\r");
    keys(std::string{' ', hunter});
    keys(std::string(1, species_letter(SP_CENTAUR)));
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(you.species, SP_CENTAUR);
    EXPECT_EQ(you.job, JOB_HUNTER);
    EXPECT_EQ(keys_left(), 0u);
}

TEST_F(NewGameFlowTest, ARandomPickIsConfirmedRedrawnOrQuit)
{
    options.name = "Rue";
    seed_random(11);
    // '!' in the species menu; 'n' draws again, Enter accepts.
    keys("!n\r");
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_TRUE(new_game_choices.random_pick);
    EXPECT_TRUE(on_screen("Do you want to play this combination? (ynq) [y]"));
    const std::string species = species_display_name(you.species, 1);
    const bool vowel = std::string("AEIOU").find(species[0]) != std::string::npos;
    EXPECT_EQ(row(1), std::string("You are a") + (vowel ? "n " : " ") + species + " "
                          + job_display_name(you.job) + ".");
    EXPECT_EQ(prefs_text(dir.path), "name = Rue\nspecies = *\njob = *\n");

    for (const int key : {int('q'), int('Q'), 27})
    {
        options.random_pick = true;
        keys({key});
        EXPECT_EQ(exit_code_of([] { choose_new_or_saved_character(); }), 0);
        EXPECT_EQ(keys_left(), 0u);
        options.random_pick = true;
        keys({key});
        EXPECT_EQ(exit_text_of([] { choose_new_or_saved_character(); }), NEW_GAME_QUIT_TEXT);
    }
}

TEST_F(NewGameFlowTest, TabTakesThePreviousCharacter)
{
    options.name = "Pia";
    options.last_species = species_letter(SP_OGRE);
    options.last_job = job_letter(JOB_BERSERKER);
    keys({'\t'});
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(you.species, SP_OGRE);
    EXPECT_EQ(you.job, JOB_BERSERKER);
    EXPECT_EQ(keys_left(), 0u);
}

TEST_F(NewGameFlowTest, PresetsChooseWithoutAnyMenu)
{
    options.name = "Una";
    options.species = species_letter(SP_KOBOLD);
    options.job = job_letter(JOB_ASSASSIN);
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(you.species, SP_KOBOLD);
    EXPECT_EQ(you.job, JOB_ASSASSIN);

    // A preset job alone: the species menu greets with it.
    options.species = 0;
    keys("a");
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(you.species, SP_HUMAN);
    EXPECT_EQ(you.job, JOB_ASSASSIN);
    EXPECT_EQ(row(1), "Welcome, Una the Assassin.  (Press Ctrl-T to enter a tutorial.)");

    // A pair that can never be played ends the program before any menu.
    options.species = species_letter(SP_MUMMY);
    options.job = job_letter(JOB_HEALER);
    try
    {
        choose_new_or_saved_character();
        ADD_FAILURE() << "the flow went on";
    }
    catch (const program_ended& end)
    {
        EXPECT_EQ(end.code, 1);
        EXPECT_EQ(end.text, "Incompatible species and job specified in options file.");
    }
}

TEST_F(NewGameFlowTest, TheEnvironmentsNameWinsAndLongNamesKeep29Characters)
{
    options.name = "Optional";
    system_environment.player_name = std::string(35, 'e');
    keys("aa");
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(std::string(you.your_name), std::string(29, 'e'));
}

TEST_F(NewGameFlowTest, ANamedSaveIsRestoredWithoutAnyPrompt)
{
    write_save("Ana", 300);
    options.name = "Ana";
    EXPECT_FALSE(choose_new_or_saved_character());
    EXPECT_STREQ(you.your_name, "Ana");
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(prefs_text(dir.path), "name = Ana\n");

    // The restore reads the player back.
    reset_new_player();
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ana");
    try
    {
        read_saved_game();
    }
    catch (const program_ended& end)
    {
        FAIL() << end.code << " " << end.text;
    }
    EXPECT_EQ(you.experience, 300u);
    EXPECT_STREQ(you.class_name, "Fighter");
}

// A damaged side file of a restored save adds its warning after the list
// was shown: only the new entries get a screen, and only when there are some.
TEST_F(NewGameFlowTest, ErrorsMetWhileRestoringGetTheirOwnScreen)
{
    yorel_state.add_startup_error("Bad option: shown before");
    show_startup_errors_since(1);
    EXPECT_FALSE(on_screen("Warning: Yorel encountered errors during startup:"));

    yorel_state.add_startup_error("The tutorial state in \"x.tut\" is damaged.");
    keys("\x1b");
    show_startup_errors_since(1);
    EXPECT_EQ(keys_left(), 0u) << "the screen waited for its key";
    yorel_state.add_startup_error("again");
    options.suppress_startup_errors = true;
    keys("\x1b");
    show_startup_errors_since(2);
    EXPECT_EQ(keys_left(), 1u) << "suppressed, nothing is shown";
    options.suppress_startup_errors = false;
    ASSERT_EQ(yorel_state.startup_errors.size(), 3u);
    EXPECT_EQ(yorel_state.startup_errors[0], "Bad option: shown before");
}

TEST_F(NewGameFlowTest, TheSavedCharactersAreListedAndOneCanBeTaken)
{
    write_save("c", 500);
    write_save("a", 2000, SP_OGRE);
    write_save("b", 2000, SP_HIGH_ELF, JOB_WIZARD);
    // Two letters, then Down opens the list with them as its search text.
    keys({'a', CK_DOWN, '\r'});
    EXPECT_FALSE(choose_new_or_saved_character());
    EXPECT_STREQ(you.your_name, "a");
    EXPECT_FALSE(on_screen("Ctrl-T"));
    const std::string text = screen_text();
    const size_t title = text.find("Or choose an existing character:");
    const size_t b = text.find("b, a level 1 High Elf Wizard");
    const size_t a = text.find("a, a level 1 Ogre Fighter");
    const size_t c = text.find("c, a level 1 Human Fighter");
    ASSERT_NE(title, std::string::npos) << text;
    ASSERT_NE(a, std::string::npos) << text;
    ASSERT_NE(b, std::string::npos) << text;
    ASSERT_NE(c, std::string::npos) << text;
    EXPECT_LT(title, b);
    EXPECT_LT(b, a);
    EXPECT_LT(a, c);
}

// A name read from a save file is outside text, whatever it holds: the list
// shows it as it is written.
TEST_F(NewGameFlowTest, ASavedNameIsListedAsItIsWritten)
{
    write_save("Bo</w>x<3", 500, SP_HUMAN, JOB_FIGHTER, "Box3");
    write_save("a", 2000, SP_OGRE);
    keys({'a', CK_DOWN, '\r'});
    EXPECT_FALSE(choose_new_or_saved_character());
    EXPECT_STREQ(you.your_name, "a");
    EXPECT_TRUE(on_screen("Bo</w>x<3, a level 1 Human Fighter")) << screen_text();
}

TEST_F(NewGameFlowTest, AfterTheTitlePictureTheSavedCharactersAreListed)
{
    options.tile_title_screen = true;
    write_save("a", 2000, SP_OGRE);
    // A key ends the title; the list is then measured on the text screen.
    keys({' ', 'a', CK_DOWN, '\r'});
    EXPECT_FALSE(choose_new_or_saved_character());
    EXPECT_STREQ(you.your_name, "a");
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_CRT);
    EXPECT_TRUE(on_screen("a, a level 1 Ogre Fighter")) << screen_text();
}

TEST_F(NewGameFlowTest, TheOverwriteQuestionKeepsOrReplacesTheSave)
{
    write_save("Ana", 100);
    // The name left for later, then the name of the save: kept.
    keys("\raaAna\rn");
    EXPECT_FALSE(choose_new_or_saved_character());
    EXPECT_TRUE(on_screen("Do you really want to overwrite your old game?"));
    const std::string text = screen_text();
    ASSERT_NE(text.find("Welcome back, Ana!"), std::string::npos) << text;
    for (int y = 1; y <= 30; ++y)
    {
        const size_t at = row(y).find("Welcome back, Ana!");
        if (at == std::string::npos)
            continue;
        const int x = static_cast<int>(at) + 1;
        EXPECT_EQ(colour_at(x, y), BROWN);
        EXPECT_EQ(colour_at(x + 14, y), YELLOW);
    }

    keys("\raaAna\rY");
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_STREQ(you.your_name, "Ana");
    EXPECT_EQ(keys_left(), 0u);
}

// Escape at the name prompt ends the program without a save, and says so
// on standard error as every other early end does.
TEST_F(NewGameFlowTest, EscapeAtTheNamePromptEndsSayingWhy)
{
    keys("Bo");
    keys({27});
    try
    {
        choose_new_or_saved_character();
        ADD_FAILURE() << "the flow went on";
    }
    catch (const program_ended& end)
    {
        EXPECT_EQ(end.code, 0);
        EXPECT_EQ(end.text, "Quit at the name prompt before the game began; nothing was saved.");
    }
}

TEST_F(NewGameFlowTest, StartUpErrorsAreShownOnceUnlessSuppressed)
{
    yorel_state.startup_errors = {"Bad option: foo"};
    options.name = "Ada";
    options.species = options.job = 'a';
    keys({27}); // leaves the error list
    EXPECT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(keys_left(), 0u);

    options.suppress_startup_errors = true;
    options.species = 'a';
    EXPECT_TRUE(choose_new_or_saved_character());
}
} // namespace
