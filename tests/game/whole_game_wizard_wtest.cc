// Wizard mode played through the real window: entered with "&" and its
// warning, then a few wizard commands on the player, the help page and the
// fight simulator, read back from the saved player and "fight.stat".
#include "screen_text.h"
#include "whole_game_fixture.h"

#include "player/skills2.h"

namespace
{
// What the saved player says of the fields the wizard commands change.
struct wizard_player_fields
{
    bool read = false;
    bool wizard = false;
    int gold = 0, level = 0, fighting = 0, str = 0, intel = 0, dex = 0;
};
} // namespace

struct WholeGameWizardTest : WholeGameTest
{
    wizard_player_fields read_wizard_fields()
    {
        wizard_player_fields saved;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        options.save_dir = kept_dir;
        if (read_saved_file(path, TAGTYPE_PLAYER))
        {
            saved.read = true;
            saved.wizard = you.wizard;
            saved.gold = you.gold;
            saved.level = you.experience_level;
            saved.fighting = you.skills[SK_FIGHTING];
            saved.str = you.stat_str;
            saved.intel = you.stat_int;
            saved.dex = you.stat_dex;
        }
        reset_new_player();
        return saved;
    }

    // A line typed at a prompt and ended with Return (blanks by key name).
    void answer_line(const std::string& text)
    {
        for (const char c : text)
            key(c == ' ' ? std::string("space") : std::string(1, c));
        key("Return");
    }

    // The wizard command with its key and the answers to its prompts.
    void wizard_key(const std::string& key_name, const std::string& answer = "")
    {
        key("ampersand");
        key(key_name);
        if (!answer.empty())
            answer_line(answer);
    }
};

// The warning asks first; then "$", "x", "S", "@" and the help page left
// with Escape change the player as the save shows; "f" appends a section
// of the fight simulation to "fight.stat" in the game's directory.
TEST_F(WholeGameWizardTest, WizardCommandsChangeThePlayerAndTheFightSimulatorWritesItsTable)
{
    // The lowest number of rounds keeps the simulation short.
    std::ofstream(scratch + "/init.txt") << "tile_key_repeat_delay = 0\nfsim_rounds = 1000\n";
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const wizard_player_fields before = read_wizard_fields();
    ASSERT_TRUE(before.read) << death_story();
    EXPECT_FALSE(before.wizard);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("ampersand");
    key("Y"); // only a capital answer enters
    key("dollar");
    wizard_key("x");
    key("Escape"); // the "--more--" after the new level
    wizard_key("S", "fighting");
    answer_line("12");
    wizard_key("at", "18 17 16");
    wizard_key("question");
    key("Escape");
    wizard_key("f");
    const std::string stat_path = run_dir + "/fight.stat";
    EXPECT_TRUE(game_window::wait_for(
        [&]
        {
            return file_text(stat_path).find("-----------------------------------\n\n")
                   != std::string::npos;
        },
        60000))
        << file_text(stat_path);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const wizard_player_fields after = read_wizard_fields();
    ASSERT_TRUE(after.read) << death_story();
    EXPECT_TRUE(after.wizard);
    EXPECT_EQ(after.gold, before.gold + 1000);
    EXPECT_EQ(after.level, before.level + 1);
    EXPECT_EQ(after.fighting, 12);
    EXPECT_EQ(after.str, 18);
    EXPECT_EQ(after.intel, 17);
    EXPECT_EQ(after.dex, 16);

    const std::string log = messages();
    EXPECT_NE(log.find("Increased Fighting to skill level 12."), std::string::npos) << log;
    EXPECT_NE(log.find("Done fight simulation with "), std::string::npos) << log;

    const std::string stat = file_text(stat_path);
    EXPECT_EQ(stat.rfind("Dungeon Yorel Emberfold version ", 0), 0u) << stat;
    EXPECT_NE(stat.find("Combat simulation: Human Fighter vs. "), std::string::npos) << stat;
    EXPECT_NE(stat.find("(1000 rounds)"), std::string::npos) << stat;
    EXPECT_NE(stat.find("Skill | Accuracy | Av.Dam | Av.HitDam | Eff.Dam | Max.Dam | Av.Time\n"),
              std::string::npos);
    EXPECT_NE(stat.find("\n 27   |"), std::string::npos) << stat;
}

