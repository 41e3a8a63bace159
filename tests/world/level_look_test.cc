// The level look table: a call goes to the entry the front end filled (the
// test main fills it as the game does: a remembered word written through it
// counts the figure it names); an entry nobody filled stops the program
// naming it.
#include <gtest/gtest.h>

#include <cstdint>

#include "world/level_look.h"

namespace
{
int entered_new = -1;

class LevelLookTable : public testing::Test
{
protected:
    void TearDown() override { level_look = filled_at_start_up; }

    const level_look_table filled_at_start_up = level_look;
};
} // namespace

TEST_F(LevelLookTable, ACallGoesToTheFilledEntry)
{
    entered_new = -1;
    level_look.level_entered = [](bool new_level) { entered_new = new_level ? 1 : 0; };
    level_look.level_entered(true);
    EXPECT_EQ(entered_new, 1);
}

TEST_F(LevelLookTable, TheStartUpFillWritesAPlainWordThrough)
{
    uint32_t word = 0;
    level_look.set_remembered_word(word, 7);
    EXPECT_EQ(word, 7u);
    level_look.set_remembered_word(word, 0);
    EXPECT_EQ(word, 0u);
}

TEST(LevelLookTableDeathTest, AnUnfilledEntryStopsTheProgramNamingIt)
{
    EXPECT_DEATH(
        {
            level_look = unfilled_level_look();
            uint32_t word = 0;
            level_look.set_remembered_word(word, 1);
        },
        "level look: set_remembered_word called before the front end filled the table");
    EXPECT_DEATH(
        {
            level_look = unfilled_level_look();
            level_look.bolt_tile(1);
        },
        "level look: bolt_tile called before the front end filled the table");
}
