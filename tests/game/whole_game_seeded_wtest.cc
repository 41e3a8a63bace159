// Games started from a chosen seed (YOREL_SEED, which a player never sets,
// seeds the generator in place of the clock): the same seed and the same
// keys make the same first level, so that a test can play a level it chose
// beforehand.
#include "whole_game_fixture.h"

struct SeededGameTest : WholeGameTest
{
    void TearDown() override
    {
        unsetenv("YOREL_SEED");
        WholeGameTest::TearDown();
    }

    // A new character made with the seed; the first level as saved.
    saved_level first_level(unsigned seed, saved_player& start)
    {
        setenv("YOREL_SEED", std::to_string(seed).c_str(), 1);
        std::filesystem::remove_all(run_dir + "/saves");
        std::filesystem::create_directories(run_dir + "/saves");
        new_character();
        save_and_leave();
        start = read_player();
        return read_level(start.depth);
    }
};

// The same seed and keys twice: the same level, cell by cell; another
// seed, another level (the clock, which the seed replaces, would give the
// three games of the same second the same one).
TEST_F(SeededGameTest, TheSameSeedMakesTheSameFirstLevel)
{
    saved_player first_start, second_start, other_start;
    const saved_level first = first_level(17, first_start);
    ASSERT_TRUE(first.read) << first.why;
    const saved_level second = first_level(17, second_start);
    ASSERT_TRUE(second.read) << second.why;
    const saved_level other = first_level(18, other_start);
    ASSERT_TRUE(other.read) << other.why;
    EXPECT_EQ(first.feature, second.feature);
    EXPECT_EQ(first_start.pos, second_start.pos);
    EXPECT_EQ(first.kinds, second.kinds);
    EXPECT_NE(first.feature, other.feature);
}
