// A spell on creatures and places through the real window: an Ice
// Elementalist's starting Freeze, cast from memory at the empty cell beside
// him, finds nobody and is still spent.
#include "whole_game_fixture.h"

TEST_F(WholeGameTest, AnIceElementalistsFreezeFindsNobodyAndIsStillSpent)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("t"); // Ice Elementalist
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_EQ(start.spells, 1);
    ASSERT_GE(start.mp, 1);

    // 'Z' casts without the reach check: the spell's letter, then the
    // direction it asks for ("Which direction?"), west.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("Z");
    key("a");
    key("h");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    // Nobody stands beside a new character: the touch finds nothing, or the
    // spell was miscast; either way it cost its magic.
    EXPECT_TRUE(log.find("There isn't anything close enough!") != std::string::npos
                || log.find("You miscast the spell.") != std::string::npos)
        << log;
    EXPECT_LT(after.mp, start.mp) << log;
}
