// The whole game started under X, a new character made as a player makes
// one: the name typed, left for later or taken from the saved list (shown
// the same after the title picture as without it); the
// species and job by letter in both orders, by each random pick, by presets
// of an init file and by Tab to the previous character; a fixture save
// restored, and the overwrite question declined and accepted. Which
// character was made shows in the new-game preferences file the game
// writes; that the game then runs shows in the farewell that closing its
// window brings.
#include <SDL/SDL_image.h>
#include <gtest/gtest-spi.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "config/files.h"
#include "config/options.h"
#include "files/tag_file.h"
#include "foundation/stuff.h"
#include "game/character_setup.h"
#include "game_window.h"
#include "player/player.h"
#include "player/species_job.h"
#include "window_capture.h"

namespace
{
struct NewGameWindowTest : GameWindowFixture
{
    // An init file without the title picture or the key repeat (a loaded
    // machine can hold a key's press and release apart for longer than the
    // repeat delay), with the starting kits' choices preset (these tests
    // drive the screens before the kit), plus the given lines.
    std::vector<std::string> init_args(const std::string& lines = "")
    {
        const std::string path = scratch + "/init.txt";
        std::ofstream(path) << "tile_title_screen = false\ntile_key_repeat_delay = 0\n"
                            << "weapon = short sword\nbook = fire\nwand = frost\n"
                            << "priest = zin\nchaos_knight = xom\ndeath_knight = necromancy\n"
                            << lines;
        return {"-rc", path};
    }

    std::string prefs_path() const { return run_dir + "/saves/startns.prf"; }
    // The preferences file without the kit's preset choices.
    std::string prefs() const
    {
        std::istringstream in(file_text(prefs_path()));
        std::string text, line;
        static const char* const kit_keys[] = {"weapon ", "book ",         "wand ",
                                               "priest ", "chaos_knight ", "death_knight "};
        while (std::getline(in, line))
        {
            bool kit_line = false;
            for (const char* key : kit_keys)
                kit_line = kit_line || line.rfind(key, 0) == 0;
            if (!kit_line)
                text += line + "\n";
        }
        return text;
    }

    // The choices are written once the character is made (or chosen).
    bool wait_for_prefs()
    {
        return game_window::wait_for([&] { return file_exists(prefs_path()); }, 20000);
    }

    // Closes the window as a window manager would; the exit status.
    int close_window()
    {
        if (!ask_window_to_close(std::stoul(window)))
            return -2;
        return exit_status();
    }

    // The game runs: closing the window saves it and says goodbye.
    void expect_game_running()
    {
        // The level is entered after the choices are written: the game
        // then waits for the first command.
        EXPECT_TRUE(settle());
        EXPECT_EQ(close_window(), 0);
        EXPECT_NE(err().find("See you soon"), std::string::npos) << err() << out();
    }

    // A player file in the game's save directory, as a save leaves it.
    void write_save(const std::string& name)
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = run_dir + "/saves/";
        reset_new_player();
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        you.species = SP_HUMAN;
        you.job = JOB_FIGHTER;
        you.experience_level = 1;
        snprintf(you.class_name, sizeof(you.class_name), "%s", "Fighter");
        // Placed as every saved player is: inside the map's border.
        you.move_to_pos(coord_def(10, 10));
        FILE* file = fopen(save_path_for(name, "", "sav").c_str(), "wb");
        options.save_dir = kept_dir;
        ASSERT_TRUE(file);
        write_tag_file(file, TAGTYPE_PLAYER, false);
        fclose(file);
        reset_new_player();
    }

    // The job of the character saved under the name; -1 without a save.
    int saved_job(const std::string& name)
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = run_dir + "/saves/";
        FILE* file = fopen(save_path_for(name, "", "sav").c_str(), "rb");
        options.save_dir = kept_dir;
        int job = -1;
        if (file)
        {
            unsigned char major = 0, minor = 0;
            if (check_save_version(file, major, minor, nullptr)
                && read_tags(file, TAGTYPE_PLAYER, minor, nullptr))
            {
                job = you.job;
            }
            fclose(file);
        }
        reset_new_player();
        return job;
    }

    static std::string letter_of_species(int species)
    {
        for (int p = 0; p < NUM_SPECIES_MENU_POSITIONS; ++p)
            if (species_at_menu_position(p) == species)
                return std::string(1, index_to_letter(p));
        return "";
    }
    static std::string letter_of_job(int job)
    {
        for (int p = 0; p < NUM_JOB_MENU_POSITIONS; ++p)
            if (job_at_menu_position(p) == job)
                return std::string(1, index_to_letter(p));
        return "";
    }
};

