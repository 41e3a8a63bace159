// The name rules over a table of names with their messages, the keys that
// open the saved-character menu, the previous game's name, and whether a
// save exists (a read-only one counts).
#include "game/newgame_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "config/files.h"
#include "frontend/tilesdl-input.h"
#include "menus/menu.h"
#include "newgame_flow_fixture.h"

namespace
{
using NameRulesTest = NewGameScreenTest;

const char* const SILLY = "That's a silly name!";
const char* const HEADACHE = "Sorry, that name gives your OS a headache.";
const char* const CHARACTERS =
    "Alpha-numerics, spaces, dashes, periods and underscores only, please.";
const char* const NOTHING_LEFT = "A name needs a letter, a digit, a dash or an underscore.";

TEST_F(NameRulesTest, NamesAreAcceptedOrRefusedWithTheirMessage)
{
    struct
    {
        const char* name;
        bool allow_blank;
        bool accepted;
        const char* message; // null: none
    } cases[] = {
        {"Ana", false, true, nullptr},
        {"Ana-b_c.d 9", false, true, nullptr},
        {"cons", false, true, nullptr}, // only the device name itself
        {"aux", false, true, nullptr},
        {"", true, true, nullptr},
        {".", true, true, nullptr},
        {"?", true, true, nullptr},
        {"", false, false, SILLY},
        {"*", false, false, SILLY},
        {"BONES", false, false, SILLY},
        {"bOnEs", true, false, SILLY},
        // Refused by the file name a name becomes: the game's own files.
        {"bo.nes", false, false, SILLY},
        {"Sco res", false, false, SILLY},
        {"log.file", false, false, SILLY},
        {"d.b", false, false, SILLY},
        {"start ns", false, false, SILLY},
        {"bonesy", false, true, nullptr},
        {"Con", false, false, HEADACHE},
        {"nul", false, false, HEADACHE},
        {"PRN", false, false, HEADACHE},
        {"lpt", false, false, HEADACHE},
        {"LPTanything", false, false, HEADACHE},
        {"O'Neil", false, false, CHARACTERS},
        {"tab\there", false, false, CHARACTERS},
        {"caf\xc3\xa9", false, false, CHARACTERS}, // letters of no locale pass
        {"a/b", false, false, CHARACTERS},
        {"-", false, true, nullptr},
        {"_ .", false, true, nullptr},
        {"..", false, false, NOTHING_LEFT}, // all would save as the hidden ".sav"
        {"..", true, false, NOTHING_LEFT},
        {"  ", false, false, NOTHING_LEFT},
        {". . .", false, false, NOTHING_LEFT},
        {"!!", false, false, CHARACTERS},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        clear_screen();
        char name[PLAYER_NAME_SIZE] = {};
        snprintf(name, sizeof(name), "%s", c.name);
        EXPECT_EQ(player_name_acceptable(name, c.allow_blank, true), c.accepted);
        EXPECT_EQ(on_screen(SILLY), c.message == SILLY);
        EXPECT_EQ(on_screen(HEADACHE), c.message == HEADACHE);
        EXPECT_EQ(on_screen(CHARACTERS), c.message == CHARACTERS);
        EXPECT_EQ(on_screen(NOTHING_LEFT), c.message == NOTHING_LEFT);

        // Quietly, nothing is printed.
        clear_screen();
        snprintf(name, sizeof(name), "%s", c.name);
        EXPECT_EQ(player_name_acceptable(name, c.allow_blank, false), c.accepted);
        EXPECT_EQ(row(2), "");
    }
    // The character rule alone lets an empty name through.
    EXPECT_TRUE(name_has_valid_characters("", false));
}

TEST_F(NameRulesTest, AnEmptyNameTakesTheRememberedOneAndAFullStopLeavesItForLater)
{
    options.last_name = "Orla";
    char name[PLAYER_NAME_SIZE] = {};
    EXPECT_TRUE(player_name_acceptable(name, true, true));
    EXPECT_STREQ(name, "Orla");

    snprintf(name, sizeof(name), "%s", ".");
    EXPECT_TRUE(player_name_acceptable(name, true, true));
    EXPECT_STREQ(name, "");

    // Not when blanks are not allowed, nor when names are not remembered.
    EXPECT_FALSE(player_name_acceptable(name, false, false));
    EXPECT_STREQ(name, "");
    options.remember_name = false;
    EXPECT_TRUE(player_name_acceptable(name, true, false));
    EXPECT_STREQ(name, "");

    // A remembered name that is too long keeps its first 29 characters.
    options.remember_name = true;
    options.last_name = std::string(40, 'x');
    EXPECT_TRUE(player_name_acceptable(name, true, false));
    EXPECT_EQ(std::string(name), std::string(29, 'x'));
}

TEST_F(NameRulesTest, OnlyDownPageDownAndTabOpenTheSavedCharacterMenu)
{
    for (const int key : {int(CK_DOWN), int(CK_PGDN), int('\t')})
        EXPECT_EQ(name_input_key_filter(key), -1) << key;
    for (const int key : {int('a'), int('\r'), int(CK_UP), int(CK_PGUP), 27, int(CK_BKSP)})
        EXPECT_EQ(name_input_key_filter(key), 1) << key;
}

TEST_F(NameRulesTest, ASaveExistsWhenItOpensForReading)
{
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ana");
    EXPECT_FALSE(saved_game_exists());
    const std::string path = dir.path + "Ana.sav";
    std::ofstream(path) << "x";
    EXPECT_TRUE(saved_game_exists());
    // A read-only save is still a save: a new character must not replace
    // it without asking.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(saved_game_exists());

    // Another character's save, or a side file, is not this one's.
    snprintf(you.your_name, sizeof(you.your_name), "%s", "An");
    EXPECT_FALSE(saved_game_exists());
    std::ofstream(dir.path + "An.st") << "x";
    EXPECT_FALSE(saved_game_exists());
}

TEST_F(NameRulesTest, ThePromptOffersTheRememberedNameOrLater)
{
    slider_menu menu;
    const std::vector<save_summary> none;
    print_name_prompt(3, true, none, menu);
    EXPECT_EQ(row(4), "Press <Enter> to answer this after species and job are chosen.");
    EXPECT_EQ(row(6), "What is your name today?");
    EXPECT_EQ(colour_at(1, 6), CYAN);
    EXPECT_EQ(current_text_colour() & 0xF, LIGHTGREY);

    clear_screen();
    options.last_name = "Orla";
    print_name_prompt(1, true, none, menu);
    EXPECT_EQ(row(2), "Press <Enter> for \"Orla\", or . to be prompted later.");

    // After the species and job, only the question.
    clear_screen();
    print_name_prompt(1, false, none, menu);
    EXPECT_EQ(row(2), "What is your name today?");
    EXPECT_EQ(row(1), "");
}

TEST_F(NameRulesTest, TheLineEndsWithEnterOrEscapeAndTheListKeysAreOrdinaryWithoutAList)
{
    slider_menu menu;
    const std::vector<save_summary> none;
    char name[PLAYER_NAME_SIZE] = {};
    goto_region_xy(5, 3, TEXT_REGION_CRT);
    keys({'B', CK_DOWN, '\t', 'o', 'b', '\r'});
    EXPECT_TRUE(read_player_name_line(name, PLAYER_NAME_SIZE, none, menu));
    EXPECT_STREQ(name, "Bob");
    EXPECT_EQ(row(3), "    Bob");

    keys({'x', 27});
    EXPECT_FALSE(read_player_name_line(name, PLAYER_NAME_SIZE, none, menu));
    EXPECT_EQ(keys_left(), 0u);

    // The buffer keeps 29 characters at most.
    char long_name[PLAYER_NAME_SIZE] = {};
    keys(std::string(35, 'q') + "\r");
    EXPECT_TRUE(read_player_name_line(long_name, PLAYER_NAME_SIZE, none, menu));
    EXPECT_EQ(std::string(long_name), std::string(29, 'q'));
}
} // namespace
