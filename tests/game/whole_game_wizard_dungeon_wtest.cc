// The wizard's dungeon and targeting commands played through the real
// window: a down staircase made with "&" and ">" and taken, then a monster
// polymorphed and made summoned from look mode, read back from the saved
// player and level; a portal to the Bazaar; and a banishment from a saved
// Pandemonium level.
#include "screen_text.h"
#include "whole_game_fixture.h"

#include "monsters/monster_type.h"

namespace
{
struct WholeGameWizardDungeonTest : WholeGameTest
{
    // A line typed at a prompt and ended with Return (blanks by key name).
    void answer_line(const std::string& text)
    {
        for (const char c : text)
            key(c == ' ' ? std::string("space") : std::string(1, c));
        key("Return");
    }
};

TEST_F(WholeGameWizardDungeonTest, AMadeStaircaseLeadsDownAndLookModeChangesAMonster)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("ampersand");
    key("Y"); // the first command follows the warning at once
    key("greater");
    key("greater"); // down the new staircase

    key("ampersand");
    key("M");
    answer_line("goblin");
    // The cursor starts on the player; "+" goes to the nearest monster.
    key("x");
    key("plus");
    key("asciitilde");
    answer_line("orc");
    key("S");
    answer_line("3");
    key("a"); // a clone
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player player = read_player();
    ASSERT_TRUE(player.read) << death_story();
    EXPECT_EQ(player.depth, 1) << "not on D:2: " << messages();
    EXPECT_EQ(player.branch, BRANCH_MAIN_DUNGEON);
    const saved_level level = read_level(player.depth);
    ASSERT_TRUE(level.read) << level.why;
    bool summoned_orc = false;
    for (size_t i = 0; i < level.monsters.size(); ++i)
        summoned_orc = summoned_orc || (level.kinds[i] == MONS_ORC && level.summoned[i]);
    EXPECT_TRUE(summoned_orc) << messages();
    const std::string log = messages();
    EXPECT_NE(log.find("Monster is now summoned."), std::string::npos) << log;
}
} // namespace

namespace
{
// A portal made with "&" and "P" (its destination left as the Bazaar) and
// taken with ">": the player arrives on the level's stone arch, told so
// with the gateway's text, and Place reads "A Bazaar". Only a second ">"
// (a key held long enough to repeat) is answered by the arch: "There is
// nothing on the other side of the stone arch." The way back is the exit
// portal beside it.
TEST_F(WholeGameWizardDungeonTest, APortalToTheBazaarArrivesOnItsArch)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("ampersand");
    key("Y");
    key("P");
    key("Return");
    key("greater");
    // Wizard mode asks which of the bazaar maps to build.
    ASSERT_TRUE(screen.wait_for_words({"Which bazaar"})) << screen.text();
    key("Return");
    ASSERT_TRUE(screen.wait_for_words({"Place: A Bazaar",
                                       "The world spins around you as you enter the gateway.",
                                       "There is an empty arch of ancient stone here."}))
        << screen.text();
    EXPECT_EQ(screen.words().find("There is nothing on the other side"), std::string::npos)
        << screen.text();
    key("greater");
    EXPECT_TRUE(
        screen.wait_for_words({"Place: A Bazaar", "There is nothing on the other side of the stone arch."}))
        << screen.text();
}
} // namespace

namespace
{
// A wizard's save on a Pandemonium level entered from the Shoals' last
// level, whose rune map the game had used (tests/game/pandemonium_save_fixture,
// as a played game left it): "&" and "B" banish her. The Abyss is built and
// she stands in it, where every attempt at it once failed (the Abyss was
// built with the Shoals' rules, which want their rune map again), and the
// game saves and ends as usual.
TEST_F(WholeGameWizardDungeonTest, ABanishmentFromPandemoniumEnteredFromTheShoalsReachesTheAbyss)
{
    copy_saved_game("pandemonium_save_fixture");
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-name", "Wizdoll"})));
    key("space");
    ASSERT_TRUE(screen.wait_for_words({"Place: Pandemonium"})) << screen.text();
    key("ampersand");
    key("B");
    ASSERT_TRUE(screen.wait_for_words({"Place: The Abyss"})) << screen.text() << err();
    EXPECT_EQ(err().find("Unable to generate level"), std::string::npos) << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}
} // namespace