TEST_F(NewGameWindowTest, ANameTypedThenSpeciesAndJobByLetter)
{
    ASSERT_NO_FATAL_FAILURE(start_game(init_args()));
    type("Bob");
    key("Return");
    key("a");
    key(letter_of_job(JOB_WIZARD));
    ASSERT_TRUE(wait_for_prefs()) << err();
    EXPECT_EQ(prefs(), "name = Bob\nspecies = a\njob = " + letter_of_job(JOB_WIZARD) + "\n");
    expect_game_running();
}

TEST_F(NewGameWindowTest, TheJobFirstAndTheNameLeftForLater)
{
    ASSERT_NO_FATAL_FAILURE(start_game(init_args()));
    key("Return");
    key("space");
    key(letter_of_job(JOB_HUNTER));
    key(letter_of_species(SP_CENTAUR));
    type("Zed");
    key("Return");
    ASSERT_TRUE(wait_for_prefs()) << err();
    EXPECT_EQ(prefs(), "name = Zed\nspecies = " + letter_of_species(SP_CENTAUR)
                           + "\njob = " + letter_of_job(JOB_HUNTER) + "\n");
    expect_game_running();
}

TEST_F(NewGameWindowTest, EachRandomPickAfterItsQuestion)
{
    struct
    {
        std::vector<std::string> keys;
        const char* letters; // as the preferences file keeps them
    } cases[] = {
        {{"exclam", "n", "Return"}, "species = *\njob = *\n"},     // random character, twice
        {{"numbersign", "y"}, "species = *\njob = *\n"},           // good random character
        {{"space", "exclam", "Return"}, "species = *\njob = *\n"}, // from the job menu
        {{"asterisk", "plus"}, "species = *\njob = +\n"},          // random species, good job
        {{"space", "asterisk", "plus"}, "species = +\njob = *\n"}, // random job, good species
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys[0] + " " + c.keys[1]);
        std::filesystem::remove(prefs_path());
        // The game before was saved when it closed: Ivy starts afresh.
        std::filesystem::remove(run_dir + "/saves/Ivy.sav");
        ASSERT_NO_FATAL_FAILURE(start_game(init_args("name = Ivy\n")));
        for (const std::string& k : c.keys)
            key(k);
        ASSERT_TRUE(wait_for_prefs()) << err();
        const std::string made = prefs();
        expect_game_running();
        // A good species for a random Thief or Wanderer is any species (none
        // suits them well): the pick is kept as a plain random one.
        std::string letters = c.letters;
        const int job = saved_job("Ivy");
        if (letters == "species = +\njob = *\n" && (job == JOB_THIEF || job == JOB_WANDERER))
            letters = "species = *\njob = *\n";
        EXPECT_EQ(made, "name = Ivy\n" + letters) << "the job made: " << job;
    }
}

TEST_F(NewGameWindowTest, PresetsOfTheInitFileChooseWithoutAnyScreen)
{
    ASSERT_NO_FATAL_FAILURE(
        start_game(init_args("name = Una\nspecies = Kobold\njob = Assassin\n")));
    ASSERT_TRUE(wait_for_prefs()) << err();
    EXPECT_EQ(prefs(), "name = Una\nspecies = " + letter_of_species(SP_KOBOLD)
                           + "\njob = " + letter_of_job(JOB_ASSASSIN) + "\n");
    expect_game_running();
}

TEST_F(NewGameWindowTest, AnImpossiblePresetPairEndsWithOne)
{
    // The game ends before any screen: its window may come and go at once.
    // A start the X server refused (status 255 with the display named, as
    // start_game also allows) is tried again, three times at most.
    int status = -1;
    for (int attempt = 0; attempt < 3 && (attempt == 0 || x_server_refused(status, said()));
         ++attempt)
    {
        ASSERT_NO_FATAL_FAILURE(
            start_program(init_args("name = Una\nspecies = Mummy\njob = Healer\n")));
        status = exit_status();
    }
    EXPECT_EQ(status, 1) << said();
    EXPECT_NE(err().find("Incompatible species and job specified in options file."),
              std::string::npos)
        << err();
}

// A start that ends before the window fails the test with what the game
// said, the words it wrote before it moved its streams to its files among
// them: here the option it did not know.
TEST_F(NewGameWindowTest, AStartThatEndsEarlyFailsWithWhatTheGameSaid)
{
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        start_game({"--frobnicate"});
    }
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_NE(message.find("the game ended with status 1 before its window"), std::string::npos)
        << message;
    EXPECT_NE(message.find("Unknown option: --frobnicate"), std::string::npos) << message;
}

TEST_F(NewGameWindowTest, TabTakesThePreviousCharacterAndEnterItsName)
{
    std::ofstream(prefs_path()) << "name = Pia\nspecies = " << letter_of_species(SP_OGRE)
                                << "\njob = " << letter_of_job(JOB_BERSERKER) << "\n";
    ASSERT_NO_FATAL_FAILURE(start_game(init_args()));
    std::filesystem::remove(prefs_path());
    key("Return"); // "Pia", the name remembered
    key("Tab");
    ASSERT_TRUE(wait_for_prefs()) << err();
    EXPECT_EQ(prefs(), "name = Pia\nspecies = " + letter_of_species(SP_OGRE)
                           + "\njob = " + letter_of_job(JOB_BERSERKER) + "\n");
    expect_game_running();
}