// "M" with a name puts the monster beside the player and "o" with a class
// key puts the item on the player's square, as the saved level shows.
TEST_F(WholeGameWizardTest, WizardCreatesAMonsterByNameAndAnItemUnderThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("ampersand");
    key("Y"); // the first command follows the warning at once
    key("M");
    answer_line("goblin");
    wizard_key("o");
    key("dollar");
    answer_line("321");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player player = read_player();
    ASSERT_TRUE(player.read) << death_story();
    const saved_level level = read_level(player.depth);
    ASSERT_TRUE(level.read) << level.why;
    bool goblin_beside = false;
    for (const coord_def& at : level.monsters)
        goblin_beside = goblin_beside
                        || (std::abs(at.x - player.pos.x) <= 2 && std::abs(at.y - player.pos.y) <= 2
                            && at != player.pos);
    EXPECT_TRUE(goblin_beside);
    bool item_under = false;
    for (const coord_def& at : level.things)
        item_under = item_under || at == player.pos;
    EXPECT_TRUE(item_under);
    const std::string log = messages();
    EXPECT_NE(log.find("Something appears"), std::string::npos) << log;
}

// "t" sets the weapon's plus, "+" makes it a random artefact, and Ctrl-I
// appends an artefact run stopped by a key and a short acquirement run to
// "items.stat" in the game's directory; the save keeps the weapon's change.
TEST_F(WholeGameWizardTest, WizardEditsAnArtefactAndWritesItemStatistics)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("ampersand");
    key("Y");
    key("t");
    key("a");          // the wielded weapon
    key("a");          // its plus
    answer_line("5");
    key("Escape");     // the field menu again
    wizard_key("plus");
    key("a");
    key("Return");     // no god's gift
    const std::string stat_path = run_dir + "/items.stat";
    wizard_key("Tab");
    key("b");          // randart properties
    press("a"); // the run starts: the game reads the key and is busy with it
    // The key that stops the run waits until the game has looked for keys
    // behind the "a": sent sooner, it may be read with the "a" as typed
    // ahead, and the run goes through every seed before the game takes it
    // as a command.
    EXPECT_TRUE(game_window::wait_for([&] { return key_polled(); }, 60000))
        << file_text(report_path());
    key("x");          // stops the run of every seed
    EXPECT_TRUE(game_window::wait_for(
        [&]
        {
            return file_text(stat_path).find("\n-----------------------------------------\n\n")
                   != std::string::npos;
        },
        60000))
        << file_text(stat_path);
    wizard_key("Tab");
    key("a");          // acquirement
    key("a");          // weapons
    answer_line("2");
    EXPECT_TRUE(game_window::wait_for(
        [&] { return file_text(stat_path).find("----------------------\n") != std::string::npos
                     && file_text(stat_path).find("acquirement called 2 times") != std::string::npos; },
        60000))
        << file_text(stat_path);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string stat = file_text(stat_path);
    EXPECT_EQ(stat.rfind("Randarts generated: ", 0), 0u) << stat;
    EXPECT_LT(stat.find("Randarts generated: "), stat.find("acquirement called 2 times"));
    const std::string log = messages();
    EXPECT_NE(log.find("Stopping early due to keyboard input."), std::string::npos) << log;

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    options.save_dir = kept_dir;
    ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER)) << death_story();
    EXPECT_TRUE(is_random_artefact(you.inv[0]));
    EXPECT_EQ(you.inv[0].plus, 5);
    reset_new_player();
}

// A level gained (here the wizard's "x") waits at "--more--" after "You have
// reached level 2!": the panel already shows level 2 while it waits, and a
// key other than Space, Enter or Escape is used up by the wait, as the
// manual says, and changes nothing.
TEST_F(WholeGameWizardTest, TheLevelGainsMoreShowsTheNewLevelOnThePanel)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_TRUE(screen.wait_for_words({"Level 1 Human"})) << screen.text();
    key("ampersand");
    key("Y");
    key("x");
    ASSERT_TRUE(screen.wait_for_words({"You have reached level 2!", "--more--"})) << screen.text();
    EXPECT_TRUE(screen.wait_for_words({"Level 2 Human"})) << screen.text();
    key("i"); // the inventory, were it not used up by the wait
    EXPECT_TRUE(screen.wait_for_words({"--more--", "Level 2 Human"})) << screen.text();
    key("space");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}
