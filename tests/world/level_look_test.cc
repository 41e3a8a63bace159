// The level look interface: a call goes to the answer start-up installed (the
// test main installs the front end's as the game does: a remembered word
// written through it counts the figure it names); without one the program
// stops naming the interface.
#include <gtest/gtest.h>

#include <cstdint>

#include "frontend/tileflavour.h"
#include "world/level_look.h"

namespace
{
int entered_new = -1;

class LevelLookTable : public testing::Test
{
protected:
    void TearDown() override { level_look.install(installed_at_start_up); }

    level_look_interface* const installed_at_start_up = level_look.get();
};

struct entering_look : frontend_level_look
{
    void level_entered(bool new_level) override { entered_new = new_level ? 1 : 0; }
};
} // namespace

TEST_F(LevelLookTable, ACallGoesToTheFilledEntry)
{
    entered_new = -1;
    entering_look stand_in;
    level_look.install(&stand_in);
    level_look->level_entered(true);
    EXPECT_EQ(entered_new, 1);
}

TEST_F(LevelLookTable, TheStartUpFillWritesAPlainWordThrough)
{
    EXPECT_NE(dynamic_cast<frontend_level_look*>(level_look.get()), nullptr);
    uint32_t word = 0;
    level_look->set_remembered_word(word, 7);
    EXPECT_EQ(word, 7u);
    level_look->set_remembered_word(word, 0);
    EXPECT_EQ(word, 0u);
}

TEST(LevelLookTableDeathTest, AnUnfilledEntryStopsTheProgramNamingIt)
{
    EXPECT_DEATH(
        {
            level_look.install(nullptr);
            uint32_t word = 0;
            level_look->set_remembered_word(word, 1);
        },
        "level_look was used before start-up installed it");
    EXPECT_DEATH(
        {
            level_look.install(nullptr);
            level_look->bolt_tile(1);
        },
        "level_look was used before start-up installed it");
}