TEST_F(NewGameWindowTest, ANamedSaveIsRestoredAndTheListOffersIt)
{
    ASSERT_NO_FATAL_FAILURE(write_save("Ana"));
    // Taken from the saved list on the name screen.
    ASSERT_NO_FATAL_FAILURE(start_game(init_args()));
    key("Down"); // the list, its first entry highlighted
    key("Return");
    ASSERT_TRUE(wait_for_prefs()) << err();
    EXPECT_EQ(prefs(), "name = Ana\n"); // no new character's choices
    expect_game_running();

    // Named on the command line: no screen asks anything.
    std::filesystem::remove(prefs_path());
    std::vector<std::string> args = init_args();
    args.insert(args.end(), {"-name", "Ana"});
    ASSERT_NO_FATAL_FAILURE(start_game(args));
    ASSERT_TRUE(wait_for_prefs()) << err();
    EXPECT_EQ(prefs(), "name = Ana\n");
    expect_game_running();
}

// The grey and white text of the window (the saved list's entries, the
// prompt and the welcome's last line), in pixels.
static int grey_text_pixels(const std::string& window, const std::string& scratch)
{
    const std::string shot = scratch + "/shot.png";
    std::filesystem::remove(shot);
    game_window::run({"import", "-window", window, shot}, scratch);
    SDL_Surface* image = IMG_Load(shot.c_str());
    EXPECT_TRUE(image) << IMG_GetError();
    if (!image)
        return -1;
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 32, 0xFF, 0xFF00,
                                            0xFF0000, 0xFF000000);
    SDL_BlitSurface(image, nullptr, rgb, nullptr);
    int n = 0;
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y)
        for (int x = 0; x < rgb->w; ++x)
        {
            const Uint32 p = static_cast<Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x];
            const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
            n += r > 120 && g > 120 && b > 120 && std::abs(r - g) < 30 && std::abs(g - b) < 30;
        }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(image);
    return n;
}

TEST_F(NewGameWindowTest, AfterTheTitlePictureTheSavedListShowsItsEntries)
{
    ASSERT_NO_FATAL_FAILURE(write_save("Ana"));
    // The name screen without the title picture, then after it: the same
    // text, the saved character's summary among it.
    int pixels[2] = {0, 0};
    for (const bool title : {false, true})
    {
        ASSERT_NO_FATAL_FAILURE(start_game(init_args(title ? "tile_title_screen = true\n" : "")));
        if (title)
            key("space");
        pixels[title] = grey_text_pixels(window, scratch);
        close_window();
    }
    EXPECT_GT(pixels[0], 0);
    EXPECT_NEAR(pixels[1], pixels[0], pixels[0] / 20) << pixels[0] << " " << pixels[1];
}

TEST_F(NewGameWindowTest, TheOverwriteQuestionDeclinedThenAccepted)
{
    ASSERT_NO_FATAL_FAILURE(write_save("Ana"));
    for (const char* answer : {"n", "y"})
    {
        SCOPED_TRACE(answer);
        std::filesystem::remove(prefs_path());
        ASSERT_NO_FATAL_FAILURE(start_game(init_args()));
        key("Return");
        key("a");
        key("a");
        type("Ana");
        key("Return");
        key(answer);
        // Declined, the saved character is played and no new choices are
        // written; accepted, a new one is made.
        if (answer[0] == 'n')
        {
            EXPECT_FALSE(file_exists(prefs_path()));
        }
        else
        {
            ASSERT_TRUE(wait_for_prefs()) << err();
            EXPECT_EQ(prefs(), "name = Ana\nspecies = a\njob = a\n");
        }
        expect_game_running();
    }
}
} // namespace

// The kit's screens read their keys from the window: a Fighter's weapon
// screen, left once with Backspace, then answered on the second pass; the
// chosen weapon is kept for the next game.
TEST_F(NewGameWindowTest, TheWeaponScreenBacksOutAndThenChooses)
{
    const std::string path = scratch + "/init.txt";
    std::ofstream(path) << "tile_title_screen = false\nname = Kai\n";
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", path}));
    key("a");         // Human
    key("a");         // Fighter
    key("BackSpace"); // back from the weapon screen
    key("Return");    // the species offered again
    key("Return");    // and the job
    key("b");         // a mace
    ASSERT_TRUE(wait_for_prefs()) << err();
    EXPECT_EQ(file_text(prefs_path()), "name = Kai\nspecies = a\njob = a\nweapon = mace\n");
    expect_game_running();
}
